// Sending work to the solver workers and handing their answers back.
#include "solverworkers.h"

#include <optional>
#include <utility>

#include "workmessage.h"

namespace {

constexpr char kWorkerScript[] = "cubeflip_worker.js";
constexpr char kWorkerEntry[] = "cubeflip_work";

// The worker's error event, which emscripten's worker calls leave unheard: an uncaught error in
// the worker (its wasm aborting, its script failing to load) would otherwise leave its work
// unanswered for good.
EM_JS(void, cubeflip_watch_worker, (int worker, void* slot), {
  var info = Browser.workers[worker];
  if (!info) return;
  info.worker.addEventListener(
      'error', function(event) {
        event.preventDefault();
        _cubeflip_worker_died(slot);
      });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void cubeflip_worker_died(void* slot) {
  cubeflip::SolverWorkers::Died(slot);
}

namespace cubeflip {

SolverWorkers::~SolverWorkers() {
  CancelAll();
}

void SolverWorkers::End(Slot& slot) {
  if (slot.worker != 0) emscripten_destroy_worker(slot.worker);
  slot.worker = 0;
}

void SolverWorkers::CancelAll() {
  for (Slot& slot : slots_) {
    if (slot.busy) End(slot);
    slot.busy = false;
    slot.take = nullptr;
  }
}

void SolverWorkers::Run(SolverWorker slotOfWork, const SolverWork& work, AnswerTaker take) {
  Slot& slot = slots_[static_cast<std::size_t>(slotOfWork)];
  if (slot.busy) End(slot);
  slot.take = [take = std::move(take)](const char* data, int size) {
    take(ReadAnswer(data, size));
  };
  slot.busy = true;
  if (slot.worker == 0) {
    slot.worker = emscripten_create_worker(kWorkerScript);
    cubeflip_watch_worker(slot.worker, &slot);
  }
  const std::vector<char> message = WriteWork(work);
  // The message is copied into the worker's; the call only reads it.
  emscripten_call_worker(slot.worker, kWorkerEntry, const_cast<char*>(message.data()),
                         static_cast<int>(message.size()), &SolverWorkers::Answered, &slot);
}

void SolverWorkers::Answered(char* data, int size, void* slotPointer) {
  Slot& slot = *static_cast<Slot*>(slotPointer);
  slot.busy = false;
  std::function<void(const char*, int)> take = std::move(slot.take);
  slot.take = nullptr;
  if (take) take(data, size);
}

// A dead worker takes no more work: the next is given to a new one.
void SolverWorkers::Died(void* slotPointer) {
  Slot& slot = *static_cast<Slot*>(slotPointer);
  End(slot);
  if (slot.busy) Answered(nullptr, 0, slotPointer);
}

}  // namespace cubeflip
