// A game's history: presses taken back and made again, restarts, and the move count.
#include <QtTest>
#include <random>

#include "puzzle/playsession.h"
#include "support/grids.h"
#include "support/seed.h"

using cubeflip::CellIndex;
using cubeflip::GridSize;
using cubeflip::PlaySession;
using cubeflip::PuzzleGrid;
using testsupport::kPlentyOfMemory;
using testsupport::MakeGrid;
using testsupport::Snapshot;

namespace {

// Drives PlaySession through presses, undos, redos and restarts, and checks the board, the move
// count and what can still be undone or redone. Short scripts of steps are run by Play, and the
// board they should give is built separately by BoardAfter on a plain PuzzleGrid, so the history
// code is not checked against itself. A random walk then covers long histories on several boxes.
// The remaining tests cover a board handed in with Begin and the cells a restart reports.
constexpr GridSize kBox{3, 3, 3};

// A session on an unlit 3 x 3 x 3 box.
void BeginUnlit(PlaySession& session) {
  session.SetGridSize(kBox, kPlentyOfMemory);
}

// Reads exactly three characters, one digit per coordinate, so cells with a coordinate above 9
// cannot be written. No range check is made: "300" gives (3, 0, 0), just outside the box.
CellIndex CellFromDigits(const QString& digits) {
  return {digits[0].digitValue(), digits[1].digitValue(), digits[2].digitValue()};
}

// Steps written as "P012" (press cell (0, 1, 2)), "U" (undo), "R" (redo), "S" (restart); returns
// what the last step reported.
bool Play(PlaySession& session, const QString& steps) {
  // Overwritten by each step, so an earlier step's result is lost; a script with no steps returns
  // false.
  bool changed = false;
  for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
    if (step[0] == 'P') {
      session.Press(CellFromDigits(step.mid(1)));
      // A press counts as a change here whatever the session did with it, which is why the row
      // that presses outside the box expects true.
      changed = true;
    } else if (step == "U") {
      changed = session.Undo();
    } else if (step == "R") {
      changed = session.Redo();
    } else if (step == "S") {
      changed = session.Restart();
    }
  }
  return changed;
}

// The board an unlit box shows after pressing each of `presses` once.
std::vector<bool> BoardAfter(const QString& presses) {
  PuzzleGrid grid = MakeGrid(kBox);
  // Without SkipEmptyParts an empty string would split into one empty part, and reading its digits
  // would run past its end.
  for (const QString& cell : presses.split(' ', Qt::SkipEmptyParts)) {
    grid.ToggleCell(CellFromDigits(cell));
  }
  return Snapshot(grid);
}

}  // namespace

// Each test starts a session of its own, so no history carries over from one test or table row to
// the next.
class PlaySessionTest : public QObject {
  Q_OBJECT

