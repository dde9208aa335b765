// The page's side of its solver workers: one Web Worker for each slot (SolverWorker), so a long par
// does not hold up a hint. A newer piece of work in a slot cancels the older one by ending its
// worker (a worker cannot be interrupted), as the desktop's background work cancels its token; a
// worker that dies, or answers with bytes that are no answer, answers its work as failed.
#pragma once

#include <emscripten/emscripten.h>

#include <array>
#include <functional>
#include <optional>

#include "core/solverwork.h"

namespace cubeflip {

class SolverWorkers {
 public:
  // An answer, or none when the work failed.
  using AnswerTaker = std::function<void(std::optional<SolverAnswer>)>;

  SolverWorkers() = default;
  ~SolverWorkers();
  SolverWorkers(const SolverWorkers&) = delete;
  SolverWorkers& operator=(const SolverWorkers&) = delete;

  // The answer comes back later, from the page's event loop.
  void Run(SolverWorker slot, const SolverWork& work, AnswerTaker take);
  // Every piece of work cancelled, no answer due.
  void CancelAll();

  // A worker's script stopped with an error: its work is answered as failed.
  static void Died(void* slot);

 private:
  struct Slot {
    worker_handle worker = 0;
    bool busy = false;
    std::function<void(const char*, int)> take;
  };

  static void Answered(char* data, int size, void* slot);
  static void End(Slot& slot);

  std::array<Slot, kSolverWorkers> slots_;
};

}  // namespace cubeflip
