// Sending work to the solver workers and handing their answers back.
#include "solverworkers.h"

#include <utility>

namespace cubeflip {
namespace {

constexpr char kWorkerScript[] = "cubeflip_worker.js";
constexpr char kWorkerEntry[] = "cubeflip_work";

}  // namespace

SolverWorkers::~SolverWorkers() {
  CancelAll();
}

void SolverWorkers::CancelAll() {
  for (Slot& slot : slots_) {
    if (slot.worker != 0 && slot.busy) {
      emscripten_destroy_worker(slot.worker);
      slot.worker = 0;
    }
    slot.busy = false;
    slot.take = nullptr;
  }
}

void SolverWorkers::Run(const SolverWork& work, AnswerTaker take) {
  const Kind kind = work.purpose == SolverPurpose::Par     ? kPar
                    : work.purpose == SolverPurpose::Level ? kDeal
                                                           : kHint;
  SolverAnswer failed{work.purpose, work.generation, std::nullopt, {}};
  Send(kind, WriteWork(work),
       [take = std::move(take), failed = std::move(failed)](const char* data, int size) mutable {
         std::optional<SolverAnswer> answer = ReadAnswer(data, size);
         if (!answer) {
           failed.failure = "the solver stopped";
           answer = std::move(failed);
         }
         take(std::move(*answer));
       });
}

void SolverWorkers::Deal(const RandomDeal& deal, DealTaker take) {
  Send(kDeal, WriteDeal(deal),
       [take = std::move(take)](const char* data, int size) { take(ReadDealtBoard(data, size)); });
}

void SolverWorkers::Send(Kind kind, const std::vector<char>& message,
                         std::function<void(const char*, int)> take) {
  Slot& slot = slots_[kind];
  if (slot.busy && slot.worker != 0) {
    emscripten_destroy_worker(slot.worker);
    slot.worker = 0;
  }
  slot.take = std::move(take);
  slot.busy = true;
  if (slot.worker == 0) slot.worker = emscripten_create_worker(kWorkerScript);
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

}  // namespace cubeflip
