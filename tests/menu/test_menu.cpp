// The menu window: its title screen, starting games in a modal game window and refusing bad sizes.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "desktop/apptitle.h"
#include "desktop/umain.h"
#include "desktop/uMenu.h"
#include "support/modalbox.h"
#include "support/shown_menu.h"
#include "support/sizetexttable.h"

using cubeflip::GridSize;
using cubeflip::TfrmGame;
using cubeflip::TfrmMenu;

namespace {

// What the test saw while a game window was up.
struct SeenGame {
  bool shown = false;
  QPointer<TfrmGame> window;
  bool isGameForm = false;
  bool menuVisible = true;
  GridSize size;
  std::int64_t litCount = 0;
  std::string firstLevelResult;  // the level picker's result on the ladder's first level
};

// Runs `action`, which is expected to play a game; when the modal game window appears, records it
// and closes it as its close box would. A random game's board is dealt first, on another thread:
// waits for that game to be over as well. `during` acts on the game before it is read and closed.
SeenGame PlayGame(const TfrmMenu& menu, const std::function<void()>& action,
                  const std::function<void(TfrmGame&)>& during = {}) {
  auto seen = std::make_shared<SeenGame>();
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [seen, &menu, &during] {
    auto* game = qobject_cast<TfrmGame*>(QApplication::activeModalWidget());
    if (!game || !game->isVisible()) return;
    if (during) during(*game);
    seen->shown = true;
    seen->window = game;
    seen->isGameForm = game == menu.GameForm;
    seen->menuVisible = menu.isVisible();
    seen->size = game->Cells.Size();
    seen->litCount = game->Cells.LitCount();
    seen->firstLevelResult = game->Core().Picker().front().result;
    game->close();
  });
  poll.start();
  action();
  if (!QTest::qWaitFor([&menu] { return menu.GameForm == nullptr; }, 20000)) seen->shown = false;
  poll.stop();
  return *seen;
}

// A large box's set-up stands in small: slices of 50 cells from 1000 cells on, so a 12 x 12 x 12
// box takes about a hundred slices.
constexpr cubeflip::GameSetup::Pace kSlowPace{.slicedFromCells = 1000, .cellsPerSlice = 50};

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

}  // namespace

class MenuTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TfrmMenu> menu_;

  template <typename T>
  T* Part(const char* name) const {
    return testsupport::MenuPart<T>(*menu_, name);
  }
  void SetSizes(const QString& x, const QString& y, const QString& z) {
    testsupport::SetMenuSizes(*menu_, x, y, z);
  }
  // Runs QApplication::exec until the program ends by itself (true) or a guard ends it (false).
  static bool RunProgramLoop() {
    bool endedByItself = true;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&] {
      endedByItself = false;
      QCoreApplication::quit();
    });
    guard.start(10000);
    QApplication::exec();
    return endedByItself;
  }
  QStringList Sizes() const {
    return {Part<QLineEdit>("edtX")->text(), Part<QLineEdit>("EdtY")->text(),
            Part<QLineEdit>("edtZ")->text()};
  }

 private slots:
  void init() {
    menu_ = testsupport::ShowMenu();
    QVERIFY(menu_);
  }
  void cleanup() { menu_.reset(); }

  void windowIsAFixedWhiteTitleScreen() {
    QCOMPARE(menu_->windowTitle(), QString("Cubeflip 3D"));
    QCOMPARE(menu_->size(), QSize(632, 289));
    QCOMPARE(menu_->minimumSize(), menu_->maximumSize());
    const Qt::WindowFlags flags = menu_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(menu_->grab().toImage().pixelColor(631, 288), QColor(Qt::white));
    const QRect screen = menu_->screen()->availableGeometry();
    QVERIFY(qAbs(menu_->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(menu_->geometry().center().y() - screen.center().y()) <= 1);
  }

  void bannerShowsUncutFromTheTopLeftOverWhite() {
    auto* heading = Part<QLabel>("imgHeading");
    QCOMPARE(heading->geometry(), QRect(0, 0, 632, 156));
    QCOMPARE(heading->pixmap().size(), QSize(640, 146));
    const QImage shown = menu_->grab().toImage();
    const QImage banner = heading->pixmap().toImage();
    // Whole rows above the labels drawn over the banner: no shift, no scaling.
    for (const int y : {10, 45, 80, 110}) {
      for (int x = 0; x < 632; ++x) {
        if (shown.pixelColor(x, y) != banner.pixelColor(x, y))
          QFAIL(qPrintable(QString("pixel %1,%2 differs from the banner's").arg(x).arg(y)));
      }
    }
    for (int x = 0; x < 632; x += 37) QCOMPARE(shown.pixelColor(x, 150), QColor(Qt::white));
  }

  void componentsSitAndReadAsOnTheTitleScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("fontOnScreen");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QColor>("colour");
    const auto row = [](const char* name, QRect geometry, const char* text, const char* family,
                        const char* fontOnScreen, int pixelSize, QColor colour = QColor()) {
      QTest::newRow(name) << QString(name) << geometry << QString(text) << QString(family)
                          << QString(fontOnScreen) << pixelSize << colour;
    };
    row("lblPrototype", {510, 120, 112, 27}, "PROTOTYPE", "Comic Sans MS", "Comic Neue", 19,
        Qt::red);
    row("lblX", {123, 167, 121, 20}, "X", "MS Sans Serif", "", 16);
    row("lblY", {255, 167, 121, 20}, "Y", "MS Sans Serif", "", 16);
    row("lblZ", {388, 167, 121, 20}, "Z", "MS Sans Serif", "", 16);
    row("btnNewGame", {65, 230, 161, 46}, "New Game", "Arial", "Liberation Sans", 16);
    row("btnRandomGame", {235, 230, 161, 46}, "Random Game", "Arial", "Liberation Sans", 16);
    row("btnQuit", {406, 230, 161, 46}, "Quit", "Arial", "Liberation Sans", 16);
  }
  void componentsSitAndReadAsOnTheTitleScreen() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QString, fontOnScreen);
    QFETCH(int, pixelSize);
    QFETCH(QColor, colour);
    auto* part = Part<QWidget>(qPrintable(name));
    QCOMPARE(part->geometry(), geometry);
    QCOMPARE(part->property("text").toString(), text);
    QCOMPARE(part->font().family(), family);
    QCOMPARE(part->font().pixelSize(), pixelSize);
    QVERIFY(part->font().bold());
    if (!fontOnScreen.isEmpty()) QCOMPARE(QFontInfo(part->font()).family(), fontOnScreen);
    if (colour.isValid()) QCOMPARE(part->palette().color(part->foregroundRole()), colour);
  }

  void creditNamesTheContactAddressInFull() {
    auto* credit = Part<QLabel>("lblAuthor");
    QCOMPARE(credit->pos(), QPoint(152, 118));
    QCOMPARE(credit->height(), 13);
    QVERIFY(credit->text().endsWith("cubeflip3d@example.org"));
    QVERIFY(credit->width() >= credit->fontMetrics().horizontalAdvance(credit->text()));
    QCOMPARE(credit->font().pixelSize(), 11);
    QCOMPARE(credit->palette().color(credit->foregroundRole()), QColor(192, 192, 192));
    QVERIFY(credit->font().bold());
  }

  void sizeFieldsStartAtThreeUnderTheirLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("edtX") << "edtX" << QRect(123, 190, 121, 21);
    QTest::newRow("EdtY") << "EdtY" << QRect(255, 190, 121, 21);
    QTest::newRow("edtZ") << "edtZ" << QRect(388, 190, 121, 21);
  }
  void sizeFieldsStartAtThreeUnderTheirLabels() {
    QFETCH(QString, field);
    QFETCH(QRect, geometry);
    auto* edit = Part<QLineEdit>(qPrintable(field));
    QCOMPARE(edit->geometry(), geometry);
    QCOMPARE(edit->text(), QString("3"));
    QCOMPARE(edit->validator(), nullptr);
    QCOMPARE(edit->maxLength(), 32767);  // QLineEdit's own ceiling: no limit of the menu's
  }

  void focusStartsOnNewGameAndTabsThroughButtonsThenFields() {
    const QStringList order = {"btnNewGame", "btnQuit", "btnRandomGame", "edtX", "EdtY", "edtZ"};
    QCOMPARE(menu_->focusWidget(), Part<QWidget>("btnNewGame"));
    QWidget* at = Part<QWidget>("btnNewGame");
    for (const QString& next : order.mid(1) + order.mid(0, 1)) {
      at = at->nextInFocusChain();
      // Tab passes over what is hidden, as the set-up's progress bar and Cancel are until needed.
      while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible()) at = at->nextInFocusChain();
      QCOMPARE(at->objectName(), next);
    }
  }

  void newGameHidesTheMenuWhileTheGameRunsThenShowsItWhereItWas() {
    SetSizes("2", "3", "4");
    const QPoint placed = menu_->pos();
    const SeenGame seen = PlayGame(*menu_, [&] { Part<QPushButton>("btnNewGame")->click(); });
    QVERIFY(seen.shown);
    QVERIFY(seen.isGameForm);
    QVERIFY(!seen.menuVisible);
    QCOMPARE(seen.size, (GridSize{2, 3, 4}));
    QCOMPARE(seen.litCount, 24);
    QVERIFY(seen.window.isNull());
    QCOMPARE(menu_->GameForm, nullptr);
    QVERIFY(menu_->isVisible());
    QCOMPARE(menu_->pos(), placed);
    QCOMPARE(Sizes(), (QStringList{"2", "3", "4"}));
  }

  // The level picker's results are the program run's: a solve noted in one game's record shows in
  // the picker of the next game started from the menu, though the first game's window is gone.
  void levelResultsCarryOverToTheNextGame() {
    const cubeflip::LadderPlace first = cubeflip::LadderSteps().front().place;
    const SeenGame solved = PlayGame(
        *menu_, [&] { Part<QPushButton>("btnNewGame")->click(); },
        [&](TfrmGame& game) { game.Core().SharedLevelRecord()->NoteSolve(first, 3); });
    QVERIFY(solved.shown);
    QVERIFY(!solved.firstLevelResult.empty());
    const SeenGame next = PlayGame(*menu_, [&] { Part<QPushButton>("btnNewGame")->click(); });
    QVERIFY(next.shown);
    QCOMPARE(next.firstLevelResult, solved.firstLevelResult);
  }

  // A box set up in slices shows its progress in place of the menu's buttons; a small one is set
  // up at once, and the bar never shows.
  void progressShowsOnlyWhileABoxIsSetUpInSlices_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("slowPace");
    QTest::newRow("small box, at once") << "3" << false;
    QTest::newRow("large box, in slices") << "12" << true;
  }
  void progressShowsOnlyWhileABoxIsSetUpInSlices() {
    QFETCH(QString, side);
    QFETCH(bool, slowPace);
    SetSizes(side, side, side);
    auto* bar = Part<QProgressBar>("barSetUp");
    ShowCounter barShows(bar);
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, [&](int value) { values.append(value); });
    bool buttonsHidden = true;
    bool cancelShown = true;
    bool fieldsLocked = true;
    int slices = 0;
    if (slowPace) {
      menu_->SetSetUpForTests(kSlowPace, [&] {
        ++slices;
        buttonsHidden = buttonsHidden && !Part<QWidget>("btnNewGame")->isVisible() &&
                        !Part<QWidget>("btnRandomGame")->isVisible() &&
                        !Part<QWidget>("btnQuit")->isVisible();
        cancelShown = cancelShown && Part<QWidget>("btnCancel")->isVisible();
        fieldsLocked = fieldsLocked && !Part<QWidget>("edtX")->isEnabled();
      });
    }
    const SeenGame seen = PlayGame(*menu_, [&] { Part<QPushButton>("btnNewGame")->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.litCount, side.toLongLong() * side.toLongLong() * side.toLongLong());
    QCOMPARE(barShows.shown, slowPace ? 1 : 0);
    if (slowPace) {
      QVERIFY2(slices > 50, qPrintable(QString::number(slices)));
      QVERIFY(buttonsHidden);
      QVERIFY(cancelShown);
      QVERIFY(fieldsLocked);
      // Climbing by the slice: many steps, each up.
      QVERIFY(values.size() > 50);
      QVERIFY(std::is_sorted(values.begin(), values.end()));
      QCOMPARE(values.back(), bar->maximum());
    } else {
      QVERIFY(values.isEmpty());
    }
    QVERIFY(!bar->isVisible());
    QVERIFY(!Part<QWidget>("btnCancel")->isVisible());
    QVERIFY(Part<QWidget>("btnNewGame")->isVisible());
  }

  void cancelDuringASetUpLeavesTheMenuAsItWas() {
    SetSizes("12", "12", "12");
    auto* cancel = Part<QPushButton>("btnCancel");
    int slices = 0;
    menu_->SetSetUpForTests(kSlowPace, [&] {
      // As a player's click, between two slices.
      if (++slices == 5) QTimer::singleShot(0, cancel, &QPushButton::click);
    });
    QWidget* focused = menu_->focusWidget();
    const QPoint placed = menu_->pos();
    Part<QPushButton>("btnNewGame")->click();
    QVERIFY(menu_->GameForm);
    QTRY_COMPARE(menu_->GameForm, nullptr);
    QVERIFY2(slices < 10, qPrintable(QString::number(slices)));
    QVERIFY(menu_->findChildren<TfrmGame*>().isEmpty());
    QVERIFY(menu_->isVisible());
    QCOMPARE(menu_->pos(), placed);
    QCOMPARE(Sizes(), (QStringList{"12", "12", "12"}));
    for (const char* name : {"edtX", "EdtY", "edtZ"}) QVERIFY(Part<QWidget>(name)->isEnabled());
    for (const char* name : {"btnNewGame", "btnRandomGame", "btnQuit"}) {
      QVERIFY(Part<QWidget>(name)->isVisible());
    }
    QVERIFY(!Part<QWidget>("barSetUp")->isVisible());
    QVERIFY(!cancel->isVisible());
    QCOMPARE(menu_->focusWidget(), focused);
    // And the menu starts the next game as ever.
    menu_->SetSetUpForTests(kSlowPace, {});
    const SeenGame seen = PlayGame(*menu_, [&] { Part<QPushButton>("btnNewGame")->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.litCount, 12 * 12 * 12);
  }

  // The set-up's time is not play: the clock starts when the game shows. Each slice here takes a
  // hundred seconds of the game's clock, the last one included.
  void clockReadsZeroWhenTheGameFirstShowsAfterASlowSetUp() {
    SetSizes("12", "12", "12");
    double now = 0.0;
    bool clockGiven = false;
    menu_->SetSetUpForTests(kSlowPace, [&] {
      if (!clockGiven) menu_->GameForm->GLCadencer.SetClock([&now] { return now; });
      clockGiven = true;
      now += 100.0;
    });
    double secondsShown = -1.0;
    QTimer poll;
    poll.setInterval(20);
    int pollsShown = 0;
    connect(&poll, &QTimer::timeout, [&] {
      TfrmGame* game = menu_->GameForm;
      if (!game || !game->isVisible()) return;
      // A few of the cadencer's ticks go by before it is read.
      if (++pollsShown < 5) return;
      secondsShown = game->Core().Status().seconds;
      game->close();
    });
    poll.start();
    Part<QPushButton>("btnNewGame")->click();
    QVERIFY(QTest::qWaitFor([&] { return menu_->GameForm == nullptr; }, 20000));
    QVERIFY(clockGiven);
    QCOMPARE(secondsShown, 0.0);
  }

  void enterOnTheFocusedButtonStartsAGame() {
    const SeenGame seen =
        PlayGame(*menu_, [&] { QTest::keyClick(menu_->focusWidget(), Qt::Key_Return); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.size, (GridSize{3, 3, 3}));
  }

  void randomGameLightsOnlySomeCells() {
    SetSizes("5", "5", "5");
    const SeenGame seen = PlayGame(*menu_, [&] { Part<QPushButton>("btnRandomGame")->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.size, (GridSize{5, 5, 5}));
    QVERIFY(seen.litCount > 0);
    QVERIFY(seen.litCount < 125);
    QVERIFY(menu_->isVisible());
  }

  // The deal of a large box takes a while: the menu waits disabled, so clicks and keys meant for
  // it start no second game, and nothing reaches the board before its window shows it.
  void inputDuringARandomDealStartsNothingAndLeavesTheBoardAlone() {
    SetSizes("90", "90", "90");
    int windowsShown = 0;
    std::int64_t movesWhenShown = -1;
    bool solvedWhenShown = true;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      auto* game = qobject_cast<TfrmGame*>(QApplication::activeModalWidget());
      if (!game || !game->isVisible() || game->property("seen").toBool()) return;
      game->setProperty("seen", true);
      ++windowsShown;
      movesWhenShown = game->Session().MoveCount();
      solvedWhenShown = game->IsSolved();
      game->close();
    });
    poll.start();
    Part<QPushButton>("btnRandomGame")->click();
    QVERIFY(menu_->GameForm != nullptr);
    QVERIFY(!menu_->isEnabled());
    QTest::mouseClick(Part<QPushButton>("btnNewGame"), Qt::LeftButton);
    menu_->btnNewGameClick();
    QTest::keyClick(menu_.get(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(menu_->GameForm, nullptr, 60000);
    poll.stop();
    QCOMPARE(windowsShown, 1);
    QCOMPARE(movesWhenShown, std::int64_t{0});
    QVERIFY(!solvedWhenShown);
    QVERIFY(menu_->isEnabled());
    QVERIFY(menu_->isVisible());
  }

  // The largest cube the solver covers: its par is worked out on the worker from the moment the
  // window shows, and closing the window must not wait for that.
  void closingAGameWhileItsBoardIsSolvedReturnsToTheMenuAtOnce() {
    SetSizes("100", "100", "100");
    std::chrono::steady_clock::time_point closed;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
      auto* game = qobject_cast<TfrmGame*>(QApplication::activeModalWidget());
      if (!game || !game->isVisible() || closed != std::chrono::steady_clock::time_point{}) return;
      closed = std::chrono::steady_clock::now();
      game->close();
    });
    poll.start();
    Part<QPushButton>("btnNewGame")->click();
    const auto back = std::chrono::steady_clock::now() - closed;
    poll.stop();
    QVERIFY(menu_->isVisible());
    QCOMPARE(menu_->GameForm, nullptr);
    QVERIFY2(back < std::chrono::seconds(5),
             qPrintable(QString("%1 ms").arg(
                 std::chrono::duration_cast<std::chrono::milliseconds>(back).count())));
  }

  void closingTheMenuDuringARandomDealAbandonsIt() {
    SetSizes("90", "90", "90");
    Part<QPushButton>("btnRandomGame")->click();
    QVERIFY(menu_->GameForm != nullptr);
    menu_->close();
    QCOMPARE(menu_->GameForm, nullptr);
    QTest::qWait(100);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(menu_->findChildren<TfrmGame*>().isEmpty());
  }

  void secondGameIsAFreshWindowOnTheNewSizes() {
    const SeenGame first = PlayGame(*menu_, [&] { Part<QPushButton>("btnRandomGame")->click(); });
    QVERIFY(first.shown);
    QVERIFY(first.window.isNull());
    SetSizes("1", "2", "1");
    const SeenGame second = PlayGame(*menu_, [&] { Part<QPushButton>("btnNewGame")->click(); });
    QVERIFY(second.shown);
    QCOMPARE(second.size, (GridSize{1, 2, 1}));
    QCOMPARE(second.litCount, 2);
    QVERIFY(second.window.isNull());
    QVERIFY(menu_->findChildren<TfrmGame*>().isEmpty());
  }

  // Every refusal of the table the browser menu's test reads as well.
  void badSizesAreRefusedInABoxAndTheMenuStays_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("message");
    for (const testsupport::SizeTextRow& row : testsupport::SizeTextTable()) {
      if (row.shown.isEmpty()) continue;
      QTest::newRow(row.name) << QString::fromUtf8(row.texts[0]) << QString::fromUtf8(row.texts[1])
                              << QString::fromUtf8(row.texts[2]) << QString::fromUtf8(row.shown);
    }
  }
  void badSizesAreRefusedInABoxAndTheMenuStays() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, z);
    QFETCH(QString, message);
    SetSizes(x, y, z);
    bool menuShownUnderBox = false;
    bool gameFormDuringBox = true;
    QTimer peek;
    peek.setInterval(5);
    connect(&peek, &QTimer::timeout, [&] {
      if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
      menuShownUnderBox = menu_->isVisible();
      gameFormDuringBox = menu_->GameForm != nullptr;
    });
    peek.start();
    const testsupport::SeenBox box =
        testsupport::WatchForMessageBox([&] { Part<QPushButton>("btnNewGame")->click(); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, cubeflip::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(menuShownUnderBox);
    QVERIFY(!gameFormDuringBox);
    QVERIFY(menu_->isVisible());
    QCOMPARE(menu_->GameForm, nullptr);
    QVERIFY(menu_->findChildren<TfrmGame*>().isEmpty());
    QCOMPARE(Sizes(), (QStringList{x, y, z}));
  }

  void menuWorksAfterARefusedStart() {
    SetSizes("3", "zz", "3");
    QVERIFY(testsupport::WatchForMessageBox([&] {
              Part<QPushButton>("btnRandomGame")->click();
            }).shown);
    SetSizes("3", "2", "3");
    const SeenGame seen = PlayGame(*menu_, [&] { Part<QPushButton>("btnRandomGame")->click(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.size, (GridSize{3, 2, 3}));
  }

  // Whether closing a window ends the program is only decided while QApplication::exec runs, so
  // these run the program's loop.
  void closingTheGameLeavesTheProgramRunning() {
    bool menuBackWhileRunning = false;
    QTimer::singleShot(0, menu_.get(), [&] {
      PlayGame(*menu_, [&] { Part<QPushButton>("btnNewGame")->click(); });
      QTimer::singleShot(0, menu_.get(), [&] {
        menuBackWhileRunning = menu_->isVisible();
        menu_->close();
      });
    });
    QVERIFY(RunProgramLoop());
    QVERIFY(menuBackWhileRunning);
  }

  void quitEndsTheProgram() {
    QTimer::singleShot(0, menu_.get(), [&] { Part<QPushButton>("btnQuit")->click(); });
    QVERIFY(RunProgramLoop());
    QVERIFY(!menu_->isVisible());
  }
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
