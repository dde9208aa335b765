// The solver's answer to one piece of work, or the reason there is none.
#include "core/solverwork.h"

#include <limits>
#include <new>
#include <utility>

#include "puzzle/grid.h"
#include "puzzle/level.h"
#include "puzzle/solvercache.h"

namespace cubeflip {
namespace {

// The board already fits in memory once; its copy is not held to the game's budget again.
constexpr StorageBudget kBoardCopyBudget{1, std::numeric_limits<std::uint64_t>::max()};

// Rebuilds the board from the work's bytes and solves it. Empty means either that SolverFor gave
// no solver for this box or that the solver found no solution. The check before SolverFor lets
// work already cancelled stop before a solver is fetched.
std::optional<ShortestSolution> Solve(const SolverWork& work, const CancelToken& cancel) {
  PuzzleGrid board;
  board.SetGridSize(work.size, kBoardCopyBudget);
  board.SetBoard(work.board);
  cancel.ThrowIfCancelled();
  const std::shared_ptr<const LightsOutSolver> solver = SolverFor(work.size, cancel);
  if (!solver) return std::nullopt;
  return solver->ShortestKnownSolution(board, cancel);
}

// A box PuzzleGrid accepts, with a random board drawn on it and made winnable.
std::vector<std::uint8_t> DealRandom(const SolverWork& work, const CancelToken& cancel) {
  PuzzleGrid board;
  board.SetGridSize(work.size, kBoardCopyBudget);
  board.RandomizeGrid(work.seed, cancel);
  return board.Board();
}

// Upper bounds are exclusive: in a 3 × 3 × 4 box, k runs from 0 to 3.
bool Inside(GridSize box, CellIndex cell) {
  return cell.i >= 0 && cell.j >= 0 && cell.k >= 0 && cell.i < box.x && cell.j < box.y &&
         cell.k < box.z;
}

bool FitsBox(const std::vector<std::uint8_t>& board, GridSize box) {
  return board.size() == static_cast<std::size_t>(box.CellCount());
}

// The marks and the par are read as a set in visiting order (ShowHintMarks, a hint's first press).
std::string PressesFault(const std::vector<CellIndex>& presses, GridSize box) {
  // Comparing neighbours is enough, because a list where each press comes after the one before it
  // can hold no repeats. Equality needs its own test, since a strict order does not put a cell
  // before itself. An empty list has no fault.
  for (std::size_t at = 0; at < presses.size(); ++at) {
    if (!Inside(box, presses[at])) return "a press outside the box";
    if (at == 0) continue;
    if (presses[at] == presses[at - 1]) return "a press repeated";
    if (VisitingOrder()(presses[at], presses[at - 1])) return "presses out of order";
  }
  return {};
}

}  // namespace

std::optional<SolverAnswer> RefusedAnswer(const SolverAnswer& answer, GridSize box) {
  // A failure answer already carries its reason and goes on unchanged, so its board and presses
  // are not checked.
  if (!answer.failure.empty()) return std::nullopt;
  std::string fault;
  // A level's presses and board are checked against the answer's own size, as that may differ from
  // the game's box. The first fault found is the one reported.
  if (answer.purpose != SolverPurpose::Level && answer.size != box) {
    fault = "an answer for another box";
  } else if (answer.solution) fault = PressesFault(answer.solution->presses, answer.size);
  if (fault.empty() && WorkerFor(answer.purpose) == SolverWorker::Deal &&
      !FitsBox(answer.board, answer.size)) {
    fault = "a board that does not fit the box";
  }
  if (fault.empty()) return std::nullopt;
  // Purpose and generation are kept so that AwaitedWork::Take can still match the refusal to its
  // request and end the wait. The faulty presses and board are left behind.
  SolverAnswer refused{answer.purpose, answer.generation, std::nullopt, std::move(fault)};
  refused.level = answer.level;
  refused.size = answer.size;
  return refused;
}

std::string WorkFault(const SolverWork& work) {
  // Deals make their own board, so the bytes in `work.board` matter only to work that solves one.
  if (WorkerFor(work.purpose) == SolverWorker::Deal || FitsBox(work.board, work.size)) return {};
  return "a board that does not fit the box";
}

SolverWorker WorkerFor(SolverPurpose purpose) {
  switch (purpose) {
    case SolverPurpose::Par:
      return SolverWorker::Par;
    case SolverPurpose::NextMove:
    case SolverPurpose::Solution:
      return SolverWorker::Hint;
    case SolverPurpose::Level:
    case SolverPurpose::Random:
      break;
  }
  return SolverWorker::Deal;
}

std::string ReasonOfFailure(std::exception_ptr failure) {
  try {
    // Rethrowing is how the stored exception's type is found. `failure` must hold an exception, as
    // rethrowing a null pointer is undefined. bad_alloc is caught first because it is also a
    // std::exception, whose handler would give the library's text instead.
    std::rethrow_exception(std::move(failure));
  } catch (const std::bad_alloc&) {
    return kNotEnoughMemory;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

SolverAnswer FailedAnswer(const SolverWork& work, std::string reason) {
  SolverAnswer answer{work.purpose, work.generation, std::nullopt, std::move(reason)};
  answer.level = work.level;
  answer.size = work.size;
  return answer;
}

std::string DealFailureMessage(const std::string& reason) {
  // Comparing a std::string with the constant compares the text, so a reason that was copied on
  // the way still matches.
  return reason == kNotEnoughMemory ? std::string(kOutOfMemory) : reason;
}

SolverAnswer CarryOut(const SolverWork& work, const CancelToken& cancel) {
  SolverAnswer answer{work.purpose, work.generation, std::nullopt, {}};
  // Set before the try, so an answer that ends in failure still names its box.
  answer.size = work.size;
  try {
    if (work.purpose == SolverPurpose::Random) {
      answer.board = DealRandom(work, cancel);
    } else if (work.purpose == SolverPurpose::Level) {
      LevelDeal deal = DealLevel(work.size, work.level, cancel);
      answer.level = work.level;
      answer.board = std::move(deal.board);
      answer.solution = ShortestSolution{std::move(deal.solution), deal.exact};
    } else {
      answer.solution = Solve(work, cancel);
    }
  } catch (const WorkCancelled&) {
    // Must stay ahead of the std::exception handler, so that a cancellation reaches the caller and
    // never becomes failure text.
    throw;
  } catch (const std::bad_alloc&) {
    answer.failure = kNotEnoughMemory;
  } catch (const std::exception& failure) {
    answer.failure = failure.what();
  }
  return answer;
}

}  // namespace cubeflip
