// Processor use of an open game window that nothing happens to: a 3 x 3 x 3 game shown, its event
// loop left running with no mouse event reaching it; then the same with the pointer resting on a
// cube, whose neighbours blink twice a second; with the status card shown, its clock running; and
// in a level, its card shown, once a move's cubes have faded.
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "desktop/scene/sceneviewer.h"
#include "desktop/umain.h"

namespace {

constexpr int kSettleMilliseconds = 1000;
constexpr int kMeasureMilliseconds = 5000;

void RunEventLoop(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Percent of one core the whole process (all its threads) uses while the event loop runs.
double IdlePercent() {
  const double processorBefore = ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  RunEventLoop(kMeasureMilliseconds);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  return 100.0 * (ProcessorSeconds() - processorBefore) / wall.count();
}

void PressKey(QWidget& window, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&window, &release);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  cubeflip::TfrmGame game;
  game.SetGridSize(3, 3, 3);
  game.show();
  RunEventLoop(kSettleMilliseconds);
  std::printf("idle cpu_percent=%.2f\n", IdlePercent());
  std::fflush(stdout);

  // F1 as the player presses it; the card's clock line changes once a second.
  PressKey(game, Qt::Key_F1);
  if (!game.StatusCard().isVisible()) {
    std::fprintf(stderr, "bench_idle: F1 showed no card\n");
    return 1;
  }
  RunEventLoop(kSettleMilliseconds);
  std::printf("idle card cpu_percent=%.2f\n", IdlePercent());
  std::fflush(stdout);
  PressKey(game, Qt::Key_F1);

  // The pointer comes to rest on the centre of a front cube near the middle of the view.
  cubeflip::TGLSceneViewer& viewer = *game.GLSceneViewer();
  const glm::vec3 centre = game.FindCube(2, 1, 1)->Position();
  const glm::mat4 viewProjection =
      game.GLCamera.ProjectionMatrix(viewer.width(), viewer.height()) * game.GLCamera.ViewMatrix();
  const glm::vec4 clip = viewProjection * glm::vec4(centre, 1.0f);
  const QPointF onCube((clip.x / clip.w + 1.0) / 2.0 * viewer.width(),
                       (1.0 - clip.y / clip.w) / 2.0 * viewer.height());
  QMouseEvent move(QEvent::MouseMove, onCube, viewer.mapToGlobal(onCube), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&viewer, &move);
  if (!game.HoverCube()) {
    std::fprintf(stderr, "bench_idle: no cube under the pointer\n");
    return 1;
  }
  RunEventLoop(kSettleMilliseconds);
  std::printf("idle hovering cpu_percent=%.2f\n", IdlePercent());
  std::fflush(stdout);

  // A new window, whose F1 never hid the card, on a level: its card shows by itself. After a move
  // whose cubes faded, nothing fades any more. The first window goes, with its clock.
  game.GLCadencer.SetEnabled(false);
  game.hide();
  cubeflip::TfrmGame level;
  level.SetGridSize(3, 3, 3);
  level.show();
  PressKey(level, Qt::Key_N);
  for (int wait = 0; wait < 600 && level.Core().Status().level != 1; ++wait) RunEventLoop(100);
  PressKey(level, Qt::Key_Right);
  PressKey(level, Qt::Key_Space);
  if (level.Core().Status().level != 1 || !level.StatusCard().isVisible() ||
      level.Core().Session().MoveCount() != 1) {
    std::fprintf(stderr, "bench_idle: no level with its card and a move\n");
    return 1;
  }
  // The pointer moves over the view but off the box: nothing is hovered, so nothing blinks.
  cubeflip::TGLSceneViewer& levelViewer = *level.GLSceneViewer();
  const QPointF corner(1.0, 1.0);
  QMouseEvent away(QEvent::MouseMove, corner, levelViewer.mapToGlobal(corner), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&levelViewer, &away);
  RunEventLoop(kSettleMilliseconds);
  if (level.HoverCube() || !level.Core().View().fades.empty()) {
    std::fprintf(stderr, "bench_idle: a cube still hovered, or the move's fade not over\n");
    return 1;
  }
  std::printf("idle level card cpu_percent=%.2f\n", IdlePercent());
  return 0;
}
