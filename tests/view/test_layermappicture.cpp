// What the layer map paints: each square's fill and outline from its lamp, the hover, the hint
// marks and the peel, and the labels that count the layers not shown.
#include <QtTest>

#include "puzzle/grid.h"
#include "support/grids.h"
#include "view/layermappicture.h"
#include "view/viewstate.h"

using namespace cubeflip;

namespace {

constexpr CellIndex kLit{2, 0, 0};
constexpr CellIndex kHovered{2, 1, 0};
constexpr CellIndex kHinted{2, 2, 2};

const MapSquare& SquareOfCell(const LayerMapPicture& picture, CellIndex cell) {
  for (const MapSquare& square : picture.squares) {
    if (square.cell == cell) return square;
  }
  qFatal("no square for %d %d %d", cell.i, cell.j, cell.k);
}

LayerMapLayout StartLayout(GridSize size) {
  return LayOutLayerMap({size, LayerMapFacing{}, 632.0, 446.0, 1.0, size.x - 1});
}

}  // namespace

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
    const auto faded = [](Rgba colour) {
      colour.a = static_cast<std::uint8_t>(colour.a * kMapPeeledAlpha / 255);
      return colour;
    };
    const MapSquare& lit = SquareOfCell(picture, kLit);
    QVERIFY(lit.filled);
    QCOMPARE(lit.fill, faded(kMapLit));
    const MapSquare& hovered = SquareOfCell(picture, kHovered);
    QVERIFY(!hovered.filled);
    QCOMPARE(hovered.outline, contrast ? kMapContrastHover : kMapHover);
    QVERIFY(hovered.outlineWidth > 1.0);
    const MapSquare& hinted = SquareOfCell(picture, kHinted);
    QVERIFY(hinted.hinted && !hinted.filled);
    QCOMPARE(hinted.outline, faded(kMapUnlitOutline));
    const MapSquare& behind = SquareOfCell(picture, {1, 1, 1});
    QVERIFY(!behind.hinted && !behind.filled);
    QCOMPARE(behind.outline, kMapUnlitOutline);
    QCOMPARE(picture.labels.size(), std::size_t{3});
    QCOMPARE(picture.labels[0].text, std::string("peeled"));
    QCOMPARE(picture.labels[1].text, std::string("2"));
  }

  // A box too deep to show whole: the first and last labels count the layers beyond them.
  void labelsCountTheLayersNotShown() {
    const GridSize size{40, 40, 40};
    const LayerMapLayout layout = LayOutLayerMap({size, LayerMapFacing{}, 632.0, 446.0, 1.0, 20});
    QVERIFY(layout.hiddenBefore > 0 && layout.hiddenAfter > 0);
    const LayerMapPicture picture =
        PictureOfLayerMap(layout, testsupport::MakeGrid(size), ViewState{});
    const QString first = QString::fromStdString(picture.labels.front().text);
    const QString last = QString::fromStdString(picture.labels.back().text);
    QVERIFY2(first.startsWith(
                 QString("\u00AB%1 %2").arg(layout.hiddenBefore).arg(layout.hiddenBefore + 1)),
             qPrintable(first));
    QVERIFY2(last.endsWith(QString(" %1\u00BB").arg(layout.hiddenAfter)), qPrintable(last));
    QCOMPARE(picture.squares.size(), layout.layers.size() * 40 * 40);
  }

  void aHiddenMapPaintsNothing() {
    const LayerMapPicture picture =
        PictureOfLayerMap(LayerMapLayout{}, testsupport::MakeGrid({3, 3, 3}), ViewState{});
    QVERIFY(picture.squares.empty() && picture.labels.empty());
    QCOMPARE(picture.panel, Rect{});
  }
};

QTEST_GUILESS_MAIN(LayerMapPictureTest)
#include "test_layermappicture.moc"
