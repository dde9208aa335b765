// The layer map as an input: over its squares the pointer hovers and presses their cells, whatever
// the 3D pick found beneath; the wheel over it moves through the layers of a box too deep to show
// whole; hidden, it changes nothing.
#include <QtTest>

#include "core/commandtable.h"
#include "support/core.h"

using namespace cubeflip;
using testsupport::CoreGame;

Q_DECLARE_METATYPE(CellIndex)

namespace {

constexpr cmd::ViewSize kWindow{632.0, 446.0, 1.0};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

Point CentreOf(const GameCore& core, CellIndex cell) {
  const std::optional<Rect> square = SquareOf(core.Map(), cell);
  if (!square) qFatal("cell %d %d %d has no square", cell.i, cell.j, cell.k);
  return {square->x + square->width / 2, square->y + square->height / 2};
}

// Moves the pointer to `cell`'s square while the 3D pick reports some other cube there.
void PointAtSquare(CoreGame& game, CellIndex cell) {
  const Point at = CentreOf(game.core, cell);
  game.Do(cmd::PointerMove{at.x, at.y, kNoButton, kNoModifier, CellIndex{0, 0, 0}});
}

}  // namespace

class MapInputTest : public QObject {
  Q_OBJECT

 private slots:
  // Any cell, the middle one hidden by every other included, is hovered and pressed by its square.
  void aSquareHoversAndPressesItsCell_data() {
    QTest::addColumn<CellIndex>("cell");
    QTest::newRow("front corner") << CellIndex{2, 0, 0};
    QTest::newRow("middle of the box") << CellIndex{1, 1, 1};
    QTest::newRow("back layer") << CellIndex{0, 2, 1};
  }
  void aSquareHoversAndPressesItsCell() {
    QFETCH(CellIndex, cell);
    CoreGame game({3, 3, 3});
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    PointAtSquare(game, cell);
    QCOMPARE(game.core.View().hover, std::optional<CellIndex>(cell));
    // The preview blinks around the hovered cell as it does around a hovered cube.
    game.Do(cmd::Tick{GameCore::kBlinkSeconds});
    QVERIFY(game.core.View().IsPreviewInverted(cell + CellIndex{0, 0, 1}) ||
            game.core.View().IsPreviewInverted(cell + CellIndex{0, 0, -1}));
    const Point at = CentreOf(game.core, cell);
    game.Do(cmd::PointerDown{at.x, at.y, kLeftButton});
    PuzzleGrid expected = testsupport::MakeGrid({3, 3, 3});
    expected.SetAllCells(true);
    expected.ToggleCell(cell);
    QCOMPARE(game.core.Board().Board(), expected.Board());
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{1});
  }

  // A finger taps a square as the pointer clicks it: down and up on the square press its cell.
  void aTapOnASquarePressesItsCell() {
    CoreGame game({3, 3, 3});
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const CellIndex middle{1, 1, 1};
    const Point at = CentreOf(game.core, middle);
    game.Do(cmd::TouchDown{{1, at.x, at.y, CellIndex{2, 2, 2}}});
    QCOMPARE(game.core.View().hover, std::optional(middle));
    game.Do(cmd::TouchUp{{1, at.x + 1, at.y, CellIndex{2, 2, 2}}, false});
    PuzzleGrid expected = testsupport::MakeGrid({3, 3, 3});
    expected.SetAllCells(true);
    expected.ToggleCell(middle);
    QCOMPARE(game.core.Board().Board(), expected.Board());
    QVERIFY(!game.core.View().hover);
  }

  // Off the map, and with the map hidden, the pointer hovers what the 3D pick found.
  void thePickHoldsOffTheMapAndWhileItIsHidden() {
    CoreGame game({3, 3, 3});
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const Point square = CentreOf(game.core, {1, 1, 1});
    game.Do(cmd::PointerMove{316, 150, kNoButton, kNoModifier, CellIndex{2, 2, 2}});
    QCOMPARE(game.core.View().hover, std::optional<CellIndex>(CellIndex{2, 2, 2}));
    const Changes hidden = game.Do(cmd::LayerMap{});
    QVERIFY(hidden.map);
    QVERIFY(game.core.Map().layers.empty());
    game.Do(cmd::PointerMove{square.x, square.y, kNoButton, kNoModifier, CellIndex{2, 0, 0}});
    QCOMPARE(game.core.View().hover, std::optional<CellIndex>(CellIndex{2, 0, 0}));
  }

  // A turn under a still pointer on the map reorders the layers: the pick answered with a 3D cube
  // still gives the square's new cell.
  void aTurnUnderThePointerHoversTheSquaresNewCell() {
    CoreGame game({3, 3, 3});
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const Point at = CentreOf(game.core, {2, 0, 0});
    const LayerMapFacing facing = game.core.Map().facing;
    PointAtSquare(game, {2, 0, 0});
    for (int turn = 0; turn < 12; ++turn) {  // sixty degrees, in steps of the keys
      const Changes changes = game.Do(cmd::OrbitBy{-CameraPlace::kOrbitKeyPixels, 0.0});
      QVERIFY(changes.repick);
      game.Do(cmd::PointerOver{CellIndex{0, 0, 0}});
    }
    const std::optional<CellIndex> expected = CellAt(game.core.Map(), at.x, at.y);
    QVERIFY(expected.has_value());
    QVERIFY(game.core.Map().facing != facing);
    QCOMPARE(game.core.View().hover, expected);
  }

  // On a box whose layers do not all fit, the wheel over the map scrolls them and leaves the zoom;
  // beside the map it zooms. The cell hovered in 3D brings its layer into the map.
  void theWheelOverTheMapMovesThroughTheLayers() {
    CoreGame game({40, 40, 40}, false);
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const LayerMapLayout start = game.core.Map();
    QCOMPARE(start.hiddenBefore, 0);
    QVERIFY(start.hiddenAfter > 0);
    const double focal = game.core.Camera().focalLength;
    const Rect panel = start.panel;
    game.Do(cmd::PointerMove{panel.x + 2, panel.y + 2, kNoButton, kNoModifier, std::nullopt});
    game.Do(cmd::Zoom{3.0});
    QCOMPARE(game.core.Map().hiddenBefore, 3);
    game.Do(cmd::Zoom{-1.0});
    QCOMPARE(game.core.Map().hiddenBefore, 2);
    QCOMPARE(game.core.Camera().focalLength, focal);
    game.Do(cmd::PointerMove{316, 100, kNoButton, kNoModifier, CellIndex{39, 5, 5}});
    game.Do(cmd::PointerMove{316, 100, kNoButton, kNoModifier, CellIndex{20, 5, 5}});
    const LayerMapLayout focused = game.core.Map();
    QVERIFY(SquareOf(focused, {20, 5, 5}).has_value());
    game.Do(cmd::Zoom{1.0});
    QVERIFY(game.core.Camera().focalLength != focal);
  }

  // F11 asks the front end for the full view and back; a new view size moves the map with it.
  void fullViewAndViewSize() {
    CoreGame game({3, 3, 3});
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const Changes full = game.Do(cmd::FullView{});
    QVERIFY(full.fullView && game.core.View().fullView);
    const Rect small = game.core.Map().panel;
    const Changes resized = game.Do(cmd::ViewSize{1280.0, 1024.0, 1.0});
    QVERIFY(resized.map);
    QVERIFY(game.core.Map().panel != small);
    QVERIFY(game.Do(cmd::FullView{}).fullView && !game.core.View().fullView);
  }
};

QTEST_GUILESS_MAIN(MapInputTest)
#include "test_mapinput.moc"
