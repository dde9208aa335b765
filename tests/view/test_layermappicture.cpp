// What the layer map paints: each square's fill and outline from its lamp, the hover, the hint
// marks and the peel, each layer's number, and on a deep box the pager's caption and buttons.
#include <QtTest>

#include "puzzle/grid.h"
#include "support/grids.h"
#include "view/layermappicture.h"
#include "view/viewstate.h"

using namespace cubeflip;

namespace {

// The lit, hovered and hinted cells share the layer i = 2, which the test peels, and no two roles
// fall on one square, so each effect is read alone under the fade.
constexpr CellIndex kLit{2, 0, 0};
constexpr CellIndex kHovered{2, 1, 0};
constexpr CellIndex kHinted{2, 2, 2};

// The result points into the picture, which must outlive it. A cell with no square ends the run
// through qFatal, which does not return, so no value is needed after the loop.
const MapSquare& SquareOfCell(const LayerMapPicture& picture, CellIndex cell) {
  for (const MapSquare& square : picture.squares) {
    if (square.cell == cell) return square;
  }
  qFatal("no square for %d %d %d", cell.i, cell.j, cell.k);
}

// The focus is the highest index along x, the front layer under the default facing: i = 2 for a 3
// x 3 x 3 box.
LayerMapLayout StartLayout(GridSize size) {
  return LayOutLayerMap({size, LayerMapFacing{}, 632.0, 446.0, 1.0, size.x - 1});
}

}  // namespace

