// Closing a game while its board is being solved: from the game window's close until the menu is
// back on screen. The game is the largest cube the solver covers, 100 x 100 x 100, whose par is
// worked out on the worker as soon as the window shows; the close must not wait for it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "desktop/umain.h"
#include "desktop/uMenu.h"

using namespace cubeflip;
using Clock = std::chrono::steady_clock;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TfrmMenu menu;
  menu.show();
  menu.findChild<QLineEdit*>("edtX")->setText("100");
  menu.findChild<QLineEdit*>("EdtY")->setText("100");
  menu.findChild<QLineEdit*>("edtZ")->setText("100");

  Clock::time_point closed;
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* game = qobject_cast<TfrmGame*>(QApplication::activeModalWidget());
    if (!game || !game->isVisible() || game->property("closing").toBool()) return;
    game->setProperty("closing", true);
    // Let the window's first frames and the par's solve begin before closing.
    QTimer::singleShot(200, game, [&closed, game] {
      closed = Clock::now();
      game->close();
    });
  });
  poll.start();
  // The click returns once the game is over and the menu shows again.
  menu.findChild<QPushButton*>("btnNewGame")->click();
  const double milliseconds =
      std::chrono::duration<double, std::milli>(Clock::now() - closed).count();
  poll.stop();
  std::printf("close during_solve ms=%.1f box=100x100x100\n", milliseconds);
  return 0;
}
