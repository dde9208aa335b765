// Asking long work to stop early: the asker keeps one copy of the token, the work another, and the
// work's own long loops look at it often enough to stop within a few milliseconds.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace cubeflip {

// Thrown by a long loop that finds its token cancelled, and caught where the work was started; it
// never leaves the worker that runs the work.
class WorkCancelled : public std::runtime_error {
 public:
  WorkCancelled() : std::runtime_error("cancelled") {}
};

class CancelToken {
 public:
  CancelToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

  void Cancel() const { flag_->store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return flag_->load(std::memory_order_relaxed); }
  void ThrowIfCancelled() const {
    if (Cancelled()) throw WorkCancelled();
  }

  // A token nobody cancels, for work run to its end.
  static const CancelToken& Never() {
    static const CancelToken never;
    return never;
  }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace cubeflip
