// A worker thread with a one-piece queue; answers handed back through the event loop.
#include "desktop/backgroundwork.h"

#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace cubeflip {

using namespace std::chrono_literals;

struct TBackgroundWork::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  Job pending;
  Failed pendingFailed;
  std::uint64_t pendingGeneration = 0;
  CancelToken inHand;  // the running job's token
  bool running = false;
  bool stopping = false;
  // Where answers go; null once the owner is gone. Cleared under `mutex`, so the worker never
  // posts to an owner being destroyed.
  TBackgroundWork* owner = nullptr;
  std::atomic<bool> ended{false};
  std::function<void()> faultAfterJob;  // set by tests only
};

namespace {

// The threads of owners already gone, joined when the program ends (the finished ones also
// whenever another is handed over), so that none outlives the program's own clean-up.
class FinishingWorkers {
 public:
  ~FinishingWorkers() {
    for (Worker& worker : workers_) worker.thread.join();
  }

  void Adopt(std::shared_ptr<const std::atomic<bool>> ended, std::thread thread) {
    const std::lock_guard hold(mutex_);
    std::erase_if(workers_, [](Worker& worker) {
      if (!*worker.ended) return false;
      worker.thread.join();
      return true;
    });
    workers_.push_back({std::move(ended), std::move(thread)});
  }

 private:
  struct Worker {
    std::shared_ptr<const std::atomic<bool>> ended;
    std::thread thread;
  };
  std::mutex mutex_;
  std::vector<Worker> workers_;
};

// How long a worker short of memory waits before it tries to answer again.
constexpr auto kRetryAfter = 10ms;

FinishingWorkers& Finishing() {
  static FinishingWorkers workers;
  return workers;
}

// What the interface thread is to do once `job` has run: its own answer, or `failed` told why it
// failed; nothing when it was cancelled.
std::function<void()> Answer(const TBackgroundWork::Job& job,
                             const TBackgroundWork::Failed& failed, const CancelToken& cancel) {
  std::exception_ptr failure;
  try {
    return job(cancel);
  } catch (const WorkCancelled&) {
    return {};
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failed || cancel.Cancelled()) return {};
  return [failed, reason = ReasonOfFailure(failure)] { failed(reason); };
}

}  // namespace

TBackgroundWork::TBackgroundWork(QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
  shared_->owner = this;
  std::thread([shared = shared_] {
    for (;;) {
      Job job;
      Failed failed;
      std::uint64_t generation = 0;
      std::optional<CancelToken> cancel;  // made before a job is taken: making it needs memory
      // Nothing escapes the thread: a failure of the job is answered as one, and so is any other
      // around it (memory running out while its answer is made or posted).
      try {
        cancel.emplace();
        {
          std::unique_lock lock(shared->mutex);
          shared->running = false;
          shared->wake.wait(lock, [&] { return shared->stopping || shared->pending; });
          if (shared->stopping) break;
          job = std::move(shared->pending);
          failed = std::move(shared->pendingFailed);
          shared->pending = nullptr;
          generation = shared->pendingGeneration;
          shared->inHand = *cancel;
          shared->running = true;
        }
        std::function<void()> answer = Answer(job, failed, *cancel);
        // The job's copies go here, off the interface thread.
        job = nullptr;
        if (shared->faultAfterJob) shared->faultAfterJob();
        if (!cancel->Cancelled() && answer) Post(*shared, generation, std::move(answer));
      } catch (...) {
        if (generation != 0) {
          AnswerDropped(*shared, generation, failed, *cancel, std::current_exception());
        } else {
          // No job was taken: it waits for the memory a token needs.
          std::this_thread::sleep_for(kRetryAfter);
        }
      }
    }
    shared->ended = true;
  }).swap(thread_);
}

void TBackgroundWork::Post(Shared& shared, std::uint64_t generation,
                           std::function<void()> answer) {
  const std::lock_guard hold(shared.mutex);
  if (!shared.owner) return;
  TBackgroundWork* owner = shared.owner;
  // Posted to the owner, the answer is dropped with it if the owner goes first.
  QMetaObject::invokeMethod(
      owner,
      [owner, generation, answer = std::move(answer)] {
        if (generation == owner->generation_) answer();
      },
      Qt::QueuedConnection);
}

void TBackgroundWork::AnswerDropped(Shared& shared, std::uint64_t generation, const Failed& failed,
                                    const CancelToken& cancel, std::exception_ptr failure) {
  while (failed && !cancel.Cancelled()) {
    try {
      Post(shared, generation, [failed, reason = ReasonOfFailure(failure)] { failed(reason); });
      return;
    } catch (...) {
      // Even the failure's answer needs a little memory: the worker waits for some rather than
      // leave the request unanswered, until a newer request or the owner's end cancels it.
      failure = std::current_exception();
      std::this_thread::sleep_for(kRetryAfter);
    }
  }
}

void TBackgroundWork::SetFaultForTests(std::function<void()> fault) {
  const std::lock_guard hold(shared_->mutex);
  shared_->faultAfterJob = std::move(fault);
}

TBackgroundWork::~TBackgroundWork() {
  {
    const std::lock_guard hold(shared_->mutex);
    shared_->stopping = true;
    shared_->owner = nullptr;
    shared_->pending = nullptr;
    shared_->inHand.Cancel();
  }
  shared_->wake.notify_one();
  Finishing().Adopt(std::shared_ptr<const std::atomic<bool>>(shared_, &shared_->ended),
                    std::move(thread_));
}

void TBackgroundWork::Run(Job job, Failed failed) {
  {
    const std::lock_guard hold(shared_->mutex);
    shared_->inHand.Cancel();
    shared_->pending = std::move(job);
    shared_->pendingFailed = std::move(failed);
    shared_->pendingGeneration = ++generation_;
  }
  shared_->wake.notify_one();
}

void TBackgroundWork::Cancel() {
  const std::lock_guard hold(shared_->mutex);
  shared_->inHand.Cancel();
  shared_->pending = nullptr;
  ++generation_;
}

bool TBackgroundWork::Busy() const {
  const std::lock_guard hold(shared_->mutex);
  return shared_->running || shared_->pending;
}

}  // namespace cubeflip
