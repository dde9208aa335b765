// Many games started from the menu and closed again, including failed starts, and the awkward ways
// of ending one: nothing may leak, pile up, crash or stay on screen.
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <string>

#include "desktop/scene/sceneviewer.h"
#include "desktop/umain.h"
#include "desktop/uMenu.h"
#include "support/mouse.h"
#include "support/shown_menu.h"
#include "support/viewgeometry.h"

using cubeflip::TfrmGame;
using cubeflip::TfrmMenu;

namespace {

constexpr int kGames = 200;

struct Start {
  const char* x;
  const char* y;
  const char* z;
  bool random;
};

// New and random games of several sizes, and starts that fail on their texts or sizes.
constexpr Start kStarts[] = {
    {"3", "3", "3", false},    {"1", "1", "1", true},
    {"0", "3", "3", false},    {"2", "5", "7", true},
    {"x", "3", "3", false},    {"3", "-1", "3", true},
    {"10", "10", "10", false}, {"100000", "100000", "100000", false},
    {"4", "4", "0", true},     {"", "3", "3", true},
};

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  std::string unit;
  while (status >> key) {
    if (key == "VmRSS:" && status >> value >> unit) return value;
    std::getline(status, key);
  }
  return 0;
}

QList<QWidget*> VisibleWindows() {
  QList<QWidget*> visible;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) visible.append(window);
  return visible;
}

// Polls for whatever modal window the menu opens and hands it to `handle`. A timer's handler is
// not re-entered while it runs, so anything that may open another modal window (a click that wins)
// must be queued by `handle`, not done inside it.
class ModalWatcher {
 public:
  explicit ModalWatcher(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        handle_(modal);
    });
    poll_.start(10);
  }

 private:
  std::function<void(QWidget*)> handle_;
  QTimer poll_;
};

// Hovers the pointer over `at` in the game's view and clicks there, through the viewer's events.
void HoverAndClick(TfrmGame* game, QPoint at) {
  testsupport::SendMouse(game->GLSceneViewer(), QEvent::MouseMove, at);
  testsupport::SendMouse(game->GLSceneViewer(), QEvent::MouseButtonPress, at, Qt::LeftButton,
                         Qt::LeftButton);
}

}  // namespace

class LifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    menu_ = testsupport::ShowMenu();
    QVERIFY(menu_);
  }
  void cleanup() { menu_.reset(); }

  // Each game gets a little play (a hover and a click over its middle) before its window closes.
  void twoHundredGamesLeaveNothingBehind() {
    int gamesShown = 0;
    int errorsShown = 0;
    ModalWatcher watcher([&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (box->icon() == QMessageBox::Critical) ++errorsShown;
        box->done(QMessageBox::Ok);
      } else if (auto* game = qobject_cast<TfrmGame*>(modal);
                 game && !game->property("played").toBool()) {
        ++gamesShown;
        game->setProperty("played", true);
        QTimer::singleShot(0, game, [game] {
          HoverAndClick(game, {testsupport::kViewWidth / 2, testsupport::kViewHeight / 2});
          game->close();
        });
      }
    });
    long afterWarmUp = 0;
    for (int game = 0; game < kGames; ++game) {
      const Start& start = kStarts[game % std::size(kStarts)];
      testsupport::SetMenuSizes(*menu_, start.x, start.y, start.z);
      Button(start.random ? "btnRandomGame" : "btnNewGame")->click();
      QTRY_COMPARE_WITH_TIMEOUT(menu_->GameForm, nullptr, 20000);  // a random board is dealt first
      QVERIFY(menu_->isVisible());
      QCOMPARE(menu_->findChildren<TfrmGame*>().size(), 0);
      if (game == 2 * static_cast<int>(std::size(kStarts)) - 1) afterWarmUp = ResidentKilobytes();
    }
    QCOMPARE(gamesShown, kGames * 6 / 10);
    QCOMPARE(errorsShown, kGames * 4 / 10);
    const long growth = ResidentKilobytes() - afterWarmUp;
    std::printf("resident memory grew by %ld kB over %d games\n", growth, kGames);
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer holds freed memory in quarantine on purpose
    QVERIFY2(growth < 8 * 1024, qPrintable(QString("%1 kB").arg(growth)));
#endif
  }

  // The win message is modal over the game; ending the game under it must not strand either.
  void closingTheGameUnderItsWinMessage() {
    testsupport::SetMenuSizes(*menu_, "1", "1", "1");
    QPointer<TfrmGame> seenGame;
    ModalWatcher watcher([&](QWidget* modal) {
      if (auto* game = qobject_cast<TfrmGame*>(modal); game && !seenGame) {
        seenGame = game;
        const QPoint cube = testsupport::ProjectToPixel(game->GLCamera.AbsolutePosition(),
                                                        game->gldcCamera.AbsolutePosition(),
                                                        testsupport::FrontFaceCentre(0, 0, 0));
        QTimer::singleShot(0, game, [game, cube] {
          HoverAndClick(game, cube);  // wins: the message opens over the game
        });
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (seenGame) seenGame->close();
        box->done(QMessageBox::Ok);
      }
    });
    Button("btnNewGame")->click();
    QVERIFY(seenGame.isNull());
    QCOMPARE(VisibleWindows(), QList<QWidget*>{menu_.get()});
  }

  // Closing the menu ends the program, even while a game is up: the game goes too and the menu
  // does not come back.
  void closingTheMenuDuringAGameEndsBoth() {
    QPointer<TfrmGame> seenGame;
    ModalWatcher watcher([&](QWidget* modal) {
      if (auto* game = qobject_cast<TfrmGame*>(modal); game && !seenGame) {
        seenGame = game;
        menu_->close();
      }
    });
    Button("btnNewGame")->click();
    QVERIFY(seenGame.isNull());
    QCOMPARE(VisibleWindows(), QList<QWidget*>{});
  }

 private:
  QPushButton* Button(const char* name) {
    return testsupport::MenuPart<QPushButton>(*menu_, name);
  }

  std::unique_ptr<TfrmMenu> menu_;
};

QTEST_MAIN(LifecycleTest)
#include "test_lifecycle.moc"
