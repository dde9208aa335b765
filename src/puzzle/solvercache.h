// The solvers of the sizes played lately, kept so that another game of a size starts at once.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "puzzle/cancel.h"
#include "puzzle/gridsize.h"
#include "puzzle/solver.h"

namespace cubeflip {

// Safe to share between threads. A size asked for while it is being built waits for that build
// rather than starting another; different sizes build side by side. A build that fails is not
// kept: the next request for its size tries again.
class SolverCache {
 public:
  using Solver = std::shared_ptr<const LightsOutSolver>;

  SolverCache(std::size_t mostSizes, std::size_t mostBytes)
      : mostSizes_(mostSizes), mostBytes_(mostBytes) {}

  // The solver of `size`, built on a miss; nullptr for sizes LightsOutSolver does not cover.
  // Keeps the most recently asked sizes within both bounds, forgetting the least recently asked
  // first; a solver larger than the byte bound alone is handed out but not kept. Throws
  // WorkCancelled soon after `cancel` is cancelled, also while waiting for another's build, and
  // std::bad_alloc when the build would need more than the build budget.
  Solver SolverFor(GridSize size, const CancelToken& cancel = CancelToken::Never());

  // The most memory one build may take (LightsOutSolver::BuildBytes); beyond it a build fails at
  // once rather than exhaust the machine.
  void SetBuildBudget(std::size_t bytes);

  std::size_t KeptSizes() const;
  std::size_t KeptBytes() const;

 private:
  struct Kept {
    GridSize size;
    Solver solver;
  };

  // The build in hand for `size` (started by this caller when none was), or the kept solver.
  Solver Build(GridSize size, const CancelToken& cancel);
  void Keep(GridSize size, Solver solver);  // with lock_ held

  const std::size_t mostSizes_;
  const std::size_t mostBytes_;
  mutable std::mutex lock_;
  std::size_t buildBudget_ = static_cast<std::size_t>(-1);
  std::list<Kept> kept_;  // most recently asked first
  std::size_t keptBytes_ = 0;
  std::vector<std::pair<GridSize, std::shared_future<Solver>>> building_;
};

// The program's cache: four sizes, 64 MB at most. It lives as long as the process, so work still
// finishing on another thread while the program ends never meets a destroyed cache.
SolverCache& ProgramSolverCache();
inline std::shared_ptr<const LightsOutSolver> SolverFor(
    GridSize size, const CancelToken& cancel = CancelToken::Never()) {
  return ProgramSolverCache().SolverFor(size, cancel);
}

}  // namespace cubeflip
