// A small least-recently-used cache of solvers, built outside its lock.
#include "puzzle/solvercache.h"

#include <algorithm>

namespace cubeflip {

std::shared_ptr<const LightsOutSolver> SolverCache::SolverFor(GridSize size) {
  if (!LightsOutSolver::Covers(size)) return nullptr;
  std::promise<Solver> built;
  {
    std::unique_lock<std::mutex> hold(lock_);
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [&](const Kept& entry) { return entry.size == size; });
    if (kept != kept_.end()) {
      kept_.splice(kept_.begin(), kept_, kept);
      return kept->solver;
    }
    const auto building = std::find_if(building_.begin(), building_.end(),
                                       [&](const auto& entry) { return entry.first == size; });
    if (building != building_.end()) {
      std::shared_future<Solver> ready = building->second;
      hold.unlock();
      return ready.get();
    }
    building_.emplace_back(size, built.get_future().share());
  }

  Solver solver;
  try {
    solver = std::make_shared<const LightsOutSolver>(size);
  } catch (...) {
    const std::lock_guard<std::mutex> hold(lock_);
    std::erase_if(building_, [&](const auto& entry) { return entry.first == size; });
    built.set_exception(std::current_exception());
    throw;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    std::erase_if(building_, [&](const auto& entry) { return entry.first == size; });
    Keep(size, solver);
  }
  built.set_value(solver);
  return solver;
}

void SolverCache::Keep(GridSize size, Solver solver) {
  const std::size_t bytes = solver->MemoryBytes();
  if (bytes > mostBytes_ || mostSizes_ == 0) return;
  kept_.push_front({size, std::move(solver)});
  keptBytes_ += bytes;
  while (kept_.size() > mostSizes_ || keptBytes_ > mostBytes_) {
    keptBytes_ -= kept_.back().solver->MemoryBytes();
    kept_.pop_back();
  }
}

std::size_t SolverCache::KeptSizes() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return kept_.size();
}

std::size_t SolverCache::KeptBytes() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return keptBytes_;
}

std::shared_ptr<const LightsOutSolver> SolverFor(GridSize size) {
  static SolverCache cache(4, std::size_t{64} << 20);
  return cache.SolverFor(size);
}

}  // namespace cubeflip
