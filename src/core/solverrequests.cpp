// Which answers the game takes, and the marks they show.
#include "core/solverrequests.h"

#include <algorithm>

namespace cubeflip {

// Decides whether a solver answer is still wanted, and which presses become marks. Take finds the
// slot by purpose and empties it on a match, so the same answer is not taken twice; the test for 0
// stops a generation of 0 from matching an empty slot. KnownSolution and ShortestMarks keep no
// state.
bool AwaitedWork::Take(const SolverAnswer& answer) {
  std::uint64_t& awaited = answer.purpose == SolverPurpose::Par              ? par
                           : WorkerFor(answer.purpose) == SolverWorker::Deal ? deal
                                                                             : hints;
  if (awaited == 0 || answer.generation != awaited) return false;
  awaited = 0;
  return true;
}

std::optional<std::vector<CellIndex>> KnownSolution(const std::vector<CellIndex>* startSolution,
                                                    std::vector<CellIndex> pressesSinceRestart) {
  if (!startSolution) return std::nullopt;
  std::vector<CellIndex> presses = std::move(pressesSinceRestart);
  presses.insert(presses.end(), startSolution->begin(), startSolution->end());
  std::sort(presses.begin(), presses.end(), VisitingOrder());
  // A cell pressed an even number of times is not pressed at all.
  std::vector<CellIndex> solution;
  for (std::size_t at = 0; at < presses.size();) {
    std::size_t end = at;
    while (end < presses.size() && presses[end] == presses[at]) ++end;
    // Sorting put equal cells side by side: presses A, B, B, C leave A and C, still in visiting
    // order.
    if ((end - at) % 2 == 1) solution.push_back(presses[at]);
    at = end;
  }
  return solution;
}

std::vector<CellIndex> ShortestMarks(const SolverAnswer& answer,
                                     std::optional<std::vector<CellIndex>> known) {
  // On a tie the solver's presses are kept; without a solver solution, any known one serves.
  if (known && (!answer.solution || known->size() < answer.solution->presses.size())) {
    return *std::move(known);
  }
  return answer.solution ? answer.solution->presses : std::vector<CellIndex>{};
}

}  // namespace cubeflip
