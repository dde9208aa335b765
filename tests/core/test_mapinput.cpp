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

// A point of the window clear of the map, wherever the map lies.
constexpr Point kBesideTheMap{20.0, 20.0};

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

  // On a box whose layers do not all fit, the wheel over the map scrolls them and leaves the zoom:
  // turned down, deeper; up, towards the front. Beside the map it zooms. The cell hovered in 3D
  // brings its layer into the map.
  void theWheelOverTheMapMovesThroughTheLayers() {
    CoreGame game({40, 40, 40}, false);
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const LayerMapLayout start = game.core.Map();
    QCOMPARE(start.hiddenBefore, 0);
    QVERIFY(start.hiddenAfter > 0);
    const double focal = game.core.Camera().focalLength;
    const Rect panel = start.panel;
    QVERIFY(!panel.Contains(kBesideTheMap.x, kBesideTheMap.y));
    game.Do(cmd::PointerMove{panel.x + 2, panel.y + 2, kNoButton, kNoModifier, std::nullopt});
    game.Do(cmd::Zoom{-3.0});
    QCOMPARE(game.core.Map().hiddenBefore, 3);
    game.Do(cmd::Zoom{1.0});
    QCOMPARE(game.core.Map().hiddenBefore, 2);
    QCOMPARE(game.core.Camera().focalLength, focal);
    game.Do(cmd::PointerMove{kBesideTheMap.x, kBesideTheMap.y, kNoButton, kNoModifier,
                             CellIndex{39, 5, 5}});
    game.Do(cmd::PointerMove{kBesideTheMap.x, kBesideTheMap.y, kNoButton, kNoModifier,
                             CellIndex{20, 5, 5}});
    const LayerMapLayout focused = game.core.Map();
    QVERIFY(SquareOf(focused, {20, 5, 5}).has_value());
    game.Do(cmd::Zoom{1.0});
    QVERIFY(game.core.Camera().focalLength != focal);
  }

  // Every step of the wheel over the map moves the layers one or more, however small a share of
  // a notch a smooth wheel or a touchpad sends; up is towards the front.
  void aWheelStepOverTheMapMovesTheLayers_data() {
    QTest::addColumn<double>("notches");
    QTest::addColumn<std::int32_t>("moved");  // towards the back
    QTest::newRow("a notch up") << 1.0 << -1;
    QTest::newRow("a notch down") << -1.0 << 1;
    QTest::newRow("a third of a notch up") << 0.3 << -1;
    QTest::newRow("a tenth of a notch down") << -0.1 << 1;
    QTest::newRow("three notches up") << 3.0 << -3;
    QTest::newRow("two and a half down") << -2.6 << 3;
  }
  void aWheelStepOverTheMapMovesTheLayers() {
    QFETCH(double, notches);
    QFETCH(std::int32_t, moved);
    CoreGame game({200, 6, 6}, false);
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const Rect panel = game.core.Map().panel;
    game.Do(cmd::PointerMove{panel.x + 2, panel.y + 2, kNoButton, kNoModifier, std::nullopt});
    game.Do(cmd::Zoom{-10.0});
    QCOMPARE(game.core.Map().hiddenBefore, 10);
    game.Do(cmd::Zoom{notches});
    QCOMPARE(game.core.Map().hiddenBefore, 10 + moved);
  }

  // With the map shown, a finger away from its panel taps the cube the 3D pick found there.
  void aTouchBesideTheMapPressesTheCubeBeneath_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("the view's middle") << 316.0 << 150.0;
    QTest::newRow("the top left corner") << 2.0 << 2.0;
    QTest::newRow("just above the map") << -1.0 << -1.0;  // placed from the panel below
  }
  void aTouchBesideTheMapPressesTheCubeBeneath() {
    QFETCH(double, x);
    QFETCH(double, y);
    CoreGame game({3, 3, 3});
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    if (x < 0.0) {
      const Rect panel = game.core.Map().panel;
      x = panel.x + panel.width / 2;
      y = panel.y - 1.0;
    }
    const CellIndex cube{2, 2, 2};
    game.Do(cmd::TouchDown{{1, x, y, cube}});
    QCOMPARE(game.core.View().hover, std::optional(cube));
    game.Do(cmd::TouchUp{{1, x, y, cube}, false});
    PuzzleGrid expected = testsupport::MakeGrid({3, 3, 3});
    expected.SetAllCells(true);
    expected.ToggleCell(cube);
    QCOMPARE(game.core.Board().Board(), expected.Board());
  }

  // A finger that goes down on a square and drifts, within the tap's reach, onto the next one or
  // into the gap presses the square it went down on, with squares of either size; past the
  // reach it turns the box and presses nothing.
  void aDriftingTapPressesTheSquareItWentDownOn_data() {
    QTest::addColumn<bool>("fingerSized");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("presses");
    for (const bool finger : {false, true}) {
      const char* size = finger ? "finger's squares" : "mouse's squares";
      QTest::addRow("%s, onto the next square right", size) << finger << 6.0 << 0.0 << true;
      QTest::addRow("%s, onto the square below", size) << finger << 0.0 << 6.0 << true;
      QTest::addRow("%s, into the gap", size) << finger << 2.5 << 0.0 << true;
      QTest::addRow("%s, past the reach", size) << finger << 9.0 << 0.0 << false;
    }
  }
  void aDriftingTapPressesTheSquareItWentDownOn() {
    QFETCH(bool, fingerSized);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, presses);
    CoreGame game({8, 8, 8}, false);
    game.Do(cmd::ViewSize{390.0, 844.0, 3.0});
    game.Do(cmd::LayerMap{});
    if (fingerSized) {  // a finger's first gesture, on the background, sizes the map for it
      game.Do(cmd::TouchDown{{9, 1.0, 1.0, std::nullopt}});
      game.Do(cmd::TouchUp{{9, 1.0, 1.0, std::nullopt}, false});
    }
    QCOMPARE(game.core.Map().square >= 32.0, fingerSized);
    // Down two pixels inside the bottom right corner of its square.
    const CellIndex cell = game.core.Map().layers.front().topLeft;
    const Rect square = *SquareOf(game.core.Map(), cell);
    const double x = square.Right() - 2.0;
    const double y = square.Bottom() - 2.0;
    const std::optional<CellIndex> driftedOnto = CellAt(game.core.Map(), x + dx, y + dy);
    QVERIFY(driftedOnto != cell);
    game.Do(cmd::TouchDown{{1, x, y, std::nullopt}});
    game.Do(cmd::TouchMove{{1, x + dx, y + dy, std::nullopt}});
    QCOMPARE(game.core.View().hover, presses ? std::optional(cell) : std::nullopt);
    game.Do(cmd::TouchUp{{1, x + dx, y + dy, std::nullopt}, false});
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{presses ? 1 : 0});
    QCOMPARE(game.core.Board().IsLit(cell), !presses);  // every lamp was lit
  }

  // The pager's buttons turn a page of layers, by click and by a tap that may drift, and press
  // nothing.
  void thePagerTurnsAPageByClickAndByTap() {
    CoreGame game({200, 6, 6}, false);
    game.Do(kWindow);
    game.Do(cmd::LayerMap{});
    const auto middle = [](const Rect& rect) {
      return Point{rect.x + rect.width / 2, rect.y + rect.height / 2};
    };
    const LayerMapLayout start = game.core.Map();
    QVERIFY(start.pager.has_value());
    const Point back = middle(start.pager->towardsBack);
    game.Do(cmd::PointerMove{back.x, back.y, kNoButton, kNoModifier, CellIndex{199, 0, 0}});
    game.Do(cmd::PointerDown{back.x, back.y, kLeftButton});
    QCOMPARE(game.core.Map().hiddenBefore, static_cast<std::int32_t>(start.layers.size()));

    game.Do(cmd::TouchDown{{9, 1.0, 1.0, std::nullopt}});  // sizes the map for fingers
    game.Do(cmd::TouchUp{{9, 1.0, 1.0, std::nullopt}, false});
    const LayerMapLayout fingered = game.core.Map();
    QVERIFY(fingered.square >= 32.0 && fingered.pager);
    const auto shown = static_cast<std::int32_t>(fingered.layers.size());
    const Point tapBack = middle(fingered.pager->towardsBack);
    game.Do(cmd::TouchDown{{1, tapBack.x, tapBack.y, CellIndex{199, 0, 0}}});
    game.Do(cmd::TouchMove{{1, tapBack.x + 5, tapBack.y + 5, CellIndex{199, 0, 0}}});
    game.Do(cmd::TouchUp{{1, tapBack.x + 5, tapBack.y + 5, CellIndex{199, 0, 0}}, false});
    QCOMPARE(game.core.Map().hiddenBefore, fingered.hiddenBefore + shown);
    const Point tapFront = middle(game.core.Map().pager->towardsFront);
    game.Do(cmd::TouchDown{{2, tapFront.x, tapFront.y, std::nullopt}});
    game.Do(cmd::TouchUp{{2, tapFront.x, tapFront.y, std::nullopt}, false});
    QCOMPARE(game.core.Map().hiddenBefore, fingered.hiddenBefore);
    QCOMPARE(game.core.Session().MoveCount(), std::int64_t{0});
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