// Each test lays a map out, paints a picture from that layout, a board and a view, and checks the
// picture against the same layout, so positions and layer counts are not written out twice.
class LayerMapPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void squaresShowLampsHoverHintsAndPeel_data() {
    QTest::addColumn<bool>("contrast");
    QTest::newRow("colours") << false;
    QTest::newRow("contrast") << true;
  }
  void squaresShowLampsHoverHintsAndPeel() {
    QFETCH(bool, contrast);
    PuzzleGrid board = testsupport::MakeGrid({3, 3, 3});
    board.SetCell(kLit, true);
    ViewState view;
    view.hover = kHovered;
    view.hintMarks = {kHinted};
    view.contrast = contrast;
    view.peel = {0, true, 1};  // the front layer, i = 2
    const LayerMapLayout layout = StartLayout({3, 3, 3});
    const LayerMapPicture picture = PictureOfLayerMap(layout, board, view);
    QCOMPARE(picture.squares.size(), std::size_t{27});
    QCOMPARE(picture.panel, layout.panel);
    for (const MapSquare& square : picture.squares) {
      QCOMPARE(square.rect, *SquareOf(layout, square.cell));
    }
    // Expected colour on a peeled layer: alpha alone is scaled, and the cast drops any fraction.
    // An alpha of 255 becomes kMapPeeledAlpha, and 0 stays 0.
    const auto faded = [](Rgba colour) {
      colour.a = static_cast<std::uint8_t>(colour.a * kMapPeeledAlpha / 255);
      return colour;
    };
    const MapSquare& lit = SquareOfCell(picture, kLit);
    QVERIFY(lit.filled);
    QCOMPARE(lit.fill, faded(kMapLit));
    const MapSquare& hovered = SquareOfCell(picture, kHovered);
    QVERIFY(!hovered.filled);
    // The hover's outline is expected at full strength although its layer is peeled, and contrast
    // changes which colour that is.
    QCOMPARE(hovered.outline, contrast ? kMapContrastHover : kMapHover);
    QVERIFY(hovered.outlineWidth > 1.0);
    const MapSquare& hinted = SquareOfCell(picture, kHinted);
    QVERIFY(hinted.hinted && !hinted.filled);
    // A hint leaves the outline as any unlit square's, here faded by the peel; the hinted flag
    // alone carries the mark.
    QCOMPARE(hinted.outline, faded(kMapUnlitOutline));
    const MapSquare& behind = SquareOfCell(picture, {1, 1, 1});
    QVERIFY(!behind.hinted && !behind.filled);
    QCOMPARE(behind.outline, kMapUnlitOutline);
    // One label a layer, from the front. The peeled layer loses its number but still counts, so
    // the next one reads 2.
    QCOMPARE(picture.labels.size(), std::size_t{3});
    QCOMPARE(picture.labels[0].text, std::string("peeled"));
    QCOMPARE(picture.labels[1].text, std::string("2"));
  }

  // A box too deep to show whole: each layer's label is its number from the front, and the
  // pager's caption says which layers show of how many, its buttons greyed where no page is left.
  void deepBoxLabelsSayWhatTheyCount_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<std::int32_t>("focus");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("firstLabel");
    // Numbers run from the front, so index 104 is layer 200 - 104 = 96, inside the 30 layers 82 to
    // 111. At either end the window stays full instead of running past the box.
    QTest::newRow("200x6x6, the middle") << GridSize{200, 6, 6} << std::int32_t{104} << false
                                         << QString("layers 82\u2013111 of 200") << 82;
    QTest::newRow("200x6x6, the front") << GridSize{200, 6, 6} << std::int32_t{199} << false
                                        << QString("layers 1\u201330 of 200") << 1;
    QTest::newRow("200x6x6, the back") << GridSize{200, 6, 6} << std::int32_t{0} << false
                                       << QString("layers 171\u2013200 of 200") << 171;
    QTest::newRow("8^3 by finger, one layer")
        << GridSize{8, 8, 8} << std::int32_t{3} << true << QString("layer 5 of 8") << 5;
  }
  void deepBoxLabelsSayWhatTheyCount() {
    QFETCH(GridSize, size);
    QFETCH(std::int32_t, focus);
    QFETCH(bool, touch);
    QFETCH(QString, caption);
    QFETCH(int, firstLabel);
    const double width = touch ? 390.0 : 632.0;
    const double height = touch ? 844.0 : 446.0;
    const LayerMapLayout layout =
        LayOutLayerMap({size, LayerMapFacing{}, width, height, 1.0, focus, touch});
    const LayerMapPicture picture =
        PictureOfLayerMap(layout, testsupport::MakeGrid(size), ViewState{});
    QStringList shown;
    QStringList numbers;
    // The list's size before each append is the label's offset: from 82 the labels must read 82,
    // 83 and on. How many there are is left to the caption and the count of squares.
    for (const MapLabel& label : picture.labels) {
      numbers << QString::number(firstLabel + static_cast<int>(shown.size()));
      shown << QString::fromStdString(label.text);
    }
    QCOMPARE(shown, numbers);
    QVERIFY(picture.pager.has_value());
    QCOMPARE(QString::fromStdString(picture.pager->caption.text), caption);
    // A greyed arrow is not in the labels' colour.
    const Rgba ink = picture.labels.front().colour;
    // With layers 1 to 30 showing, nothing lies nearer the front, so that arrow is greyed while
    // the other keeps the labels' ink.
    QCOMPARE(picture.pager->towardsFront.arrow.colour != ink, layout.hiddenBefore == 0);
    QCOMPARE(picture.pager->towardsBack.arrow.colour != ink, layout.hiddenAfter == 0);
    // Squares exist for the layers on show alone: 30 layers of 6 x 6 make 1080, not the box's
    // 7200.
    QCOMPARE(picture.squares.size(),
             layout.layers.size() * static_cast<std::size_t>(size.y * size.z));
  }

  void aHiddenMapPaintsNothing() {
    // The default layout stands for a hidden map; the board still has cells, so it is the layout
    // that decides whether anything is painted.
    const LayerMapPicture picture =
        PictureOfLayerMap(LayerMapLayout{}, testsupport::MakeGrid({3, 3, 3}), ViewState{});
    QVERIFY(picture.squares.empty() && picture.labels.empty());
    QCOMPARE(picture.panel, Rect{});
  }
};

QTEST_GUILESS_MAIN(LayerMapPictureTest)
#include "test_layermappicture.moc"
