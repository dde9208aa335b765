// Opening a random game from the menu: from the click on Random Game until the game window shows,
// on a 100 x 100 x 100 box. The first run also builds that size's solver, so it is told apart from
// the median of the later ones.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "desktop/umain.h"
#include "desktop/uMenu.h"

using namespace cubeflip;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 5;
constexpr int kSize = 100;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TfrmMenu menu;
  menu.show();
  const QString size = QString::number(kSize);
  menu.findChild<QLineEdit*>("edtX")->setText(size);
  menu.findChild<QLineEdit*>("EdtY")->setText(size);
  menu.findChild<QLineEdit*>("edtZ")->setText(size);
  auto* random = menu.findChild<QPushButton*>("btnRandomGame");

  std::vector<double> times;
  Clock::time_point clicked;
  bool running = false;  // a click is out and its game window not yet seen
  bool clickQueued = false;

  // The game window runs modally, and the click may return before it even shows (the board is
  // dealt on a worker), so the window is watched for from the event loop. The click is made from
  // a timer of its own: a timer's slot is not called again while it is still running.
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (running) {
      if (!menu.GameForm || !menu.GameForm->isVisible()) return;
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - clicked).count());
      running = false;
      menu.GameForm->close();
      return;
    }
    // Wait until the last game is freed and the menu back before the next click.
    if (clickQueued || menu.GameForm || !menu.isVisible() || !menu.isEnabled()) return;
    if (static_cast<int>(times.size()) == kRuns) {
      poll.stop();
      app.quit();
      return;
    }
    clickQueued = true;
    QTimer::singleShot(0, &menu, [&] {
      clickQueued = false;
      running = true;
      clicked = Clock::now();
      random->click();
    });
  });
  poll.start();
  app.exec();

  std::vector<double> later(times.begin() + 1, times.end());
  std::sort(later.begin(), later.end());
  std::printf("random-open N=%d first_ms=%.1f median_ms=%.1f\n", kSize, times.front(),
              later[later.size() / 2]);
  return 0;
}
