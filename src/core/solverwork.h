// Solver work as values: what the game asks of the solver (a copy of the board, what for, and the
// generation that asked), and the answer that comes back, which the game takes as a command.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/cancel.h"
#include "puzzle/gridsize.h"
#include "puzzle/solver.h"

namespace cubeflip {

// The reason given for work that ran out of memory.
inline constexpr const char* kNotEnoughMemory = "not enough memory";

enum class SolverPurpose {
  Par,       // the fewest presses known for the start board
  NextMove,  // one press of a shortest known solution, marked
  Solution,  // a whole shortest known solution, marked
  Level,     // the board of a level, dealt with its par
  Random,    // a random board that can always be cleared
};

// Which worker takes a kind of work: a long par does not hold up a hint, and a level's deal and a
// random deal share one, since either makes the next board and the newer wins.
enum class SolverWorker { Par, Hint, Deal };
inline constexpr int kSolverWorkers = 3;
SolverWorker WorkerFor(SolverPurpose purpose);

struct SolverWork {
  SolverPurpose purpose = SolverPurpose::Par;
  GridSize size;
  std::vector<std::uint8_t> board;  // one byte a cell in visiting order, 1 for lit
  std::uint64_t generation = 0;     // answers of an older generation are dropped
  std::int64_t level{0};            // the level to deal
  std::uint32_t seed{0};            // of a random deal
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
  GridSize size{};  // the box the work was for: a level's deal may be on the ladder's next box
};

// Why a piece of work, or a command, failed: "not enough memory", or the failure's own text.
std::string ReasonOfFailure(std::exception_ptr failure);
// The answer to `work` when it could not be carried out (the worker stopped, ran out of memory).
SolverAnswer FailedAnswer(const SolverWork& work, std::string reason);
// What a menu says when the random board of a game to start could not be dealt.
std::string DealFailureMessage(const std::string& reason);

// An answer the core may not take as it stands: one for another box than the game's `box` (only a
// level's deal may bring the ladder's next box), a press outside its box, presses out of visiting
// order or repeated, or a deal's board that does not fit its box. Answers come from another thread
// or a Web Worker's bytes; the core takes the failure answer returned here in their place, and
// none comes back for a sound answer.
std::optional<SolverAnswer> RefusedAnswer(const SolverAnswer& answer, GridSize box);
// Why `work` cannot be carried out as it stands (a board to solve that does not fit its box), or
// empty.
std::string WorkFault(const SolverWork& work);

// Works out the answer with the program's solver cache. Runs on any thread; a failure comes back
// as the answer's text, while WorkCancelled (the token cancelled) passes to the caller.
SolverAnswer CarryOut(const SolverWork& work, const CancelToken& cancel);

}  // namespace cubeflip