 private slots:
  void historyStepsGiveTheBoardCountAndAvailability_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("lastChanged");
    QTest::addColumn<QString>("board");  // the presses that make the expected board
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");
    QTest::addColumn<QString>("sinceRestart");  // the presses that lead from the start board
    QTest::newRow("press") << "P111" << true << "111" << 1 << true << false << "111";
    QTest::newRow("undo takes the press back") << "P111 U" << true << "" << 0 << false << true
                                               << "";
    QTest::newRow("redo makes it again") << "P111 U R" << true << "111" << 1 << true << false
                                         << "111";
    QTest::newRow("undo with nothing made") << "U" << false << "" << 0 << false << false << "";
    QTest::newRow("redo with nothing undone")
        << "P000 R" << false << "000" << 1 << true << false << "000";
    QTest::newRow("a press after an undo drops the redo")
        << "P000 P222 U P111" << true << "000 111" << 2 << true << false << "000 111";
    QTest::newRow("undo twice") << "P000 P111 U U" << true << "" << 0 << false << true << "";
    // The second press undoes the first on the board, but the count follows presses made, not
    // lamps changed.
    QTest::newRow("the same cell twice is two moves")
        << "P000 P000" << true << "" << 2 << true << false << "000 000";
    // The restart is a step of the history itself: the count drops to 0, yet undo stays available.
    QTest::newRow("restart brings back the start board and counts from it")
        << "P000 P111 S" << true << "" << 0 << true << false << "";
    QTest::newRow("a press after a restart is its first move")
        << "P000 P111 S P222" << true << "222" << 1 << true << false << "222";
    // One undo takes back the restart alone, so both presses and their count of 2 return at once,
    // and the restart can be redone.
    QTest::newRow("undo after a restart brings back the board and count before it")
        << "P000 P111 S U" << true << "000 111" << 2 << true << true << "000 111";
    QTest::newRow("and the history before it")
        << "P000 P111 S U U" << true << "000" << 1 << true << true << "000";
    QTest::newRow("restart redone") << "P000 S U R" << true << "" << 0 << true << false << "";
    QTest::newRow("moves after a restart undone back past it")
        << "P000 S P111 U U" << true << "000" << 1 << true << true << "000";
    // The first undo brings back (1, 1, 1) with count 1, the second takes that press back, and the
    // third undoes the first restart, leaving (0, 0, 0) with count 1.
    QTest::newRow("two restarts undone one by one")
        << "P000 S P111 S U U U" << true << "000" << 1 << true << true << "000";
    QTest::newRow("a restart on the start board is no step")
        << "S" << false << "" << 0 << false << false << "";
    // The two presses cancel, so the board already equals the start board. The restart then adds
    // no step and the count stays 2.
    QTest::newRow("nor on a board brought back to it")
        << "P000 P000 S" << false << "" << 2 << true << false << "000 000";
    QTest::newRow("a press outside the box is no move")
        << "P300" << true << "" << 0 << false << false << "";
  }
  void historyStepsGiveTheBoardCountAndAvailability() {
    QFETCH(QString, steps);
    QFETCH(bool, lastChanged);
    QFETCH(QString, board);
    QFETCH(int, moves);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    QFETCH(QString, sinceRestart);
    PlaySession session;
    BeginUnlit(session);
    // Play has to come first: the checks below read the state it leaves in the session.
    QCOMPARE(Play(session, steps), lastChanged);
    QCOMPARE(Snapshot(session.Grid()), BoardAfter(board));
    QCOMPARE(session.MoveCount(), moves);
    QCOMPARE(session.CanUndo(), canUndo);
    QCOMPARE(session.CanRedo(), canRedo);
    QStringList presses;
    // Writes the cells back in the digits of the table, in the order they were pressed, so a wrong
    // order fails as well as a wrong cell.
    for (const CellIndex& cell : session.PressesSinceRestart()) {
      presses << QString("%1%2%3").arg(cell.i).arg(cell.j).arg(cell.k);
    }
    QCOMPARE(presses.join(' '), sinceRestart);
  }

  // However the player wanders through the history, undoing everything returns to the start, and
  // redoing everything to the furthest board.
  void randomPlayUndoneReturnsToTheStartBoard() {
    const std::uint32_t seed = testsupport::Seed("randomPlayUndoneReturnsToTheStartBoard");
    std::mt19937 random(seed);
    for (GridSize size : {GridSize{1, 1, 1}, GridSize{3, 3, 3}, GridSize{2, 5, 7}}) {
      PlaySession session;
      session.SetGridSize(size, kPlentyOfMemory);
      PuzzleGrid drawn = MakeGrid(size);
      drawn.RandomizeGrid(random());
      // Begin makes the drawn board the start, so undoing and restarting lead back to a random
      // pattern rather than an unlit box.
      session.Begin(drawn.Board());
      const std::vector<bool> start = Snapshot(session.Grid());
      for (int step = 0; step < 300; ++step) {
        // Undo, redo and restart each come up once in eight and a press five times, so the history
        // tends to grow while still being cut and branched. An undo or redo with nothing left is
        // part of the walk.
        switch (random() % 8) {
          case 0:
            session.Undo();
            break;
          case 1:
            session.Redo();
            break;
          case 2:
            session.Restart();
            break;
          default:
            session.Press({static_cast<int>(random() % size.x), static_cast<int>(random() % size.y),
                           static_cast<int>(random() % size.z)});
        }
      }
      // The walk may stop with steps still undone. Going to the end of the history first makes
      // `furthest` the board that redoing everything must reach.
      while (session.Redo()) {
      }
      const std::vector<bool> furthest = Snapshot(session.Grid());
      const std::int64_t moves = session.MoveCount();
      // Undo returns false once nothing is left, which ends the loop; this goes back past restarts
      // too, as they are steps like the presses.
      while (session.Undo()) {
      }
      QCOMPARE(Snapshot(session.Grid()), start);
      QCOMPARE(session.MoveCount(), 0);
      while (session.Redo()) {
      }
      // Undoing must keep the undone steps: the same redo loop has to bring back both the board
      // and the count.
      QCOMPARE(Snapshot(session.Grid()), furthest);
      QCOMPARE(session.MoveCount(), moves);
    }
  }

  // A board set by other means than a press starts the history anew, from that board.
  void beginForgetsTheHistoryAndTakesTheBoardAsTheStart() {
    PlaySession session;
    BeginUnlit(session);
    Play(session, "P000 P111");
    // One byte for each of the 27 cells, all lit, so the new start board cannot be mistaken for
    // the unlit one before it.
    session.Begin(std::vector<std::uint8_t>(27, 1));
    QVERIFY(!session.CanUndo());
    QCOMPARE(session.MoveCount(), 0);
    Play(session, "P111 S");
    // The restart must return to the board given to Begin, with 27 lit cells; going back to the
    // earlier start would leave 0.
    QCOMPARE(session.Grid().LitCount(), 27);
  }

  // A restart reports only the cells it changes, so the picture follows at the cost of the moves.
  void restartReportsOnlyTheCellsItChanges() {
    PlaySession session;
    BeginUnlit(session);
    // The two presses of (0, 0, 0) cancel, so just the corner (2, 2, 2) and its three neighbours
    // differ from the start board.
    Play(session, "P000 P000 P222");
    int reported = 0;
    // Installed after the presses, so the count holds the restart's reports alone.
    session.SetCellChangedHandler([&](CellIndex, bool lit) {
      QVERIFY(!lit);
      ++reported;
    });
    session.Restart();
    // Taking the three presses back one by one would report 12 changes, 4 for each; going straight
    // to the start board reports 4.
    QCOMPARE(reported, 4);
  }
};

QTEST_APPLESS_MAIN(PlaySessionTest)
#include "test_playsession.moc"
