// Sending work to the solver workers and handing their answers back.
#include "solverworkers.h"

#include <emscripten/val.h>

#include <utility>

#include "solverrequest.h"

namespace cubeflip {
namespace {

constexpr char kWorkerScript[] = "cubeflip_worker.js";
constexpr char kWorkerEntry[] = "cubeflip_work";

bool PageCanStartWorkers() {
  const emscripten::val location = emscripten::val::global("location");
  return emscripten::val::global("Worker").as<bool>() &&
         location["protocol"].as<std::string>() != "file:";
}

}  // namespace

SolverWorkers::SolverWorkers() : useWorkers_(PageCanStartWorkers()) {}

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
  if (!useWorkers_) {
    // The worker's own entry, on this thread; the answer still comes back later, so the page
    // never takes it in the middle of a command. Only the newest request is carried out.
    slot.request = message;
    emscripten_async_call(
        [](void* slotPointer) {
          Slot& waiting = *static_cast<Slot*>(slotPointer);
          if (!waiting.busy) return;
          std::vector<char> answer =
              AnswerRequest(waiting.request.data(), static_cast<int>(waiting.request.size()));
          Answered(answer.data(), static_cast<int>(answer.size()), &waiting);
        },
        &slot, 0);
    return;
  }
  if (slot.worker == 0) slot.worker = emscripten_create_worker(kWorkerScript);
  std::vector<char> bytes = message;
  emscripten_call_worker(slot.worker, kWorkerEntry, bytes.data(), static_cast<int>(bytes.size()),
                         &SolverWorkers::Answered, &slot);
}

void SolverWorkers::Answered(char* data, int size, void* slotPointer) {
  Slot& slot = *static_cast<Slot*>(slotPointer);
  slot.busy = false;
  std::function<void(const char*, int)> take = std::move(slot.take);
  slot.take = nullptr;
  if (take) take(data, size);
}

}  // namespace cubeflip
