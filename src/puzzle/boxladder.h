// The way through the levels: how many levels a box has, and the ladder of boxes the levels climb
// once a box has none left.
//
// The ladder is designed: each of its boxes has a run of levels whose presses rise by one a level,
// and the next box starts two presses below where the box before ended, as a larger box is harder
// to read at the same count (kRungs in boxladder.cpp). Par thus climbs from 3 on 3 x 3 x 3 to 88 on
// 8 x 8 x 8 and never falls by more than kLadderDip. On every box below 8 x 8 x 8 each press
// counts (the deal's par is exact), as the solver checks; 8 x 8 x 8's pars are "at most".
//
// A box off the ladder has as many levels as it has distinct difficulties: level L needs
// LevelPresses(box, L) presses, which stop growing at the box's cap, so its last level is the first
// that reaches the cap. Level boards themselves are DealLevel's: a place on the ladder is only a
// box and a level number.
//
// At the ends the steps stay where they are: after 8 x 8 x 8's last level, and after the last
// level of any box with more cells than it, Next stays on that last level (the levels end there,
// rather than dropping back to an easy board); before 3 x 3 x 3's level 1 Previous stays on it.
//
// A box not on the ladder (a 1 x 1 x 1, a 10 x 3 x 3, or 4 x 4 x 3, which is 3 x 4 x 4 turned) has
// its own levels; past its last one, Next goes to level 1 of the first ladder box with more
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
#include <optional>
#include <span>
#include <vector>

#include "puzzle/gridsize.h"

namespace cubeflip {

// Levels 1 .. LevelCount(box). Off the ladder LevelPresses(box, LevelCount(box)) is the box's cap
// and the level before it, if any, needs fewer presses: 1 where the cap is reached at once
// (1 x 1 x 1).
std::int64_t LevelCount(GridSize box);

// 3 x 3 x 3, 3 x 3 x 4, 4 x 4 x 4, 4 x 5 x 5, ... 8 x 8 x 8: more cells at every step.
std::span<const GridSize> BoxLadder();

// How far par may fall from a box's last level to the next box's first.
inline constexpr std::int64_t kLadderDip = 2;
// The levels a box of the ladder keeps: long enough to learn the box, not so long it grinds.
inline constexpr std::int64_t kFewestLevelsOfALadderBox = 8;
inline constexpr std::int64_t kMostLevelsOfALadderBox = 20;

// The presses of level `level` on a box of the ladder (the last level's past its count), or none
// for a box off it.
std::optional<std::int64_t> LadderPresses(GridSize box, std::int64_t level);

struct LadderPlace {
  GridSize box;
  std::int64_t level = 0;

  friend bool operator==(const LadderPlace&, const LadderPlace&) = default;
};

// What N leads to from `level` on `box`, and what Shift+N leads to, as described above.
LadderPlace NextLadderPlace(GridSize box, std::int64_t level);
LadderPlace PreviousLadderPlace(GridSize box, std::int64_t level);

// Every level of the ladder in the order N climbs it, each with its presses.
struct LadderStep {
  LadderPlace place;
  std::int64_t presses = 0;
};
std::vector<LadderStep> LadderSteps();
// Where `place` stands among LadderSteps (0 for the first), or none off the ladder.
std::optional<std::size_t> LadderStepIndex(LadderPlace place);

}  // namespace cubeflip
