// The layer map's layout: a square for each cell of each shown layer and back, the front layer
// first as the peel takes them, the focus layer kept shown on large boxes, the wheel, the edge.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "view/cameraframe.h"
#include "view/layermap.h"
#include "view/peel.h"

using namespace cubeflip;

Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(Vector3)
Q_DECLARE_METATYPE(LayerMapEdge)

namespace QTest {
template <>
char* toString(const CellIndex& cell) {
  return qstrdup(QString("(%1, %2, %3)").arg(cell.i).arg(cell.j).arg(cell.k).toUtf8());
}
}  // namespace QTest

namespace {

constexpr double kStartWidth = 632.0;
constexpr double kStartHeight = 446.0;

// A camera facing the box's `fromHigh` side across `axis`, a little from above as the game's is.
CameraFrame CameraOn(int axis, bool fromHigh) {
  const double towards = fromHigh ? -100.0 : 100.0;
  if (axis == 0) return CameraFrame::LookingAlong({towards, -5.0, 0.0});
  if (axis == 2) return CameraFrame::LookingAlong({0.0, -5.0, towards});
  return CameraFrame::LookingAlong({1.0, towards, 0.0});
}

bool OnDevicePixel(double logical, double scale) {
  const double device = logical * scale;
  return std::fabs(device - std::round(device)) < 1e-6;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

std::vector<CellIndex> CellsOfLayer(GridSize size, int axis, std::int32_t layer) {
  std::vector<CellIndex> cells;
  ForEachCellInLayer(size, axis, layer, [&](CellIndex cell) { cells.push_back(cell); });
  return cells;
}

}  // namespace

class LayerMapTest : public QObject {
  Q_OBJECT

