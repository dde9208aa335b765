// A large box's new game from the menu: from the click on New Game until the game window's first
// frame is on screen, and the longest time the interface thread went without handling an event
// while the box was set up, until the game window showed (a timer due every millisecond, and how
// late it came at worst).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "desktop/scene/sceneviewer.h"
#include "desktop/uMenu.h"
#include "desktop/umain.h"

using namespace cubeflip;
using Clock = std::chrono::steady_clock;

namespace {

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  for (int n : {200, 400}) {
    TfrmMenu menu;
    menu.show();
    const QString size = QString::number(n);
    for (const char* field : {"edtX", "EdtY", "edtZ"}) {
      menu.findChild<QLineEdit*>(field)->setText(size);
    }

    Clock::time_point clicked;
    Clock::time_point lastEvent;
    double longestWait = 0.0;
    double firstFrame = 0.0;
    bool framed = false;
    QTimer beat;
    beat.setInterval(1);
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      TfrmGame* game = menu.GameForm;
      if (framed) {
        // The game is closed and freed: the menu is back for the next box.
        if (!game) app.quit();
        return;
      }
      // The set-up runs until the game window shows; its first frame is drawn after.
      if (!game || !game->isVisible())
        longestWait = std::max(longestWait, Milliseconds(now - lastEvent));
      lastEvent = now;
      if (!game || !game->isVisible() || game->property("watched").toBool()) return;
      game->setProperty("watched", true);
      QObject::connect(game->GLSceneViewer(), &TGLSceneViewer::frameSwapped, game, [&, game] {
        if (framed) return;
        framed = true;
        firstFrame = Milliseconds(Clock::now() - clicked);
        QTimer::singleShot(0, game, &QWidget::close);
      });
    });
    // The click comes from the event loop, as a player's does.
    QTimer::singleShot(0, &menu, [&] {
      clicked = lastEvent = Clock::now();
      beat.start();
      menu.findChild<QPushButton*>("btnNewGame")->click();
    });
    app.exec();
    std::printf("setup N=%d first_frame_ms=%.1f max_wait_ms=%.1f\n", n, firstFrame, longestWait);
    std::fflush(stdout);
  }
  return 0;
}
