// The solvers of the sizes played lately, kept so that another game of a size starts at once.
#pragma once

#include <cstddef>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "puzzle/gridsize.h"
#include "puzzle/solver.h"

namespace cubeflip {

// Safe to share between threads. A size asked for while it is being built waits for that build
// rather than starting another; different sizes build side by side.
class SolverCache {
 public:
  SolverCache(std::size_t mostSizes, std::size_t mostBytes)
      : mostSizes_(mostSizes), mostBytes_(mostBytes) {}

  // The solver of `size`, built on a miss; nullptr for sizes LightsOutSolver does not cover.
  // Keeps the most recently asked sizes within both bounds, forgetting the least recently asked
  // first; a solver larger than the byte bound alone is handed out but not kept.
  std::shared_ptr<const LightsOutSolver> SolverFor(GridSize size);

  std::size_t KeptSizes() const;
  std::size_t KeptBytes() const;

 private:
  using Solver = std::shared_ptr<const LightsOutSolver>;
  struct Kept {
    GridSize size;
    Solver solver;
  };

  void Keep(GridSize size, Solver solver);  // with lock_ held

  const std::size_t mostSizes_;
  const std::size_t mostBytes_;
  mutable std::mutex lock_;
  std::list<Kept> kept_;  // most recently asked first
  std::size_t keptBytes_ = 0;
  std::vector<std::pair<GridSize, std::shared_future<Solver>>> building_;
};

// The program's cache: four sizes, 64 MB at most.
std::shared_ptr<const LightsOutSolver> SolverFor(GridSize size);

}  // namespace cubeflip
