// The layer map's drawing, which both front ends paint as given: one set of shapes a square
// whatever it shows, its hint mark the middle third, its outline inside it, everything inside
// the panel.
#include <QtTest>

#include "puzzle/grid.h"
#include "support/grids.h"
#include "view/layermapdrawing.h"
#include "view/viewstate.h"

using namespace cubeflip;

Q_DECLARE_METATYPE(GridSize)

namespace {

// The shapes of the squares in turn: fill, hint mark, outline.
constexpr std::size_t kShapesASquare = 3;
constexpr std::size_t kFirstSquareShape = 1;  // after the panel's outline

bool Within(const Rect& inner, const Rect& outer) {
  constexpr double kSlack = 1e-9;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.Right() <= outer.Right() + kSlack && inner.Bottom() <= outer.Bottom() + kSlack;
}

// What a shape covers: a line reaches half its width past its rectangle, one device pixel's for
// the thinnest.
Rect Painted(const MapShape& shape, double scale) {
  if (shape.kind != MapShape::Kind::Stroke) return shape.rect;
  const double half = shape.size > 0.0 ? shape.size / 2 : 0.5 / scale;
  return {shape.rect.x - half, shape.rect.y - half, shape.rect.width + 2 * half,
          shape.rect.height + 2 * half};
}

}  // namespace

class LayerMapDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void squaresMarksAndOutlinesLieWhereTheyShould_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("touch");
    QTest::newRow("3^3") << GridSize{3, 3, 3} << 632.0 << 446.0 << 1.0 << false;
    QTest::newRow("5^3 scale 1.5") << GridSize{5, 5, 5} << 632.0 << 446.0 << 1.5 << false;
    QTest::newRow("8^3 scale 2") << GridSize{8, 8, 8} << 632.0 << 446.0 << 2.0 << false;
    QTest::newRow("200x6x6, paged") << GridSize{200, 6, 6} << 632.0 << 446.0 << 1.0 << false;
    QTest::newRow("8^3 by finger") << GridSize{8, 8, 8} << 390.0 << 844.0 << 3.0 << true;
  }
  void squaresMarksAndOutlinesLieWhereTheyShould() {
    QFETCH(GridSize, size);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(bool, touch);
    const LayerMapLayout layout =
        LayOutLayerMap({size, LayerMapFacing{}, width, height, scale, size.x / 2, touch});
    const LayerMapLayer& front = layout.layers.front();
    const CellIndex hovered = front.topLeft;
    PuzzleGrid dark = testsupport::MakeGrid(size);
    PuzzleGrid lit = testsupport::MakeGrid(size);
    lit.SetAllCells(true);
    ViewState plain;
    plain.hover = hovered;
    ViewState marked = plain;
    ForEachCellInLayer(size, layout.facing.axis, front.layer,
                       [&](CellIndex cell) { marked.hintMarks.push_back(cell); });
    std::sort(marked.hintMarks.begin(), marked.hintMarks.end(), VisitingOrder());
    const LayerMapPicture picture = PictureOfLayerMap(layout, lit, marked);
    const LayerMapDrawing drawing = DrawingOf(picture);
    const LayerMapDrawing bare = DrawingOf(PictureOfLayerMap(layout, dark, plain));
    QCOMPARE(drawing.panel, layout.panel);

    // The same shapes in the same places whatever the squares' lamps and marks.
    QCOMPARE(drawing.shapes.size(), bare.shapes.size());
    for (std::size_t at = 0; at < drawing.shapes.size(); ++at) {
      QVERIFY(drawing.shapes[at].kind == bare.shapes[at].kind);
      QCOMPARE(drawing.shapes[at].rect, bare.shapes[at].rect);
    }
    const Rect panel{0.0, 0.0, layout.panel.width, layout.panel.height};
    for (const MapShape& shape : drawing.shapes) {
      QVERIFY(Within(Painted(shape, scale), panel));
      QVERIFY(Within(Painted(shape, scale), shape.Bounds()));
    }
    for (std::size_t square = 0; square < picture.squares.size(); ++square) {
      const MapSquare& seen = picture.squares[square];
      const MapShape* shapes = &drawing.shapes[kFirstSquareShape + square * kShapesASquare];
      const Rect rect{seen.rect.x - layout.panel.x, seen.rect.y - layout.panel.y, seen.rect.width,
                      seen.rect.height};
      QCOMPARE(shapes[0].rect, rect);
      QCOMPARE(shapes[0].colour, seen.fill);
      // The hint mark: the middle third, to the pixel, in the middle.
      const Rect& mark = shapes[1].rect;
      QVERIFY(std::fabs(mark.width - rect.width / 3) <= 1.0);
      QCOMPARE(mark.width, mark.height);
      QCOMPARE(mark.x - rect.x, rect.Right() - mark.Right());
      QCOMPARE(mark.y - rect.y, rect.Bottom() - mark.Bottom());
      QCOMPARE(shapes[1].colour.a > 0, seen.hinted);
      // The outline, the hover's wider one too, inside the square.
      QVERIFY(shapes[2].kind == MapShape::Kind::Stroke);
      QCOMPARE(shapes[2].size, seen.outlineWidth);
      QVERIFY(Within(Painted(shapes[2], scale), rect));
      QCOMPARE(seen.cell == hovered, shapes[2].size > 1.0);
    }
    // In the bare board nothing is filled or marked: those shapes are there, but transparent.
    for (std::size_t square = 0; square < picture.squares.size(); ++square) {
      const MapShape* shapes = &bare.shapes[kFirstSquareShape + square * kShapesASquare];
      QCOMPARE(shapes[0].colour.a + shapes[1].colour.a, 0);
    }
  }

  void aHiddenMapDrawsNothing() {
    const LayerMapDrawing drawing = DrawingOf(LayerMapPicture{});
    QVERIFY(drawing.shapes.empty());
    QCOMPARE(drawing.panel, Rect{});
  }
};

QTEST_GUILESS_MAIN(LayerMapDrawingTest)
#include "test_layermapdrawing.moc"
