// A small least-recently-used cache of solvers, built outside its lock.
#include "puzzle/solvercache.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace cubeflip {
namespace {

// How often a caller waiting for another's build looks at its own cancel token.
constexpr std::chrono::milliseconds kWaitSlice{5};

}  // namespace

std::shared_ptr<const LightsOutSolver> SolverCache::SolverFor(GridSize size,
                                                              const CancelToken& cancel) {
  if (!LightsOutSolver::Covers(size)) return nullptr;
  // A build cancelled by whoever started it is started again by a caller still wanting it.
  for (;;) {
    try {
      return Build(size, cancel);
    } catch (const WorkCancelled&) {
      if (cancel.Cancelled()) throw;
    }
  }
}

SolverCache::Solver SolverCache::Build(GridSize size, const CancelToken& cancel) {
  std::promise<Solver> built;
  {
    std::unique_lock<std::mutex> hold(lock_);
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [&](const Kept& entry) { return entry.size == size; });
    if (kept != kept_.end()) {
      // Splicing relinks the list node without copying it, so the iterator stays valid for the
      // next line and the front of the list stays the most recently asked.
      kept_.splice(kept_.begin(), kept_, kept);
      return kept->solver;
    }
    const auto building = std::find_if(building_.begin(), building_.end(),
                                       [&](const auto& entry) { return entry.first == size; });
    if (building != building_.end()) {
      // A copy of the future, because the builder erases its entry from building_ as soon as it
      // can take the lock.
      std::shared_future<Solver> ready = building->second;
      // The builder needs this lock to finish, so waiting with it held would block both callers
      // for good.
      hold.unlock();
      while (ready.wait_for(kWaitSlice) != std::future_status::ready) cancel.ThrowIfCancelled();
      // Rethrows whatever ended the shared build. SolverFor turns a WorkCancelled from here into
      // another try unless this caller's own token is cancelled; other failures reach every
      // waiter.
      return ready.get();
    }
    if (LightsOutSolver::BuildBytes(size) > buildBudget_) throw std::bad_alloc();
    // Registered under the same hold of the lock that found no kept solver and no build, so two
    // callers cannot both start one.
    building_.emplace_back(size, built.get_future().share());
  }

  Solver solver;
  try {
    solver = std::make_shared<const LightsOutSolver>(size, cancel);
  } catch (...) {
    const std::lock_guard<std::mutex> hold(lock_);
    // The entry goes before the exception is published: a waiter that wakes and tries again must
    // not find the failed build.
    std::erase_if(building_, [&](const auto& entry) { return entry.first == size; });
    built.set_exception(std::current_exception());
    throw;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    std::erase_if(building_, [&](const auto& entry) { return entry.first == size; });
    // Erasing and keeping share one hold of the lock, so a solver that fits the bounds is always
    // found in one list or the other.
    Keep(size, solver);
  }
  built.set_value(solver);
  return solver;
}

void SolverCache::SetBuildBudget(std::size_t bytes) {
  const std::lock_guard<std::mutex> hold(lock_);
  buildBudget_ = bytes;
}

void SolverCache::Keep(GridSize size, Solver solver) {
  const std::size_t bytes = solver->MemoryBytes();
  // Refused before insertion, since the loop below would otherwise empty the whole cache and drop
  // the newcomer too.
  if (bytes > mostBytes_ || mostSizes_ == 0) return;
  kept_.push_front({size, std::move(solver)});
  keptBytes_ += bytes;
  // The new entry fits both bounds alone, so eviction from the back stops before reaching it.
  // Callers still holding an evicted solver keep it alive.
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

SolverCache& ProgramSolverCache() {
  static SolverCache& cache = *new SolverCache(4, std::size_t{64} << 20);
  return cache;
}

}  // namespace cubeflip
