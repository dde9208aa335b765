// The solver's answer to one piece of work, or the reason there is none.
#include "core/solverwork.h"

#include <limits>
#include <new>

#include "puzzle/grid.h"
#include "puzzle/level.h"
#include "puzzle/solvercache.h"

namespace cubeflip {
namespace {

// The board already fits in memory once; its copy is not held to the game's budget again.
constexpr StorageBudget kBoardCopyBudget{1, std::numeric_limits<std::uint64_t>::max()};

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

}  // namespace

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

SolverAnswer FailedAnswer(const SolverWork& work, std::string reason) {
  SolverAnswer answer{work.purpose, work.generation, std::nullopt, std::move(reason)};
  answer.level = work.level;
  answer.size = work.size;
  return answer;
}

std::string DealFailureMessage(const std::string& reason) {
  return reason == kNotEnoughMemory ? std::string(kOutOfMemory) : reason;
}

SolverAnswer CarryOut(const SolverWork& work, const CancelToken& cancel) {
  SolverAnswer answer{work.purpose, work.generation, std::nullopt, {}};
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
    throw;
  } catch (const std::bad_alloc&) {
    answer.failure = kNotEnoughMemory;
  } catch (const std::exception& failure) {
    answer.failure = failure.what();
  }
  return answer;
}

}  // namespace cubeflip
