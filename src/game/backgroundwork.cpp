// A worker thread with a one-piece queue, and results handed back through the event loop.
#include "game/backgroundwork.h"

#include <QMetaObject>

namespace cubeflip {

TBackgroundWork::TBackgroundWork(QObject* parent) : QObject(parent), thread_([this] { Serve(); }) {}

TBackgroundWork::~TBackgroundWork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_ = nullptr;
  }
  wake_.notify_one();
  thread_.join();
}

void TBackgroundWork::Run(Work work) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(work);
    pendingGeneration_ = ++generation_;
  }
  wake_.notify_one();
}

void TBackgroundWork::Cancel() {
  std::lock_guard lock(mutex_);
  pending_ = nullptr;
  ++generation_;
}

void TBackgroundWork::Serve() {
  for (;;) {
    Work work;
    std::uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_; });
      if (stopping_) return;
      work = std::move(pending_);
      pending_ = nullptr;
      generation = pendingGeneration_;
    }
    std::function<void()> then = work();
    // Posted to this object, the result is dropped with it if the window goes first.
    QMetaObject::invokeMethod(
        this,
        [this, generation, then = std::move(then)] {
          if (generation == generation_ && then) then();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace cubeflip
