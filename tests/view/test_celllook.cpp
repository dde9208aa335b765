// How each cell is drawn, from the board and the view's state alone.
#include <QtTest>

#include "support/grids.h"
#include "view/celllook.h"
#include "view/viewstate.h"

using namespace cubeflip;

Q_DECLARE_METATYPE(CellShape)
Q_DECLARE_METATYPE(CellTint)

class CellLookTest : public QObject {
  Q_OBJECT

 private slots:
  void lookFollowsLampPreviewAndHover_data() {
    QTest::addColumn<bool>("lit");
    QTest::addColumn<bool>("previewInverted");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<CellShape>("shape");
    QTest::addColumn<CellTint>("tint");
    QTest::newRow("lit") << true << false << false << CellShape::Cube << CellTint::Normal;
    QTest::newRow("unlit") << false << false << false << CellShape::Hidden << CellTint::Normal;
    QTest::newRow("lit, blinked away")
        << true << true << false << CellShape::Hidden << CellTint::Normal;
    QTest::newRow("unlit, blinked in")
        << false << true << false << CellShape::Cube << CellTint::Normal;
    QTest::newRow("hovered") << true << false << true << CellShape::Cube << CellTint::Highlight;
    // A click hides the hovered cube; it stays the hovered one, red, until the pointer moves.
    QTest::newRow("hovered, put out")
        << false << false << true << CellShape::Hidden << CellTint::Highlight;
  }
  void lookFollowsLampPreviewAndHover() {
    QFETCH(bool, lit);
    QFETCH(bool, previewInverted);
    QFETCH(bool, hovered);
    QFETCH(CellShape, shape);
    QFETCH(CellTint, tint);
    const CellLook look =
        LookOf({.lit = lit, .previewInverted = previewInverted, .hovered = hovered});
    QCOMPARE(look.shape, shape);
    QCOMPARE(look.tint, tint);
  }

  void factsAreReadFromTheBoardAndTheViewState() {
    PuzzleGrid grid = testsupport::MakeGrid({3, 3, 3});
    grid.SetCell({1, 1, 1}, true);
    ViewState view;
    view.hover = CellIndex{1, 1, 1};
    view.TogglePreview({0, 1, 1});
    QCOMPARE(LookOfCell(grid, view, {1, 1, 1}), (CellLook{CellShape::Cube, CellTint::Highlight}));
    QCOMPARE(LookOfCell(grid, view, {0, 1, 1}), (CellLook{CellShape::Cube, CellTint::Normal}));
    QCOMPARE(LookOfCell(grid, view, {2, 1, 1}), (CellLook{CellShape::Hidden, CellTint::Normal}));
    QVERIFY(!view.TogglePreview({0, 1, 1}));
    QCOMPARE(LookOfCell(grid, view, {0, 1, 1}), (CellLook{CellShape::Hidden, CellTint::Normal}));
  }
};

QTEST_APPLESS_MAIN(CellLookTest)
#include "test_celllook.moc"
