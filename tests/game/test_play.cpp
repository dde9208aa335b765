// Playing with the mouse: hover, moves, the win message, the camera orbit, the neighbour preview
// and the hidden buttons, all through the viewer's event path.
#include <QtTest>

#include "desktop/apptitle.h"
#include "desktop/winmessage.h"
#include "support/modalbox.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using cubeflip::GridSize;
using testsupport::ShownGame;
using testsupport::WatchForMessageBox;
using CellList = QList<CellIndex>;

namespace {

// A pixel near the view's top left corner, clear of the boxes these tests build, so moving here
// leaves nothing hovered.
const QPoint kBackground{5, 5};

// Lists the cells whose cubes are not drawn, lit or not. The order is that of ForEachCell, with k
// running fastest, and the lists are compared in order, so expected lists must be written the same
// way.
CellList HiddenCubes(ShownGame& shown) {
  CellList hidden;
  cubeflip::ForEachCell(shown.game.Cells.Size(), [&](CellIndex c) {
    if (!shown.CubeShown(c.i, c.j, c.k)) hidden.append(c);
  });
  return hidden;
}

// Turns the HoverCube pointer, null when nothing is hovered, into an optional index that QCOMPARE
// can check against a cell or nullopt.
std::optional<CellIndex> Hovered(const ShownGame& shown) {
  return shown.game.HoverCube() ? std::optional(shown.game.HoverCube()->Index()) : std::nullopt;
}

}  // namespace

// Each test builds its own ShownGame, so no hover, blink time or camera turn carries over from one
// to the next.
class PlayTest : public QObject {
  Q_OBJECT

 private slots:
  void clickOnCornerSwitchesExactlyFourCubes() {
    ShownGame shown({3, 3, 3});
    const QPoint corner = shown.FrontFacePixel(2, 0, 0);
    // The move has to come first: a press acts on the cube the last move hovered, not on the pixel
    // it is given. Corner 2,0,0 has three neighbours inside the grid, so four cubes switch.
    shown.MoveTo(corner);
    shown.Press(corner, Qt::LeftButton);
    QCOMPARE(HiddenCubes(shown), (CellList{{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {2, 1, 0}}));
    // CubesOutOfStep lists the cubes whose drawing disagrees with their cell's lit state, so an
    // empty list means picture and puzzle agree.
    QCOMPARE(shown.CubesOutOfStep(), CellList{});
  }

  // The second click moves on the cube stored at hover, though the first click hid it.
  void secondClickInPlaceUndoesTheFirst() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    QVERIFY(!shown.CubeShown(2, 1, 1));
    // There is deliberately no move before this press. The first click hid both 2,1,1 and 1,1,1,
    // so picking again at this pixel would find 0,1,1 and switch a different set.
    shown.Press(middle, Qt::LeftButton);
    QCOMPARE(HiddenCubes(shown), CellList{});
  }

  void clickOverBackgroundMakesNoMove() {
    ShownGame shown({3, 3, 3});
    shown.MoveTo(kBackground);
    const auto box = WatchForMessageBox([&] { shown.Press(kBackground, Qt::LeftButton); });
    QVERIFY(!box.shown);
    QCOMPARE(shown.game.Cells.LitCount(), 27);
  }

