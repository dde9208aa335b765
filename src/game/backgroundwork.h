// Work that may take longer than a frame (building a solver, finding a shortest solution) runs on a
// thread of its own, one piece at a time; its result comes back to the user-interface thread. A
// newer piece of work voids the result of any older one still pending, so a stale answer is never
// shown.
#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace cubeflip {

class TBackgroundWork : public QObject {
  Q_OBJECT

 public:
  // Runs off the user-interface thread; returns what to do with the result on it.
  using Work = std::function<std::function<void()>()>;

  explicit TBackgroundWork(QObject* parent = nullptr);
  // Waits for the piece of work in hand, if any; its result is dropped.
  ~TBackgroundWork() override;

  void Run(Work work);
  // Voids every result not yet handed back.
  void Cancel();

 private:
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  Work pending_;
  std::uint64_t pendingGeneration_ = 0;
  bool stopping_ = false;
  std::uint64_t generation_ = 0;  // of the newest work; read and written on the UI thread only
  std::thread thread_;
};

}  // namespace cubeflip
