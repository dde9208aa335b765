// Playing from the keyboard in a shown game: taking moves back, making them again, restarting; the
// cursor through the lattice and Space; the camera keys and the wheel.
#include <QtTest>

#include "support/modalbox.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using testsupport::ShownGame;
using testsupport::WatchForMessageBox;
using CellList = QList<CellIndex>;

// Data columns hold their values through Qt's metatype system, so types used in addColumn and
// QFETCH are declared to it. The macro specialises a Qt template and has to stay at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(cubeflip::GridSize)

namespace {

// Empty while no cursor is shown, so a test can compare with std::nullopt.
std::optional<CellIndex> Cursor(const ShownGame& shown) {
  return shown.game.View().cursor;
}

// Qt counts 120 units of angle to one wheel notch, and positive is forward. All notches go in one
// event: 40 arrive as a single delta of 4800. sendEvent returns after the event is handled, so
// callers can check at once.
void TurnTheWheel(ShownGame& shown, int notches) {
  const QPoint at{300, 200};
  QWheelEvent event(at, shown.Viewer()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(shown.Viewer(), &event);
}

}  // namespace

// Every test builds its own ShownGame, so no board, camera or history carries over. A slot ending
// in _data feeds the slot of the same name, which runs once per row.
class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void undoKeysTakeTheMoveBack_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::newRow("ctrl+z") << Qt::Key_Z << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("u") << Qt::Key_U << Qt::KeyboardModifiers();
  }
  void undoKeysTakeTheMoveBack() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, keys);
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    // Taken with the pointer already on the cube: it is still there after the undo, so both
    // pictures hold the same hover.
    const QImage before = shown.Frame();
    shown.Press(middle, Qt::LeftButton);
    // A press flips the cell and its neighbours. (2,1,1) lies mid-face and has five, so 27 - 6 =
    // 21 stay lit.
    QCOMPARE(shown.game.Cells.LitCount(), 21);
    shown.Key(key, keys);
    QCOMPARE(shown.game.Cells.LitCount(), 27);
    QCOMPARE(shown.game.Session().MoveCount(), 0);
    QCOMPARE(shown.Frame(), before);
  }

  void redoKeysMakeTheMoveAgain_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::newRow("ctrl+y") << Qt::Key_Y << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("ctrl+shift+z") << Qt::Key_Z
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("r") << Qt::Key_R << Qt::KeyboardModifiers();
  }
  void redoKeysMakeTheMoveAgain() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, keys);
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    const QImage afterMove = shown.Frame();
    // There has to be a move taken back before the redo key has anything to do.
    shown.Key(Qt::Key_U);
    shown.Key(key, keys);
    QCOMPARE(shown.game.Session().MoveCount(), 1);
    QCOMPARE(shown.Frame(), afterMove);
  }

  // The hovered cube's neighbours are blinked away when the key comes: the picture afterwards
  // shows the cells as they are, with the hovered cube still red.
  void historyStepsLeaveNoPreviewBehind() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    // The order matters: U takes back the press above, R needs that undo, and F5 restarts from the
    // move made again.
    for (Qt::Key key : {Qt::Key_U, Qt::Key_R, Qt::Key_F5}) {
      // Half a second brings the preview into its blinked state. The check after it proves there
      // is something to clear; without it the empty list below could pass for no reason.
      shown.Tick(0.5);
      QVERIFY(!shown.CubesOutOfStep().isEmpty());
      shown.Key(key);
      QCOMPARE(shown.CubesOutOfStep(), CellList{});
      QVERIFY(shown.CubeRed(2, 1, 1));
    }
  }

  void f5BringsBackTheStartBoardAndCanBeUndone() {
    ShownGame shown({3, 3, 3});
    const QImage start = shown.Frame();
    // The two corners share no cells: each press puts out a cell and its three neighbours, 8 in
    // all, so the second cube is still lit when its turn comes.
    for (QPoint at : {shown.FrontFacePixel(2, 0, 0), shown.FrontFacePixel(2, 2, 2)}) {
      shown.MoveTo(at);
      shown.Press(at, Qt::LeftButton);
    }
    // Off the cubes, so that no hover colours the pictures compared below.
    shown.MoveTo({5, 5});
    const QImage played = shown.Frame();
    shown.Key(Qt::Key_F5);
    QCOMPARE(shown.Frame(), start);
    QCOMPARE(shown.game.Session().MoveCount(), 0);
    // The restart is one step in the history: a single undo brings back both moves and their
    // count.
    shown.Key(Qt::Key_U);
    QCOMPARE(shown.Frame(), played);
    QCOMPARE(shown.game.Session().MoveCount(), 2);
  }

  // The win message follows a move the player makes, never a step through the history.
  void historyStepsToASolvedBoardShowNoMessage() {
    ShownGame shown({1, 1, 1});
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    // The player's own press does show the box, which proves the watch below would notice one.
    QVERIFY(WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); }).shown);
    const auto box = WatchForMessageBox([&] {
      // U lights the only cell, R puts it out again, F5 restarts, and Ctrl+Z takes the restart
      // back: the solved board is reached twice, both times through the history.
      shown.Key(Qt::Key_U);
      shown.Key(Qt::Key_R);
      QVERIFY(shown.game.IsSolved());
      shown.Key(Qt::Key_F5);
      shown.Key(Qt::Key_Z, Qt::ControlModifier);
      // Lets the event loop run, so a box opened a little late is still caught.
      QTest::qWait(100);
    });
    QVERIFY(!box.shown);
    QVERIFY(shown.game.IsSolved());
  }

  void cursorFirstAppearsMidFaceNearestTheCameraWithoutMoving_data() {
    QTest::addColumn<cubeflip::GridSize>("size");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<CellIndex>("cell");
    QTest::newRow("3x3x3, right") << cubeflip::GridSize{3, 3, 3} << Qt::Key_Right
                                  << CellIndex{2, 1, 1};
    QTest::newRow("3x3x3, page up")
        << cubeflip::GridSize{3, 3, 3} << Qt::Key_PageUp << CellIndex{2, 1, 1};
    // The cell is the last i, with j and k halved and rounded down: 4 x 2 x 5 gives 3, 2 / 2 = 1
    // and 5 / 2 = 2. The keys differ between rows because the first one only places the cursor,
    // whatever its direction.
    QTest::newRow("4x2x5, down") << cubeflip::GridSize{4, 2, 5} << Qt::Key_Down
                                 << CellIndex{3, 1, 2};
  }
  void cursorFirstAppearsMidFaceNearestTheCameraWithoutMoving() {
    QFETCH(cubeflip::GridSize, size);
    QFETCH(Qt::Key, key);
    QFETCH(CellIndex, cell);
    ShownGame shown(size);
    shown.Key(key);
    QCOMPARE(Cursor(shown), std::optional(cell));
    QCOMPARE(shown.game.View().hover, std::optional(cell));
    QVERIFY(shown.CubeRed(cell.i, cell.j, cell.k));
  }

  // The cursor's edges are drawn black over the cubes, lit or not; the pointer takes them away.
  void cursorIsDrawnAsBlackEdgesOnTop() {
    ShownGame shown({3, 3, 3});
    // Cubes stand 10 apart and reach 2.5 from their centres, so the front face of (2,1,1) is at 20
    // + 2.5 and its top edge at 10 + 2.5.
    const QPoint edge = shown.PixelOf({22.5f, 12.5f, 10.0f});  // top edge of the face, middle
    const auto blackNear = [&](const QImage& frame) {
      // The line is thin and the projected point is rounded to a pixel, so the rows just above and
      // below count too.
      for (int dy = -1; dy <= 1; ++dy)
        if (shown.SeenAt(frame, edge + QPoint(0, dy)).lightness() < 40) return true;
      return false;
    };
    const QImage start = shown.Frame();
    QVERIFY(!blackNear(start));
    shown.Key(Qt::Key_Right);
    QVERIFY(blackNear(shown.Frame()));
    shown.Key(Qt::Key_Space);  // the cell goes out; its cursor stays drawn
    QVERIFY(!shown.game.Cells.IsLit({2, 1, 1}));
    QVERIFY(blackNear(shown.Frame()));
    // Both steps are needed for the start picture: the undo relights the cells, the pointer move
    // removes the cursor and its hover.
    shown.Key(Qt::Key_U);
    shown.MoveTo({5, 5});
    QCOMPARE(shown.Frame(), start);
  }

  void cursorFirstAppearsAtTheHoveredCube() {
    ShownGame shown({3, 3, 3});
    shown.MoveTo(shown.FrontFacePixel(2, 0, 2));
    shown.Key(Qt::Key_Left);
    QCOMPARE(Cursor(shown), std::optional(CellIndex{2, 0, 2}));
  }

  // The cursor is the hovered cube: its neighbours blink, Space makes the move as a click would,
  // and the history keys leave it where it is.
  void spaceMakesTheMoveAtTheCursor() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_Right);
    shown.Tick(0.5);
    // Only the five neighbours blink; the cursor's own cube stays as it is.
    QCOMPARE(shown.CubesOutOfStep().size(), 5);
    shown.Key(Qt::Key_Space);
    QCOMPARE(shown.game.Cells.LitCount(), 27 - 6);
    for (CellIndex cell :
         CellList{{2, 1, 1}, {1, 1, 1}, {2, 0, 1}, {2, 2, 1}, {2, 1, 0}, {2, 1, 2}})
      QVERIFY(!shown.game.Cells.IsLit(cell));
    QCOMPARE(shown.CubesOutOfStep(), CellList{});
    shown.Key(Qt::Key_U);
    QCOMPARE(Cursor(shown), std::optional(CellIndex{2, 1, 1}));
    QCOMPARE(shown.game.Cells.LitCount(), 27);
  }

  void spaceThatSolvesShowsTheWinMessage() {
    ShownGame shown({1, 1, 1});
    shown.Key(Qt::Key_Up);
    const auto won = WatchForMessageBox([&] { shown.Key(Qt::Key_Space); });
    QVERIFY(won.shown);
    QCOMPARE(won.title, QString("Information"));
    QVERIFY(shown.game.IsSolved());
  }

  void spaceWithoutTheCursorDoesNothing() {
    ShownGame shown({3, 3, 3});
    // Hovering by pointer alone gives Space no cell to press.
    shown.MoveTo(shown.FrontFacePixel(2, 1, 1));
    shown.Key(Qt::Key_Space);
    QCOMPARE(shown.game.Cells.LitCount(), 27);
  }

  void aMouseMoveHidesTheCursorAndTakesTheHoverBack() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_Right);
    shown.MoveTo(shown.FrontFacePixel(2, 2, 2));
    QCOMPARE(Cursor(shown), std::nullopt);
    QCOMPARE(shown.game.View().hover, std::optional(CellIndex{2, 2, 2}));
    QVERIFY(!shown.CubeRed(2, 1, 1));
    // The cursor comes back at the cube now hovered, not at (2,1,1) where it was hidden.
    shown.Key(Qt::Key_Right);
    QCOMPARE(Cursor(shown), std::optional(CellIndex{2, 2, 2}));
  }

  void shiftArrowsOrbitAsAFivePixelDrag_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QPoint>("drag");
    QTest::newRow("left") << Qt::Key_Left << QPoint(-5, 0);
    QTest::newRow("right") << Qt::Key_Right << QPoint(5, 0);
    QTest::newRow("up") << Qt::Key_Up << QPoint(0, -5);
    QTest::newRow("down") << Qt::Key_Down << QPoint(0, 5);
  }
  void shiftArrowsOrbitAsAFivePixelDrag() {
    QFETCH(Qt::Key, key);
    QFETCH(QPoint, drag);
    // Two fresh games start from the same camera, one dragged and one keyed, so equal positions
    // mean equal orbits.
    ShownGame dragged({3, 3, 3});
    const QPoint from{300, 200};
    dragged.PressAndHold(from, Qt::RightButton);
    dragged.MoveTo(from + drag, Qt::RightButton);
    dragged.Release(from + drag, Qt::RightButton);
    ShownGame keyed({3, 3, 3});
    keyed.Key(key, Qt::ShiftModifier);
    QCOMPARE(keyed.game.GLCamera.Position(), dragged.game.GLCamera.Position());
    QCOMPARE(Cursor(keyed), std::nullopt);
  }

  // Each notch forward lengthens the focal length by a tenth, and the near plane follows it.
  void wheelZoomsWithinItsLimits() {
    ShownGame shown({3, 3, 3});
    TurnTheWheel(shown, 1);
    QCOMPARE(shown.game.GLCamera.FocalLength(), 55.0f);
    // For a 632 pixel wide view this is about 0.658.
    QVERIFY(qAbs(shown.game.GLCamera.NearPlane(632, 446) - 55.0 * 2 * 96 / (25.4 * 632)) < 1e-6);
    TurnTheWheel(shown, -2);
    // One notch up and two down leave 50 / 1.1, about 45.45; the division is inexact, hence the
    // tolerance.
    QVERIFY(qAbs(shown.game.GLCamera.FocalLength() - 50.0f / 1.1f) < 1e-4f);
    // Unlimited, 40 notches would multiply the length by about 45 and 80 back would divide it by
    // about 2000, so both ends stop at their limits, 200 and 20.
    TurnTheWheel(shown, 40);
    QCOMPARE(shown.game.GLCamera.FocalLength(), 200.0f);
    TurnTheWheel(shown, -80);
    QCOMPARE(shown.game.GLCamera.FocalLength(), 20.0f);
  }

  void homeGivesBackTheStartPicture() {
    ShownGame shown({3, 3, 3});
    const QImage start = shown.Frame();
    shown.Key(Qt::Key_Left, Qt::ShiftModifier);
    shown.Key(Qt::Key_Up, Qt::ShiftModifier);
    TurnTheWheel(shown, 3);
    // Makes sure the keys and wheel changed the picture, or Home would have nothing to prove.
    QVERIFY(shown.Frame() != start);
    shown.Key(Qt::Key_Home);
    QCOMPARE(shown.Frame(), start);
  }

  // Setting the board by other means starts a new history on it.
  void hiddenButtonsStartANewHistory() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    // Puts every cell out. Had the earlier press stayed in the history, U would relight cells, and
    // F5 would bring back the full board.
    shown.game.btnCleanClick();
    shown.Key(Qt::Key_U);
    QCOMPARE(shown.game.Cells.LitCount(), 0);
    shown.Key(Qt::Key_F5);
    QCOMPARE(shown.game.Cells.LitCount(), 0);
  }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(KeysTest)
#include "test_keys.moc"