  // Solving shows the message; so does every later click that leaves the grid solved, even one
  // over the background.
  void everyClickThatLeavesTheGridSolvedShowsTheWinMessage() {
    // The only cube has no neighbours, so each click on it just flips it: the first click solves
    // the grid, the second lights it again and the third solves it once more.
    ShownGame shown({1, 1, 1});
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    const auto won = WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); });
    QVERIFY(won.shown);
    QCOMPARE(won.title, QString("Information"));
    QCOMPARE(won.text, cubeflip::WinMessageText());
    QVERIFY(won.text.split("\r\n").size() == 3);
    QCOMPARE(won.icon, QMessageBox::Information);
    QCOMPARE(won.buttonCount, 1);

    QVERIFY(!WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); }).shown);
    QVERIFY(WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); }).shown);
    shown.MoveTo(kBackground);
    // This press hovers nothing and makes no move, but the grid is still solved from the third
    // click, so the message comes up again.
    QVERIFY(WatchForMessageBox([&] { shown.Press(kBackground, Qt::LeftButton); }).shown);
  }

  void pointerOverAHiddenCubePicksTheLitOneBehind() {
    ShownGame shown({3, 3, 3});
    // An unlit cube is not drawn, so the pointer's ray passes through its place and meets 1,1,1 in
    // the next layer.
    shown.SetCells({{2, 1, 1}}, false);
    shown.MoveTo(shown.FrontFacePixel(2, 1, 1));
    QCOMPARE(Hovered(shown), std::optional(CellIndex{1, 1, 1}));
    QVERIFY(shown.CubeRed(1, 1, 1));
  }

  void hoverMovesTheRedHighlightAndBackgroundClearsIt() {
    ShownGame shown({3, 3, 3});
    shown.MoveTo(shown.FrontFacePixel(2, 0, 0));
    QVERIFY(shown.CubeRed(2, 0, 0));
    shown.MoveTo(shown.FrontFacePixel(2, 2, 2));
    QVERIFY(!shown.CubeRed(2, 0, 0));
    QVERIFY(shown.CubeRed(2, 2, 2));
    shown.MoveTo(kBackground);
    QVERIFY(!shown.CubeRed(2, 2, 2));
    QCOMPARE(Hovered(shown), std::nullopt);
  }

  // The first drag step turns by the motion since the press; ten pixels left is ten degrees
  // counter-clockwise seen from above.
  void rightDragOrbitsFromWhereTheButtonWentDown() {
    ShownGame shown({3, 3, 3});
    shown.PressAndHold({300, 200}, Qt::RightButton);
    // Ten pixels at one degree each turn the starting offset 100,5,0 about the vertical axis: x
    // becomes 100 cos 10 = 98.481, z becomes -100 sin 10 = -17.365, and the height stays 5.
    shown.MoveTo({290, 200}, Qt::RightButton);
    shown.Release({290, 200}, Qt::RightButton);
    const glm::vec3 offset = shown.game.GLCamera.Position();
    QVERIFY2(glm::length(offset - glm::vec3(98.481f, 5.0f, -17.365f)) < 0.002f,
             qPrintable(QString("%1 %2 %3").arg(offset.x).arg(offset.y).arg(offset.z)));
    QCOMPARE(Hovered(shown), std::nullopt);
  }

  // Each row breaks one condition of a plain right drag: a modifier key is down, or the move
  // reports the left button as held too.
  void rightDragWithAKeyHeldPicksInsteadOfOrbiting_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier)
                          << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                           << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier)
                         << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("left too") << Qt::KeyboardModifiers()
                              << Qt::MouseButtons(Qt::RightButton | Qt::LeftButton);
  }
  void rightDragWithAKeyHeldPicksInsteadOfOrbiting() {
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(Qt::MouseButtons, held);
    ShownGame shown({3, 3, 3});
    const glm::vec3 before = shown.game.GLCamera.Position();
    const QPoint cube = shown.FrontFacePixel(2, 1, 1);
    // The press lands 30 pixels to the side of the cube, so if the move did orbit, the camera
    // would visibly turn and the exact comparison below would fail.
    shown.PressAndHold(cube + QPoint(30, 0), Qt::RightButton, keys);
    shown.MoveTo(cube, held, keys);
    QCOMPARE(shown.game.GLCamera.Position(), before);
    QCOMPARE(Hovered(shown), std::optional(CellIndex{2, 1, 1}));
  }

  void neighboursOfTheHoveredCubeBlinkEveryHalfSecond() {
    ShownGame shown({3, 3, 3});
    shown.MoveTo(shown.FrontFacePixel(2, 0, 0));
    shown.Tick(0.5);
    QCOMPARE(HiddenCubes(shown), (CellList{{1, 0, 0}, {2, 0, 1}, {2, 1, 0}}));
    QVERIFY(shown.CubeRed(2, 0, 0));
    // The preview changes only what is drawn. All 27 cells stay lit while three neighbours are
    // hidden, and the next half second draws them again.
    QCOMPARE(shown.game.Cells.LitCount(), 27);
    shown.Tick(0.5);
    QCOMPARE(HiddenCubes(shown), CellList{});
  }

  // The accumulator restarts from zero, not from the overshoot, and runs with nothing hovered.
  void blinkWaitsForHalfASecondOfTicksEachTime() {
    ShownGame shown({3, 3, 3});
    shown.Tick(0.3);
    shown.Tick(0.3);
    // The two ticks add up to 0.6, past the half second, and the time goes back to 0 instead of
    // keeping 0.1.
    QCOMPARE(shown.game.BlinkTime, 0.0);
    shown.MoveTo(shown.FrontFacePixel(2, 0, 0));
    shown.Tick(0.3);
    QCOMPARE(HiddenCubes(shown), CellList{});
    shown.Tick(0.3);
    QCOMPARE(HiddenCubes(shown).size(), 3);
    // Only 0.3 seconds have passed since the last flip, so the three neighbours stay hidden. Had
    // the overshoots been kept, the time would have reached about 0.5 by now.
    shown.Tick(0.3);
    QCOMPARE(HiddenCubes(shown).size(), 3);
  }

  void movingStraightToAnotherCubeEndsTheOldPreview() {
    ShownGame shown({3, 3, 3});
    shown.MoveTo(shown.FrontFacePixel(2, 0, 0));
    shown.Tick(0.5);
    shown.MoveTo(shown.FrontFacePixel(2, 2, 2));
    // The neighbours of 2,0,0 were hidden when the pointer left it. They must be drawn again by
    // the move itself, without a stop over the background or another tick.
    QCOMPARE(shown.CubesOutOfStep(), CellList{});
  }

  // An unlit neighbour the preview shows can be hovered; it stays drawn while under the pointer
  // and goes back to hidden once the pointer leaves it.
  void previewedUnlitNeighbourStaysWhileHovered() {
    ShownGame shown({3, 3, 3});
    shown.SetCells({{2, 1, 1}}, false);
    shown.MoveTo(shown.FrontFacePixel(2, 0, 1));
    shown.Tick(0.5);
    QVERIFY(shown.CubeShown(2, 1, 1));
    shown.MoveTo(shown.FrontFacePixel(2, 1, 1));
    QCOMPARE(Hovered(shown), std::optional(CellIndex{2, 1, 1}));
    // Only the hovered cube may still differ from its cell. The other neighbours of 2,0,1, which
    // the same tick had hidden, are already drawn again.
    QCOMPARE(shown.CubesOutOfStep(), (CellList{{2, 1, 1}}));
    shown.MoveTo(kBackground);
    QCOMPARE(shown.CubesOutOfStep(), CellList{});
  }

  void hiddenButtonsDriveTheGrid() {
    ShownGame shown({2, 2, 2});
    const auto nope = WatchForMessageBox([&] { shown.game.btnCheckWinClick(); });
    QCOMPARE(nope.text, QString("Nope!"));
    QCOMPARE(nope.title, cubeflip::ApplicationTitle());
    QCOMPARE(nope.icon, QMessageBox::NoIcon);
    shown.game.btnCleanClick();
    QCOMPARE(HiddenCubes(shown).size(), 8);
    QCOMPARE(WatchForMessageBox([&] { shown.game.btnCheckWinClick(); }).text, QString("You Win!"));
    shown.game.btnFillClick();
    QCOMPARE(HiddenCubes(shown), CellList{});
    shown.game.btnRandomClick();
    // The dealt board is not known in advance, so the test checks only that the drawing follows
    // it.
    QCOMPARE(shown.CubesOutOfStep(), CellList{});
  }

  // Sizing the grid again replaces its cubes: no hover or preview may point at the old ones.
  void sizingAgainStartsFromTheNewGrid() {
    ShownGame shown({3, 3, 3});
    // The grid is replaced while a cube that the smaller grid lacks is hovered and its neighbours
    // are in mid-blink, when stale pointers would be easiest to leave behind.
    shown.MoveTo(shown.FrontFacePixel(2, 2, 2));
    shown.Tick(0.5);
    shown.game.SetGridSize(1, 1, 1);
    QCOMPARE(Hovered(shown), std::nullopt);
    QVERIFY(!shown.game.FindCube(2, 2, 2));
    QCOMPARE(shown.game.GLScene.ShownLattices().size(), std::size_t{1});
    // A tick and a move after the change run the blink and hover code once more, which would show
    // up any leftover reference to the old cubes.
    shown.Tick(0.5);
    shown.MoveTo(kBackground);
    QCOMPARE(shown.CubesOutOfStep(), CellList{});
  }

  void escapeAndEnterLeaveTheGameOpen() {
    ShownGame shown({3, 3, 3});
    QTest::keyClick(&shown.game, Qt::Key_Escape);
    QTest::keyClick(&shown.game, Qt::Key_Return);
    QVERIFY(shown.game.isVisible());
  }
};

QTEST_MAIN(PlayTest)
#include "test_play.moc"
