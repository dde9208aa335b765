// Play at 100 x 100 x 100: the time of a click, of one history step, of a restart and of a cursor
// step, each with the picture's update (the lattice) but without drawing a frame.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "desktop/scene/sceneviewer.h"
#include "desktop/umain.h"

namespace {

constexpr int kSize = 100;
constexpr int kMoves = 1000;

void SendKey(cubeflip::TfrmGame& game, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&game, &press);
}

template <typename Step>
double MedianMicroseconds(int runs, Step step) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step(run);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[static_cast<std::size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  cubeflip::TfrmGame game;
  game.SetGridSize(kSize, kSize, kSize);
  std::mt19937 random(7);
  // A history of moves as a player makes them with the keys: a cursor step, then Space.
  constexpr Qt::Key kSteps[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
  for (int move = 0; move < kMoves; ++move) {
    SendKey(game, kSteps[random() % std::size(kSteps)]);
    SendKey(game, Qt::Key_Space);
  }

  // Undo and redo alternate, so every step is a press of its own.
  const double undoUs = MedianMicroseconds(
      2001, [&](int run) { SendKey(game, run % 2 == 0 ? Qt::Key_U : Qt::Key_R); });
  std::printf("undo N=%d us=%.2f\n", kSize, undoUs);

  // Each restart is taken back before the next, so each has the played board to replace.
  std::vector<double> restartMs;
  std::vector<double> undoRestartMs;
  for (int run = 0; run < 11; ++run) {
    restartMs.push_back(MedianMicroseconds(1, [&](int) { SendKey(game, Qt::Key_F5); }) / 1000.0);
    undoRestartMs.push_back(MedianMicroseconds(1, [&](int) { SendKey(game, Qt::Key_U); }) / 1000.0);
  }
  std::sort(restartMs.begin(), restartMs.end());
  std::sort(undoRestartMs.begin(), undoRestartMs.end());
  std::printf("restart N=%d ms=%.2f\n", kSize, restartMs[5]);
  std::printf("undo-restart N=%d moves=%d ms=%.2f\n", kSize, kMoves, undoRestartMs[5]);

  // Back and forth across the box's middle, each step moving the hover, its colour and the marks.
  SendKey(game, Qt::Key_Right);
  const double cursorUs = MedianMicroseconds(
      2001, [&](int run) { SendKey(game, (run / 40) % 2 == 0 ? Qt::Key_Right : Qt::Key_Left); });
  std::printf("cursor N=%d us=%.2f\n", kSize, cursorUs);

  // A left click on the cube the pointer rests on, through the viewer's event path: the move, its
  // cubes and the solved test. Clicks in place alternate the cube's lamp.
  {
    cubeflip::TGLSceneViewer& viewer = *game.GLSceneViewer();
    const QPointF middle(viewer.width() / 2.0, viewer.height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, middle, viewer.mapToGlobal(middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &move);
    const double clickUs = MedianMicroseconds(2001, [&](int) {
      QMouseEvent press(QEvent::MouseButtonPress, middle, viewer.mapToGlobal(middle),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&viewer, &press);
    });
    std::printf("click N=%d hovered=%d us=%.2f\n", kSize, game.HoverCube() ? 1 : 0, clickUs);
  }
  std::fflush(stdout);
}
