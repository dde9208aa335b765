// The cadencer's ticks. A precise timer rather than a loop that re-posts itself: blinking twice a
// second must not keep a processor core busy.
#include "desktop/scene/cadencer.h"

#include <chrono>

namespace cubeflip {

TGLCadencer::Clock TGLCadencer::SteadyClock() {
  return [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

TGLCadencer::TGLCadencer(QObject* parent) : QObject(parent) {
  SetClock(SteadyClock());
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &TGLCadencer::Progress);
  timer_.start();
}

void TGLCadencer::SetClock(Clock clock) {
  clock_ = std::move(clock);
  startTime_ = lastTime_ = clock_();
}

void TGLCadencer::Restart() {
  lastTime_ = clock_();
}

void TGLCadencer::SetEnabled(bool enabled) {
  if (enabled) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void TGLCadencer::Progress() {
  const double now = clock_();
  const double delta = now - lastTime_;
  lastTime_ = now;
  emit OnProgress(delta, now - startTime_);
}

}  // namespace cubeflip
