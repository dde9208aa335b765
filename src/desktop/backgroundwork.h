// Work that may take longer than a frame (building a solver, finding a shortest solution, dealing a
// random board) runs on a thread of its own, one piece at a time, and answers on the interface
// thread with a value: what to do with its result, or why it failed. A newer piece of work cancels
// any older one and voids its answer, so a stale answer is never shown; the owner's end cancels
// everything and never waits for it.
#pragma once

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/solverwork.h"
#include "puzzle/cancel.h"

namespace cubeflip {

class TBackgroundWork : public QObject {
  Q_OBJECT

 public:
  // Runs off the interface thread with a copy of what it needs and a token to look at in its long
  // loops; returns what to do with its result on the interface thread.
  using Job = std::function<std::function<void()>(const CancelToken&)>;
  // Told on the interface thread why a job failed: "not enough memory", or the failure's own text.
  using Failed = std::function<void(const std::string& reason)>;

  explicit TBackgroundWork(QObject* parent = nullptr);
  // Cancels the work in hand and returns at once. The worker finishes the step it is in (at most
  // one library call) on its own, touching nothing of its owner, and ends; the program joins it
  // when it ends.
  ~TBackgroundWork() override;

  void Run(Job job, Failed failed = {});
  // Cancels the work in hand and voids every answer not yet handed back.
  void Cancel();
  // Whether a job is waiting or running.
  bool Busy() const;
  // Tests make the worker fail after a job ran, outside the job, to see the request answered all
  // the same.
  void SetFaultForTests(std::function<void()> fault);

 private:
  struct Shared;
  // Hands `answer` to the owner's thread, to run there unless a newer request came first.
  static void Post(Shared& shared, std::uint64_t generation, std::function<void()> answer);
  // A job dropped around its running (its answer could not be made or posted) is answered through
  // `failed` all the same, unless it was cancelled.
  static void AnswerDropped(Shared& shared, std::uint64_t generation, const Failed& failed,
                            const CancelToken& cancel, std::exception_ptr failure);
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  std::uint64_t generation_ = 0;  // of the newest work; read and written on the interface thread
};

}  // namespace cubeflip
