// The page's side of its solver workers: one Web Worker for each kind of work, so a long par does
// not hold up a hint. A newer piece of work of a kind cancels the older one by ending its worker
// (a worker cannot be interrupted), as the desktop's background work cancels its token.
#pragma once

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/solverwork.h"
#include "workmessage.h"

namespace cubeflip {

class SolverWorkers {
 public:
  using AnswerTaker = std::function<void(SolverAnswer)>;
  // A dealt board, or none when the deal failed.
  using DealTaker = std::function<void(std::optional<std::vector<std::uint8_t>>)>;

  SolverWorkers() = default;
  ~SolverWorkers();
  SolverWorkers(const SolverWorkers&) = delete;
  SolverWorkers& operator=(const SolverWorkers&) = delete;

  // The answer comes back later, from the page's event loop; a failure of the worker comes back
  // as an answer with its reason.
  void Run(const SolverWork& work, AnswerTaker take);
  // A random deal shares the level deals' worker: either makes the next board, the newer wins.
  void Deal(const RandomDeal& deal, DealTaker take);
  // Every piece of work cancelled, no answer due.
  void CancelAll();

 private:
  enum Kind { kPar, kHint, kDeal, kKinds };
  struct Slot {
    worker_handle worker = 0;
    bool busy = false;
    std::function<void(const char*, int)> take;
  };

  void Send(Kind kind, const std::vector<char>& message, std::function<void(const char*, int)> take);
  static void Answered(char* data, int size, void* slot);

  std::array<Slot, kKinds> slots_;
};

}  // namespace cubeflip
