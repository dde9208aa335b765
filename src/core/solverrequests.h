// The solver work the game waits for, and what it makes of the answers: a newer request of a kind
// replaces the older, so only the answer to the newest is taken; and the marks a solution shows,
// which may be a level's own presses where those are fewer than the solver's.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/solverwork.h"

namespace cubeflip {

// The generation of the newest work of each kind asked for and not yet answered, 0 for none.
// Generations come from one counter that never goes back (GameCore), so an answer of a request a
// failed command took back can never pass for a later one's.
struct AwaitedWork {
  std::uint64_t par = 0;
  std::uint64_t hints = 0;  // the next move's or the whole solution's
  std::uint64_t deal = 0;   // a level's or a random board's: either makes the next board

  // Whether `answer` answers the newest work of its kind; if so that work is awaited no more.
  bool Take(const SolverAnswer& answer);
};

// A solution of the board as it stands, where the game knows one without the solver: the start
// board's presses (sorted in visiting order), with every press made since the last restart added
// (a press is its own inverse). None without the start board's.
std::optional<std::vector<CellIndex>> KnownSolution(const std::vector<CellIndex>* startSolution,
                                                    std::vector<CellIndex> pressesSinceRestart);

// The marks an answer shows: the solver's, or the `known` solution where that is shorter.
std::vector<CellIndex> ShortestMarks(const SolverAnswer& answer,
                                     std::optional<std::vector<CellIndex>> known);

}  // namespace cubeflip
