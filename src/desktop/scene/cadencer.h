// The scene's one clock: ticks about sixty times a second and reports the seconds that passed
// since the previous tick, measured on a monotonic high-resolution clock.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace cubeflip {

class TGLCadencer : public QObject {
  Q_OBJECT

 public:
  // Seconds on a monotonic clock; tests give one they control.
  using Clock = std::function<double()>;
  static Clock SteadyClock();

  explicit TGLCadencer(QObject* parent = nullptr);

  // Replaces the clock; the next tick measures from now on the new clock.
  void SetClock(Clock clock);
  // The next tick measures from now.
  void Restart();
  // Stopped, it ticks only when told to (Progress), as a test's clock wants.
  void SetEnabled(bool enabled);

  // One tick: emits OnProgress with the time since the previous tick (or since creation).
  void Progress();

  static constexpr int kTickMilliseconds = 15;

 signals:
  void OnProgress(double deltaTime, double newTime);

 private:
  Clock clock_;
  double startTime_ = 0.0;
  double lastTime_ = 0.0;
  QTimer timer_;
};

}  // namespace cubeflip