 private slots:
  // Each cell of a shown layer has its own square inside the view, on whole device pixels and at
  // least `smallest` pixels; its centre leads back to the cell, the gaps beside it to none.
  void eachShownCellHasOneSquareAndBack_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("fromHigh");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("allShown");
    QTest::addColumn<double>("smallest");
    const double w = kStartWidth;
    const double h = kStartHeight;
    QTest::newRow("1x1x1") << GridSize{1, 1, 1} << 0 << true << w << h << 1.0 << true << 8.0;
    QTest::newRow("3x3x3 i high") << GridSize{3, 3, 3} << 0 << true << w << h << 1.0 << true << 8.0;
    QTest::newRow("3x3x3 j low") << GridSize{3, 3, 3} << 1 << false << w << h << 1.0 << true << 8.0;
    for (int axis = 0; axis < 3; ++axis) {
      for (const bool fromHigh : {true, false}) {
        QTest::addRow("2x3x4 axis %d %s", axis, fromHigh ? "high" : "low")
            << GridSize{2, 3, 4} << axis << fromHigh << w << h << 1.0 << true << 8.0;
      }
    }
    QTest::newRow("5x5x5") << GridSize{5, 5, 5} << 2 << false << w << h << 1.0 << true << 8.0;
    QTest::newRow("8x8x8") << GridSize{8, 8, 8} << 0 << true << w << h << 1.0 << true << 8.0;
    QTest::newRow("8x8x8 scale 2")
        << GridSize{8, 8, 8} << 2 << true << w << h << 2.0 << true << 8.0;
    QTest::newRow("8x8x8 scale 1.5")
        << GridSize{8, 8, 8} << 1 << true << w << h << 1.5 << true << 8.0;
    QTest::newRow("20x20x20") << GridSize{20, 20, 20} << 0 << true << w << h << 1.0 << false << 8.0;
    QTest::newRow("20x20x20 scale 2")
        << GridSize{20, 20, 20} << 1 << false << w << h << 2.0 << false << 8.0;
    // Many small layers wrap onto more lines rather than leave any out.
    QTest::newRow("30 thin layers")
        << GridSize{30, 3, 2} << 0 << true << w << h << 1.0 << true << 8.0;
    QTest::newRow("portrait 2x3x4")
        << GridSize{2, 3, 4} << 2 << true << 390.0 << 700.0 << 1.0 << true << 8.0;
    QTest::newRow("portrait 8x8x8")
        << GridSize{8, 8, 8} << 0 << false << 390.0 << 700.0 << 1.0 << true << 8.0;
    QTest::newRow("portrait 20x20x20")
        << GridSize{20, 20, 20} << 0 << true << 390.0 << 700.0 << 1.0 << false << 8.0;
    // Too small for 8 pixel squares: one whole layer, as large as it fits.
    QTest::newRow("tiny view") << GridSize{8, 8, 8} << 0 << true << 120.0 << 90.0 << 1.0 << false
                               << 1.0;
  }
  void eachShownCellHasOneSquareAndBack() {
    QFETCH(GridSize, size);
    QFETCH(int, axis);
    QFETCH(bool, fromHigh);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(bool, allShown);
    QFETCH(double, smallest);
    const std::int32_t layers = Peel::Component(size, axis);
    const std::int32_t front = fromHigh ? layers - 1 : 0;
    const LayerMapFacing facing = LayerMapFacing::Seen(CameraOn(axis, fromHigh));
    QCOMPARE(facing.axis, axis);
    QCOMPARE(facing.fromHigh, fromHigh);
    const LayerMapLayout layout = LayOutLayerMap({size, facing, width, height, scale, front});

    const auto shown = static_cast<std::int32_t>(layout.layers.size());
    QVERIFY(shown > 0);
    QCOMPARE(layout.hiddenBefore, 0);
    QCOMPARE(layout.hiddenAfter == 0, allShown);
    QCOMPARE(layout.hiddenBefore + shown + layout.hiddenAfter, layers);
    QVERIFY(layout.square >= smallest);
    QVERIFY(layout.pitch > layout.square);
    const double gap = layout.pitch - layout.square;

    // Every device pixel of the view, counting the squares over it.
    const auto deviceWidth = static_cast<std::int64_t>(std::lround(width * scale));
    const auto deviceHeight = static_cast<std::int64_t>(std::lround(height * scale));
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(deviceWidth * deviceHeight), 0);
    for (std::int32_t shownAt = 0; shownAt < shown; ++shownAt) {
      const LayerMapLayer& layer = layout.layers[static_cast<std::size_t>(shownAt)];
      // Front first and consecutive: the order the peel takes the layers in.
      QCOMPARE(layer.layer, fromHigh ? front - shownAt : front + shownAt);
      QCOMPARE(layer.label.Bottom(), layer.squares.y);
      for (const LayerMapLayer& other : layout.layers) {
        QVERIFY(!Overlap(layer.label, other.squares));
        QVERIFY(&other == &layer || !Overlap(layer.label, other.label));
      }
      for (const CellIndex cell : CellsOfLayer(size, axis, layer.layer)) {
        const std::optional<Rect> square = SquareOf(layout, cell);
        QVERIFY(square);
        QVERIFY(square->x >= 0.0 && square->y >= 0.0);
        QVERIFY(square->Right() <= width && square->Bottom() <= height);
        QVERIFY(OnDevicePixel(square->x, scale) && OnDevicePixel(square->y, scale));
        QVERIFY(OnDevicePixel(square->width, scale) && OnDevicePixel(square->height, scale));
        const auto left = std::lround(square->x * scale);
        const auto top = std::lround(square->y * scale);
        const auto side = std::lround(square->width * scale);
        for (auto y = top; y < top + side; ++y) {
          for (auto x = left; x < left + side; ++x) {
            QVERIFY2(++covered[static_cast<std::size_t>(y * deviceWidth + x)] == 1,
                     "two squares overlap");
          }
        }
        const double middleX = square->x + square->width / 2.0;
        const double middleY = square->y + square->height / 2.0;
        const std::optional<CellIndex> back = CellAt(layout, middleX, middleY);
        QVERIFY(back);
        QCOMPARE(*back, cell);
        QVERIFY(!CellAt(layout, square->Right() + gap / 2.0, middleY));
        QVERIFY(!CellAt(layout, middleX, square->Bottom() + gap / 2.0));
        QVERIFY(!CellAt(layout, middleX, layer.label.y));
      }
    }
    if (layout.hiddenAfter > 0) {
      const std::int32_t firstHidden = fromHigh ? front - shown : front + shown;
      QVERIFY(!SquareOf(layout, CellsOfLayer(size, axis, firstHidden).front()));
    }
  }

  // Turned, the box's layers come in the order the peel takes them from the side facing the
  // camera, and the squares run as the cubes do on the screen: an arrow key's step within a layer
  // is one square that way.
  void layersComeInTheOrderThePeelTakesThem_data() {
    QTest::addColumn<Vector3>("forward");
    QTest::addColumn<bool>("upKeyWithinLayer");
    QTest::newRow("start view") << Vector3{-100.0, -5.0, 0.0} << true;
    QTest::newRow("turned a quarter") << Vector3{0.0, -5.0, 100.0} << true;
    QTest::newRow("turned a half") << Vector3{100.0, -5.0, 0.0} << true;
    QTest::newRow("turned three quarters") << Vector3{0.0, -5.0, -100.0} << true;
    QTest::newRow("from above") << Vector3{-1.0, -100.0, 0.0} << true;
    QTest::newRow("from below") << Vector3{1.0, 100.0, 0.0} << true;
    QTest::newRow("askew, from the high corner") << Vector3{-60.0, -57.0, -56.0} << true;
    // Seen from above at a slant, the screen's up looks most like j, the axis across the layers.
    QTest::newRow("askew, up across the layers") << Vector3{-55.0, -60.0, -58.0} << false;
  }
  void layersComeInTheOrderThePeelTakesThem() {
    QFETCH(Vector3, forward);
    QFETCH(bool, upKeyWithinLayer);
    const GridSize size{2, 3, 4};
    const CameraFrame camera = CameraFrame::LookingAlong(forward);
    const LayerMapFacing facing = LayerMapFacing::Seen(camera);
    const LayerMapLayout layout = LayOutLayerMap({size, facing, kStartWidth, kStartHeight, 1.0, 0});
    Peel peel = PeelFacing(camera);
    const std::int32_t layers = Peel::Component(size, peel.axis);
    QCOMPARE(static_cast<std::int32_t>(layout.layers.size()), layers);
    for (std::int32_t shown = 0; shown + 1 < layers; ++shown) {
      QVERIFY(peel.PeelOneMore(size));
      QCOMPARE(layout.layers[static_cast<std::size_t>(shown)].layer, peel.InnermostLayer(size));
    }
    QCOMPARE(layout.layers.back().layer, peel.fromHigh ? 0 : layers - 1);

    const LayerMapLayer& front = layout.layers.front();
    const double middle = layout.square / 2.0;
    const std::optional<CellIndex> rightOfCorner =
        CellAt(layout, front.squares.x + layout.pitch + middle, front.squares.y + middle);
    const std::optional<CellIndex> belowCorner =
        CellAt(layout, front.squares.x + middle, front.squares.y + layout.pitch + middle);
    QVERIFY(rightOfCorner && belowCorner);
    QCOMPARE(*rightOfCorner, front.topLeft + LatticeStepFor(CursorKey::Right, camera));
    const CellIndex down = LatticeStepFor(CursorKey::Down, camera);
    QCOMPARE(Peel::Component(down, peel.axis) == 0, upKeyWithinLayer);
    if (upKeyWithinLayer) QCOMPARE(*belowCorner, front.topLeft + down);
    // Whatever the keys do, the squares beside and below the corner are other cells of its layer.
    QCOMPARE(Peel::Component(*rightOfCorner, peel.axis), front.layer);
    QCOMPARE(Peel::Component(*belowCorner, peel.axis), front.layer);
    QVERIFY(!(*rightOfCorner == *belowCorner) && !(*belowCorner == front.topLeft));
  }

  // When not all layers fit, the focus layer is shown, in the middle of those shown as far as the
  // ends allow.
  void largeBoxKeepsTheFocusLayerShown_data() {
    QTest::addColumn<bool>("fromHigh");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<std::int32_t>("focus");
    for (const bool fromHigh : {true, false}) {
      const char* side = fromHigh ? "high" : "low";
      for (const std::int32_t focus : {0, 1, 10, 19}) {
        QTest::addRow("%s, focus %d", side, focus)
            << fromHigh << kStartWidth << kStartHeight << 1.0 << focus;
      }
      QTest::addRow("%s, focus 7, scale 2", side)
          << fromHigh << kStartWidth << kStartHeight << 2.0 << std::int32_t{7};
      QTest::addRow("%s, focus 12, portrait", side)
          << fromHigh << 390.0 << 700.0 << 1.0 << std::int32_t{12};
    }
  }
  void largeBoxKeepsTheFocusLayerShown() {
    QFETCH(bool, fromHigh);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(std::int32_t, focus);
    const GridSize size{20, 20, 20};
    const LayerMapFacing facing = LayerMapFacing::Seen(CameraOn(0, fromHigh));
    const LayerMapLayout layout = LayOutLayerMap({size, facing, width, height, scale, focus});
    const auto shown = static_cast<std::int32_t>(layout.layers.size());
    QVERIFY(shown >= 2 && shown < 20);
    QCOMPARE(layout.hiddenBefore + shown + layout.hiddenAfter, 20);
    const auto found =
        std::find_if(layout.layers.begin(), layout.layers.end(),
                     [&](const LayerMapLayer& layer) { return layer.layer == focus; });
    QVERIFY(found != layout.layers.end());
    const auto shownAt = static_cast<std::int32_t>(found - layout.layers.begin());
    QVERIFY(shownAt == (shown - 1) / 2 || layout.hiddenBefore == 0 || layout.hiddenAfter == 0);
    const bool front = focus == (fromHigh ? 19 : 0);
    const bool back = focus == (fromHigh ? 0 : 19);
    if (front) QCOMPARE(layout.hiddenBefore, 0);
    if (back) QCOMPARE(layout.hiddenAfter, 0);
  }

  // The focus layer sits in the middle of those shown, or just before it when an even number
  // shows, as far as the ends allow: the first shown is its place from the front less half the
  // others.
  void theFocusLayerSitsInTheMiddleOfThoseShown_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("fromHigh");
    QTest::addColumn<std::int32_t>("focus");
    QTest::addColumn<bool>("evenCount");
    const GridSize cube16{16, 16, 16};
    for (const std::int32_t focus : {9, 8, 6}) {
      QTest::addRow("16^3 at the start view, focus %d", focus)
          << cube16 << kStartWidth << kStartHeight << false << focus << true;
    }
    QTest::newRow("16^3, high side")
        << cube16 << kStartWidth << kStartHeight << true << std::int32_t{7} << true;
    QTest::newRow("20^3 portrait")
        << GridSize{20, 20, 20} << 390.0 << 700.0 << false << std::int32_t{10} << false;
  }
  void theFocusLayerSitsInTheMiddleOfThoseShown() {
    QFETCH(GridSize, size);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, fromHigh);
    QFETCH(std::int32_t, focus);
    QFETCH(bool, evenCount);
    const LayerMapLayout layout = LayOutLayerMap(
        {size, LayerMapFacing::Seen(CameraOn(0, fromHigh)), width, height, 1.0, focus});
    const auto shown = static_cast<std::int32_t>(layout.layers.size());
    QCOMPARE(shown % 2 == 0, evenCount);
    const std::int32_t fromFront = fromHigh ? size.x - 1 - focus : focus;
    QVERIFY(fromFront - (shown - 1) / 2 > 0);  // clear of the ends
    QCOMPARE(layout.hiddenBefore, fromFront - (shown - 1) / 2);
  }

  // On a phone, a finger's squares: at least 32 pixels, as many whole layers as fit, in the view,
  // along whichever edge has room; the pager's buttons as large when not every layer shows.
  void fingerSizedSquaresFitAPhone_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("allShown");
    const GridSize cube8{8, 8, 8};
    QTest::newRow("8^3, 390 x 844") << cube8 << 390.0 << 844.0 << 3.0 << false;
    QTest::newRow("8^3, 390 x 700") << cube8 << 390.0 << 700.0 << 2.0 << false;
    QTest::newRow("8^3, 320 x 568") << cube8 << 320.0 << 568.0 << 2.0 << false;
    QTest::newRow("8^3, landscape 844 x 390") << cube8 << 844.0 << 390.0 << 3.0 << false;
    QTest::newRow("8^3, tablet 768 x 1024") << cube8 << 768.0 << 1024.0 << 2.0 << false;
    QTest::newRow("3^3, 390 x 844") << GridSize{3, 3, 3} << 390.0 << 844.0 << 3.0 << true;
    QTest::newRow("6^3, 390 x 844") << GridSize{6, 6, 6} << 390.0 << 844.0 << 1.5 << false;
    QTest::newRow("200x6x6, 390 x 844") << GridSize{200, 6, 6} << 390.0 << 844.0 << 3.0 << false;
  }
  void fingerSizedSquaresFitAPhone() {
    QFETCH(GridSize, size);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(bool, allShown);
    const LayerMapLayout layout =
        LayOutLayerMap({size, LayerMapFacing{}, width, height, scale, size.x - 1, /*touch=*/true});
    QVERIFY(!layout.layers.empty());
    QVERIFY2(layout.square >= 32.0, qPrintable(QString::number(layout.square)));
    QCOMPARE(layout.hiddenBefore + layout.hiddenAfter == 0, allShown);
    QCOMPARE(layout.pager.has_value(), !allShown);
    const Rect& panel = layout.panel;
    QVERIFY(panel.x >= 0.0 && panel.y >= 0.0 && panel.Right() <= width && panel.Bottom() <= height);
    for (const LayerMapLayer& layer : layout.layers) {
      QVERIFY(panel.x <= layer.squares.x && layer.squares.Right() <= panel.Right());
      QVERIFY(panel.y <= layer.label.y && layer.squares.Bottom() <= panel.Bottom());
    }
    if (layout.pager) {
      for (const Rect& button : {layout.pager->towardsFront, layout.pager->towardsBack}) {
        QVERIFY(button.width >= 32.0 && button.height >= 32.0);
      }
    }
  }

  // While layers are hidden, the pager lies across the panel's top, clear of every layer: its
  // buttons, and only they, turn a page of as many layers as show, as far as the ends allow.
  void thePagerTurnsPagesOfTheLayersShown_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<std::int32_t>("focus");
    const double w = kStartWidth;
    const double h = kStartHeight;
    QTest::newRow("200x6x6") << GridSize{200, 6, 6} << w << h << 1.0 << false << std::int32_t{105};
    QTest::newRow("200x6x6 scale 2")
        << GridSize{200, 6, 6} << w << h << 2.0 << false << std::int32_t{199};
    QTest::newRow("40^3") << GridSize{40, 40, 40} << w << h << 1.0 << false << std::int32_t{20};
    QTest::newRow("20^3 portrait")
        << GridSize{20, 20, 20} << 390.0 << 700.0 << 1.0 << false << std::int32_t{3};
    QTest::newRow("8^3 by finger")
        << GridSize{8, 8, 8} << 390.0 << 844.0 << 3.0 << true << std::int32_t{4};
    QTest::newRow("3^3: no pager")
        << GridSize{3, 3, 3} << w << h << 1.0 << false << std::int32_t{1};
  }
  void thePagerTurnsPagesOfTheLayersShown() {
    QFETCH(GridSize, size);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(bool, touch);
    QFETCH(std::int32_t, focus);
    LayerMapRequest request{size, LayerMapFacing{}, width, height, scale, focus, touch};
    const LayerMapLayout layout = LayOutLayerMap(request);
    const auto shown = static_cast<std::int32_t>(layout.layers.size());
    QCOMPARE(layout.pager.has_value(), shown < size.x);
    if (!layout.pager) {
      QCOMPARE(TurnPage(request, MapPage::TowardsBack), focus);
      return;
    }
    const LayerMapPager& pager = *layout.pager;
    const auto middle = [](const Rect& rect) {
      return std::pair{rect.x + rect.width / 2, rect.y + rect.height / 2};
    };
    for (const Rect& part : {pager.towardsFront, pager.towardsBack, pager.caption}) {
      QVERIFY(layout.panel.x <= part.x && part.Right() <= layout.panel.Right());
      QVERIFY(layout.panel.y <= part.y && part.Bottom() <= layout.panel.Bottom());
      for (const LayerMapLayer& layer : layout.layers) {
        QVERIFY(!Overlap(part, layer.squares) && !Overlap(part, layer.label));
      }
    }
    QVERIFY(pager.caption.width > 2 * pager.towardsFront.width);
    const auto [frontX, frontY] = middle(pager.towardsFront);
    const auto [backX, backY] = middle(pager.towardsBack);
    const auto [captionX, captionY] = middle(pager.caption);
    QCOMPARE(PageButtonAt(layout, frontX, frontY), std::optional(MapPage::TowardsFront));
    QCOMPARE(PageButtonAt(layout, backX, backY), std::optional(MapPage::TowardsBack));
    QVERIFY(!PageButtonAt(layout, captionX, captionY));
    const std::int32_t hidden = layout.hiddenBefore + layout.hiddenAfter;
    for (const MapPage page : {MapPage::TowardsBack, MapPage::TowardsFront}) {
      LayerMapRequest turned = request;
      turned.focusLayer = TurnPage(request, page);
      const LayerMapLayout after = LayOutLayerMap(turned);
      QCOMPARE(static_cast<std::int32_t>(after.layers.size()), shown);
      QCOMPARE(
          after.hiddenBefore,
          std::clamp(layout.hiddenBefore + static_cast<std::int32_t>(page) * shown, 0, hidden));
    }
  }

  // A wheel's steps move the layers shown by as many, and stop at the ends.
  void wheelMovesTheShownLayers_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<bool>("fromHigh");
    QTest::addColumn<std::int32_t>("focus");
    QTest::addColumn<std::int32_t>("steps");
    const GridSize large{20, 20, 20};
    QTest::newRow("one back from the front") << large << true << std::int32_t{19} << 1;
    QTest::newRow("two back, low side") << large << false << std::int32_t{0} << 2;
    QTest::newRow("one forward from the middle") << large << true << std::int32_t{10} << -1;
    QTest::newRow("forward at the front") << large << false << std::int32_t{0} << -1;
    QTest::newRow("far past the back") << large << true << std::int32_t{10} << 100;
    QTest::newRow("far past the front") << large << false << std::int32_t{10} << -100;
    QTest::newRow("all shown") << GridSize{3, 3, 3} << true << std::int32_t{1} << 1;
  }
  void wheelMovesTheShownLayers() {
    QFETCH(GridSize, size);
    QFETCH(bool, fromHigh);
    QFETCH(std::int32_t, focus);
    QFETCH(std::int32_t, steps);
    LayerMapRequest request{
        size, LayerMapFacing::Seen(CameraOn(0, fromHigh)), kStartWidth, kStartHeight, 1.0, focus};
    const LayerMapLayout before = LayOutLayerMap(request);
    request.focusLayer = ScrollLayers(request, steps);
    const LayerMapLayout after = LayOutLayerMap(request);
    QCOMPARE(after.layers.size(), before.layers.size());
    const std::int32_t hidden = before.hiddenBefore + before.hiddenAfter;
    QCOMPARE(after.hiddenBefore, std::clamp(before.hiddenBefore + steps, 0, hidden));
  }

  // Along the bottom of a wide view and the right of a tall one, a margin from the edge, centred.
  void mapLiesAlongTheLongerSide_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<LayerMapEdge>("edge");
    QTest::newRow("start view") << kStartWidth << kStartHeight << LayerMapEdge::Bottom;
    QTest::newRow("square") << 500.0 << 500.0 << LayerMapEdge::Bottom;
    QTest::newRow("portrait") << 390.0 << 700.0 << LayerMapEdge::Right;
  }
  void mapLiesAlongTheLongerSide() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(LayerMapEdge, edge);
    const LayerMapLayout layout =
        LayOutLayerMap({GridSize{4, 4, 4}, LayerMapFacing{}, width, height, 1.0, 0});
    QCOMPARE(layout.edge, edge);
    const Rect& panel = layout.panel;
    if (edge == LayerMapEdge::Bottom) {
      QCOMPARE(panel.Bottom(), height - 4.0);
      QVERIFY(std::fabs(panel.x + panel.width / 2.0 - width / 2.0) <= 1.0);
    } else {
      QCOMPARE(panel.Right(), width - 4.0);
      QVERIFY(std::fabs(panel.y + panel.height / 2.0 - height / 2.0) <= 1.0);
    }
    for (const LayerMapLayer& layer : layout.layers) {
      QVERIFY(panel.x <= layer.label.x && layer.squares.Right() <= panel.Right());
      QVERIFY(panel.y <= layer.label.y && layer.squares.Bottom() <= panel.Bottom());
    }
  }

  // At the start view the map stays below the box's lowest cube, up to 5 x 5 x 5 at scale 1 and 2
  // (from 6 x 6 x 6 on, the front row's lowest edges reach into it).
  void mapClearsTheBoxOfTheStartView_data() {
    QTest::addColumn<std::int32_t>("side");
    QTest::addColumn<double>("scale");
    // The lowest pixel of the box's cubes at the start view: the front bottom corner of the
    // nearest cube, the camera (100, 5, 0) from the target, focal length 50 (core/cameraplace.h)
    // through scene/camera.cpp's projection.
    QTest::addColumn<double>("lowestCube");
    QTest::newRow("3x3x3") << std::int32_t{3} << 1.0 << 295.2;
    QTest::newRow("5x5x5") << std::int32_t{5} << 1.0 << 350.5;
    QTest::newRow("5x5x5 scale 2") << std::int32_t{5} << 2.0 << 350.5;
  }
  void mapClearsTheBoxOfTheStartView() {
    QFETCH(std::int32_t, side);
    QFETCH(double, scale);
    QFETCH(double, lowestCube);
    const LayerMapLayout layout = LayOutLayerMap(
        {GridSize{side, side, side}, LayerMapFacing{}, kStartWidth, kStartHeight, scale, 0});
    QCOMPARE(static_cast<std::int32_t>(layout.layers.size()), side);
    QVERIFY2(layout.panel.y >= lowestCube, qPrintable(QString::number(layout.panel.y)));
  }
};

QTEST_APPLESS_MAIN(LayerMapTest)
#include "test_layermap.moc"
