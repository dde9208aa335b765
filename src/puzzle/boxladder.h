// The way through the levels: how many levels a box has, and the ladder of boxes the levels climb
// once a box has none left.
//
// A box has as many levels as it has distinct difficulties: level L needs LevelPresses(box, L)
// presses, which stop growing at the box's cap, so its last level is the first that reaches the
// cap. Past a box's last level the next level is level 1 of a larger box of the ladder, 3 x 3 x 3
// to 8 x 8 x 8, each box one side longer than the one before. Level boards themselves are
// DealLevel's, unchanged: a place on the ladder is only a box and a level number.
//
// At the ends the steps stay where they are: after 8 x 8 x 8's last level, and after the last
// level of any box with more cells than it, Next stays on that last level (the levels end there,
// rather than dropping back to an easy board); before 3 x 3 x 3's level 1 Previous stays on it.
//
// A box not on the ladder (a 1 x 1 x 1, a 10 x 3 x 3, or 4 x 3 x 3, which is 3 x 3 x 4 turned)
// has its own levels; past its last one, Next goes to level 1 of the first ladder box with more
// cells, so a box smaller than 3 x 3 x 3 leads to 3 x 3 x 3, and one with as many cells as a
// ladder box to the ladder box after that. Before its level 1, Previous stays on it: the ladder
// is climbed from it, not back into it.
//
// Level 0 means no level played yet: Next and Previous both give level 1 of the same box. A level
// past the box's count (a number typed in, or from before the count) is past the last level for
// Next, and Previous comes down to the last level. An empty box has no levels (LevelCount 0) and
// both steps leave it as it is.
#pragma once

#include <cstdint>
#include <span>

#include "puzzle/gridsize.h"

namespace cubeflip {

// Levels 1 .. LevelCount(box): LevelPresses(box, LevelCount(box)) is the box's cap and the level
// before it, if any, needs fewer presses. 1 where the cap is reached at once (1 x 1 x 1).
std::int64_t LevelCount(GridSize box);

// 3 x 3 x 3, 3 x 3 x 4, 3 x 4 x 4, 4 x 4 x 4, ... 8 x 8 x 8: more cells at every step.
std::span<const GridSize> BoxLadder();

struct LadderPlace {
  GridSize box;
  std::int64_t level = 0;

  friend bool operator==(const LadderPlace&, const LadderPlace&) = default;
};

// What N leads to from `level` on `box`, and what Shift+N leads to, as described above.
LadderPlace NextLadderPlace(GridSize box, std::int64_t level);
LadderPlace PreviousLadderPlace(GridSize box, std::int64_t level);

}  // namespace cubeflip
