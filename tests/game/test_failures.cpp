// Failures while the window follows a command: the board and its history stay as they were, the
// card says why in one line, and the picture shows the board again, even when following the
// failure itself fails. An exception that reached Qt's event loop would end the program.
#include <QtTest>

#include "support/failingplatform.h"
#include "support/shown_game.h"

using namespace cubeflip;
using testsupport::ShownGame;

namespace {

// Every cube shows its lamp: lit cells drawn, unlit ones hidden.
bool LatticeShowsBoard(TfrmGame& game) {
  bool same = true;
  ForEachCell(game.Cells.Size(), [&](CellIndex cell) {
    const std::optional<TGLCube> cube = game.FindCube(cell.i, cell.j, cell.k);
    same = same && cube && cube->Visible() == game.Cells.IsLit(cell);
  });
  return same;
}

QStringList CardLinesStartingWith(const TfrmGame& game, const QString& start) {
  QStringList found;
  for (const std::string& line : game.StatusCard().Lines()) {
    const QString text = QString::fromStdString(line);
    if (text.startsWith(start)) found << text;
  }
  return found;
}

}  // namespace

class FailuresTest : public QObject {
  Q_OBJECT

 private slots:
  // `throws` counts the drawings that fail in a row: the command's own, which the core takes back;
  // then the rollback's; then the failure's own, after which the next tick draws everything.
  void aFailureWhileDrawingLeavesTheGameAsItWasWithOneLine_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("throws");
    for (const char* input : {"press", "undo", "tick"}) {
      for (int throws = 1; throws <= 3; ++throws) {
        // Named through QString: GCC 12 warns falsely (-Wformat-overflow) on "%s" of `input`.
        const QString name = QString("%1, %2 throws").arg(input).arg(throws);
        QTest::newRow(qPrintable(name)) << QString(input) << throws;
      }
    }
  }
  void aFailureWhileDrawingLeavesTheGameAsItWasWithOneLine() {
    QFETCH(QString, input);
    QFETCH(int, throws);
    ShownGame shown({3, 3, 3});
    TfrmGame& game = shown.game;
    // Two moves, the cursor shown at the second.
    shown.Key(Qt::Key_Right);
    shown.Key(Qt::Key_Space);
    shown.Key(Qt::Key_Right);
    shown.Key(Qt::Key_Space);
    const std::vector<std::uint8_t> board = game.Cells.Board();
    const std::int64_t moves = game.Session().MoveCount();
    QCOMPARE(moves, std::int64_t{2});

    GamePlatform& window = game.Driver().Platform();
    testsupport::FailingPlatform failing(window);
    failing.drawsToFail = throws;
    game.Driver().UsePlatform(failing);
    if (input == "press") shown.Key(Qt::Key_Space);
    if (input == "undo") shown.Key(Qt::Key_U);
    if (input == "tick") shown.Tick(0.02);
    QCOMPARE(failing.drawsToFail, 0);
    game.Driver().UsePlatform(window);
    if (throws == 3) shown.Tick(0.02);

    QCOMPARE(game.Cells.Board(), board);
    QCOMPARE(game.Session().MoveCount(), moves);
    QVERIFY(!game.Session().CanRedo());
    QVERIFY(LatticeShowsBoard(game));
    QVERIFY(game.StatusCard().isVisible());
    QCOMPARE(CardLinesStartingWith(game, "Not done"), QStringList{"Not done: the view broke"});
    // The history is whole: both moves undo to the lit box.
    shown.Key(Qt::Key_U);
    shown.Key(Qt::Key_U);
    QCOMPARE(game.Cells.LitCount(), 27);
    QVERIFY(LatticeShowsBoard(game));
  }
};

QTEST_MAIN(FailuresTest)
#include "test_failures.moc"
