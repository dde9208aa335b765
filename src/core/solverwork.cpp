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

}  // namespace

SolverAnswer CarryOut(const SolverWork& work, const CancelToken& cancel) {
  SolverAnswer answer{work.purpose, work.generation, std::nullopt, {}};
  try {
    if (work.purpose == SolverPurpose::Level) {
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
    answer.failure = "not enough memory";
  } catch (const std::exception& failure) {
    answer.failure = failure.what();
  }
  return answer;
}

}  // namespace cubeflip
