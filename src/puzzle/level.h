// Levels: a ladder of boards on each box, the same board for every player on every machine.
//
// Level L (L >= 1) on an X x Y x Z box is the board made by pressing P distinct cells: on a box of
// the ladder of boxes, the presses its run gives level L (boxladder.h); elsewhere
// P = min(L + 2, cap) with cap = max(1, cells / 2): past the cap the levels stay that hard and
// L only changes the board. The cells are drawn by LevelRandom below, seeded from X, Y, Z and L.
//
// Every press counts where the solver knows shortest solutions exactly (ShortestKnownSolution's
// `exact`): a drawn set that fewer presses replace is drawn again, from the same generator's next
// draws, so par is exactly the presses. That holds for levels well below the cap; beyond some
// count, which depends on the box, random sets are almost always beaten (hardly any set of 41
// presses stands on 5 x 5 x 5, nor of 30 on 4 x 4 x 5), and some boxes have no board needing
// even 3 (every board of 2 x 2 x 2 clears in two). So after kDrawsPerCount beaten draws the deal
// asks for an eighth fewer presses, at least one fewer, and the level says how many it took.
// A single press is never beaten (every press changes some lamp), so the redraws are bounded:
// at most kDrawsPerCount at each count from P down to 1, which is 209 draws in all from the cap
// of 5 x 5 x 5 (62 presses) and fewer than 800 from a million. Elsewhere, and on boxes beyond the
// solver (LightsOutSolver::Covers), the first draw is the level and its par is at most P.
//
// Changing the generator, the seed, the draw, the redraws or the solver's reach changes level
// boards: the level tests pin some of them.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/cancel.h"
#include "puzzle/gridsize.h"

namespace cubeflip {

// SplitMix64 (Steele, Lea and Flood, 2014): a 64-bit counter stepped by the golden ratio and
// passed through a mixing function. Plain integer arithmetic, so every build draws the same.
class LevelRandom {
 public:
  explicit LevelRandom(std::uint64_t seed) : state_(seed) {}
  // The generator of level `level` on `box`: the seed folds a fixed salt, X, Y, Z and L in turn
  // through the mixing function.
  static LevelRandom ForLevel(GridSize box, std::int64_t level);

  std::uint64_t Next();
  // Uniform over 0 .. n - 1 (n >= 1): a draw below 2^64 mod n is drawn again.
  std::uint64_t Below(std::uint64_t n);

  static std::uint64_t Mix(std::uint64_t z);

 private:
  std::uint64_t state_;
};

// `count` distinct offsets out of 0 .. cells - 1, in increasing order, every such set equally
// likely: Robert Floyd's sampling, one draw per offset, memory in proportion to `count` alone.
std::vector<std::int64_t> DrawDistinctOffsets(LevelRandom& random, std::int64_t cells,
                                              std::int64_t count);

inline constexpr int kDrawsPerCount = 8;

// The presses level `level` is made of: on a box of the ladder, the ladder's (boxladder.h);
// elsewhere min(level + 2, cap), as above; none on an empty box.
std::int64_t LevelPresses(GridSize box, std::int64_t level);

struct LevelDeal {
  std::vector<std::uint8_t> board;  // one byte a cell, 1 for lit, in visiting order
  // The level's par: the fewest presses that clear the board when `exact`, otherwise the presses
  // that made it, which may be more than the fewest.
  std::int64_t presses = 0;
  bool exact = false;
  // The `presses` cells, in visiting order, that made the board. Where par is not exact this can
  // be far shorter than the solver's bounded search finds (12 presses where it finds 116, on
  // 8 x 8 x 8 at level 10), so hints on a level may start from it.
  std::vector<CellIndex> solution;
};

// Level `level` (>= 1) of `box`, a box PuzzleGrid accepts. Takes the box's solver from the
// program's cache (SolverFor), building it on a miss. Throws WorkCancelled when `cancel` is
// cancelled, which it looks at between draws.
LevelDeal DealLevel(GridSize box, std::int64_t level,
                    const CancelToken& cancel = CancelToken::Never());

}  // namespace cubeflip
