// Solver work as values: what the game asks of the solver (a copy of the board, what for, and the
// generation that asked), and the answer that comes back, which the game takes as a command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/cancel.h"
#include "puzzle/gridsize.h"
#include "puzzle/solver.h"

namespace cubeflip {

enum class SolverPurpose {
  Par,       // the fewest presses known for the start board
  NextMove,  // one press of a shortest known solution, marked
  Solution,  // a whole shortest known solution, marked
  Level,     // the board of a level, dealt with its par
};

struct SolverWork {
  SolverPurpose purpose = SolverPurpose::Par;
  GridSize size;
  std::vector<std::uint8_t> board;  // one byte a cell in visiting order, 1 for lit
  std::uint64_t generation = 0;     // answers of an older generation are dropped
  std::int64_t level{0};            // the level to deal
};

struct SolverAnswer {
  SolverPurpose purpose = SolverPurpose::Par;
  std::uint64_t generation = 0;
  // None when the board cannot be cleared or the box is beyond the solver.
  std::optional<ShortestSolution> solution;
  // Why there is no answer, when the work failed ("not enough memory", ...); empty otherwise.
  std::string failure;
  // A level's board and number; its solution holds the presses that made it, and is its par.
  std::vector<std::uint8_t> board{};
  std::int64_t level{0};
};

// Works out the answer with the program's solver cache. Runs on any thread; a failure comes back
// as the answer's text, while WorkCancelled (the token cancelled) passes to the caller.
SolverAnswer CarryOut(const SolverWork& work, const CancelToken& cancel);

}  // namespace cubeflip
