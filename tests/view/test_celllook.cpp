// How each cell is drawn, from the board and the view's state alone.
#include <QtTest>

#include "support/grids.h"
#include "view/celllook.h"
#include "view/viewstate.h"

using namespace cubeflip;

// Checks how a cell's facts turn into its shape, tint, marks and fade. A table of hand-built facts
// goes straight through LookOf, a second test calls CelebrationGlow at chosen moments, and a third
// runs LookOfCell on a real grid and view state, so that gathering the facts is tested apart from
// deciding on them. The metatype declarations let both structs travel through the table's columns.
// Only the last test builds up state, and there the order of its steps matters.
Q_DECLARE_METATYPE(CellFacts)
Q_DECLARE_METATYPE(CellLook)

namespace QTest {
// The specialisation has to come before the first comparison of two looks, since a template may
// not be specialised after it has been used.
template <>
char* toString(const CellLook& look) {
  // QtTest frees the returned text with delete[], so it must be a heap copy; the buffer of
  // toUtf8() ends with this statement. Shape and tint print as the numbers of their enumerators.
  return qstrdup(QString("shape %1 tint %2 marks %3 fading %4 opacity %5")
                     .arg(static_cast<int>(look.shape))
                     .arg(static_cast<int>(look.tint))
                     .arg(look.marks)
                     .arg(look.fading)
                     .arg(look.fadeOpacity)
                     .toUtf8());
}
}  // namespace QTest

// QtTest finds the slots by reflection: they must stay private slots, and a slot named like a test
// plus _data fills that test's table before it runs.
class CellLookTest : public QObject {
  Q_OBJECT

 private slots:
  void lookFollowsTheFactsOfTheCell_data() {
    // Each row below must stream its values in the order and with the exact types of these
    // columns.
    QTest::addColumn<CellFacts>("facts");
    QTest::addColumn<CellLook>("look");
    using enum CellShape;
    using enum CellTint;
    // Members left out of the braces keep their defaults, so a short look like this one also
    // expects no marks and no fade.
    QTest::newRow("lit") << CellFacts{.lit = true} << CellLook{Cube, Normal};
    QTest::newRow("unlit") << CellFacts{} << CellLook{Hidden, Normal};
    // The preview flips what the board says: lit and inverted gives hidden, unlit and inverted
    // gives a cube.
    QTest::newRow("lit, blinked away")
        << CellFacts{.lit = true, .previewInverted = true} << CellLook{Hidden, Normal};
    QTest::newRow("unlit, blinked in")
        << CellFacts{.previewInverted = true} << CellLook{Cube, Normal};
    QTest::newRow("hovered") << CellFacts{.lit = true, .hovered = true}
                             << CellLook{Cube, Highlight};
    // A click hides the hovered cube; it stays the hovered one, red, until the pointer moves.
    QTest::newRow("hovered, put out") << CellFacts{.hovered = true} << CellLook{Hidden, Highlight};
    // The cursor adds its mark even where no cube is drawn, and the tint follows the hover alone.
    QTest::newRow("cursor on an unlit cell")
        << CellFacts{.hovered = true, .cursor = true} << CellLook{Hidden, Highlight, kCursorMark};
    // Ghosts stand in only for cells that would otherwise be hidden.
    QTest::newRow("ghost") << CellFacts{.ghosts = true} << CellLook{Ghost, Normal};
    QTest::newRow("ghosts leave lit cells cubes")
        << CellFacts{.lit = true, .ghosts = true} << CellLook{Cube, Normal};
    QTest::newRow("hovered ghost")
        << CellFacts{.hovered = true, .ghosts = true} << CellLook{Ghost, Highlight};
    // The flip comes before the ghosts: lit and inverted counts as not shown, and a cell not shown
    // becomes a ghost.
    QTest::newRow("a blink turns a lit cell into a ghost")
        << CellFacts{.lit = true, .previewInverted = true, .ghosts = true}
        << CellLook{Ghost, Normal};
    QTest::newRow("peeled, lit") << CellFacts{.lit = true, .peeled = true}
                                 << CellLook{Hidden, Normal};
    // Without the peel, the inversion would show a cube and the hint would add its mark; peeling
    // overrides both.
    QTest::newRow("peeled leaves no ghost, mark or blink") << CellFacts{.lit = false,
                                                                        .previewInverted = true,
                                                                        .hinted = true,
                                                                        .peeled = true,
                                                                        .ghosts = true}
                                                           << CellLook{Hidden, Normal};
    QTest::newRow("hint on an unlit cell")
        << CellFacts{.hinted = true} << CellLook{Hidden, Normal, kHintMark};
    // Marks are bits joined with |. Contrast adds the cross only beside a hint.
    QTest::newRow("contrast crosses the hint")
        << CellFacts{.lit = true, .hinted = true, .contrast = true}
        << CellLook{Cube, Normal, kHintMark | kHintCross};
    QTest::newRow("contrast outlines the hovered cube")
        << CellFacts{.lit = true, .hovered = true, .contrast = true}
        << CellLook{Cube, Highlight, kContrastOutline};
    QTest::newRow("contrast outlines the cursor's cell")
        << CellFacts{.hovered = true, .cursor = true, .contrast = true}
        << CellLook{Hidden, Highlight, kCursorMark | kContrastOutline};
    // Where a hint mark or the layer map lets the pointer reach an unlit cell, the cell it would
    // press shows as an outline in the hover's colour; with contrast, the black outline is that.
    QTest::newRow("hovered hint on an unlit cell")
        << CellFacts{.hovered = true, .hinted = true}
        << CellLook{Hidden, Highlight, kHintMark | kHoverOutline};
    // The same hovered cell without the map or a hint gets no outline, as "hovered, put out"
    // expects above.
    QTest::newRow("hovered unlit cell with the map shown")
        << CellFacts{.hovered = true, .mapShown = true}
        << CellLook{Hidden, Highlight, kHoverOutline};
    QTest::newRow("hovered lit cube with the map shown: no outline")
        << CellFacts{.lit = true, .hovered = true, .mapShown = true} << CellLook{Cube, Highlight};
    QTest::newRow("hovered ghost with the map shown: the ghost shows it")
        << CellFacts{.hovered = true, .ghosts = true, .mapShown = true}
        << CellLook{Ghost, Highlight};
    QTest::newRow("hovered unlit hint with contrast: black, not red")
        << CellFacts{.hovered = true, .hinted = true, .contrast = true}
        << CellLook{Hidden, Highlight, kHintMark | kHintCross | kContrastOutline};
    // Without the cursor these facts give kHoverOutline; the cursor's mark replaces it rather than
    // joining it.
    QTest::newRow("the cursor's own outline shows its cell")
        << CellFacts{.hovered = true, .cursor = true, .mapShown = true}
        << CellLook{Hidden, Highlight, kCursorMark};
    // Peeling drops the shape and the outline but leaves the tint, so the expected look is still
    // Highlight.
    QTest::newRow("a peeled hovered cell shows nothing")
        << CellFacts{.hovered = true, .peeled = true, .mapShown = true}
        << CellLook{Hidden, Highlight};
    QTest::newRow("contrast alone changes nothing")
        << CellFacts{.lit = true, .contrast = true} << CellLook{Cube, Normal};
    // A fading cube rises towards what the cell shows now, or falls from it; its shape is already
    // the new one, so picks and outlines follow the board at once.
    QTest::newRow("lit a quarter of the way: fading in")
        << CellFacts{.lit = true, .fading = true, .fadeProgress = 0.25}
        << CellLook{.shape = Cube, .tint = Normal, .fading = true, .fadeOpacity = 0.25f};
    // Falling opacity is one less the progress: 1 - 0.25 = 0.75. A cube fading in uses the
    // progress itself.
    QTest::newRow("put out a quarter of the way: fading out")
        << CellFacts{.fading = true, .fadeProgress = 0.25}
        << CellLook{.shape = Hidden, .tint = Normal, .fading = true, .fadeOpacity = 0.75f};
    QTest::newRow("put out under ghosts: a ghost with the cube fading out")
        << CellFacts{.hovered = true, .ghosts = true, .fading = true, .fadeProgress = 0.5}
        << CellLook{.shape = Ghost, .tint = Highlight, .fading = true, .fadeOpacity = 0.5f};
    // The direction comes from the flipped state, not from lit: the cell now shows as hidden, so
    // the cube falls to 1 - 0.25 = 0.75.
    QTest::newRow("a blink inverts where the fade goes")
        << CellFacts{.lit = true, .previewInverted = true, .fading = true, .fadeProgress = 0.25}
        << CellLook{.shape = Hidden, .tint = Normal, .fading = true, .fadeOpacity = 0.75f};
    // A level's celebration lights unlit cubes as its wave passes them.
    QTest::newRow("an unlit cell in the wave")
        << CellFacts{.glow = 0.5}
        << CellLook{.shape = Hidden, .tint = Normal, .fading = true, .fadeOpacity = 0.5f};
    QTest::newRow("a lit cube is left as it is") << CellFacts{.lit = true, .glow = 0.5}
                                                 << CellLook{Cube, Normal};
    // The running fade wins over the stronger glow: 0.75 is expected, not 0.9.
    QTest::newRow("a cube fading out finishes its fade first")
        << CellFacts{.fading = true, .fadeProgress = 0.25, .glow = 0.9}
        << CellLook{.shape = Hidden, .tint = Normal, .fading = true, .fadeOpacity = 0.75f};
    QTest::newRow("a peeled cell does not glow") << CellFacts{.peeled = true, .glow = 0.5}
                                                 << CellLook{Hidden, Normal};
    QTest::newRow("peeled hides a fade too")
        << CellFacts{.lit = true, .peeled = true, .fading = true, .fadeProgress = 0.5}
        << CellLook{Hidden, Normal};
  }
  void lookFollowsTheFactsOfTheCell() {
    QFETCH(CellFacts, facts);
    // QTEST fetches the expected value from the named column of the current row and compares it as
    // QCOMPARE does.
    QTEST(LookOf(facts), "look");
  }

  // The wave starts on its cell and reaches the farthest corner before its time is out.
  void theCelebrationsWaveRunsOutFromItsStart() {
    const GridSize box{5, 5, 5};
    const CellIndex from{0, 0, 0};
    const CellIndex far{4, 4, 4};
    // Times are taken as fractions of the whole celebration, so the checks hold if its length
    // changes.
    const double end = ViewState::kCelebrationSeconds;
    QCOMPARE(CelebrationGlow({from, 0.0}, box, from), 1.0);
    // QCOMPARE's tolerance for doubles is relative, so a comparison with 0.0 passes only for
    // exactly zero.
    QCOMPARE(CelebrationGlow({from, 0.0}, box, far), 0.0);
    // Near the end the start is dark again while the far corner still glows, which shows a passing
    // wave rather than a glow that fills the box.
    QCOMPARE(CelebrationGlow({from, 0.95 * end}, box, from), 0.0);
    QVERIFY(CelebrationGlow({from, 0.95 * end}, box, far) > 0.0);
    // Halfway, the front stands between the two.
    QVERIFY(CelebrationGlow({from, 0.5 * end}, box, CellIndex{2, 2, 2}) >
            CelebrationGlow({from, 0.5 * end}, box, far));
  }

  void factsAreReadFromTheBoardAndTheViewState() {
    // Only the middle cell is lit; the other cells looked at below are unlit, so a cube there can
    // come only from the preview.
    PuzzleGrid grid = testsupport::MakeGrid({3, 3, 3});
    grid.SetCell({1, 1, 1}, true);
    ViewState view;
    view.hover = CellIndex{1, 1, 1};
    view.TogglePreview({0, 1, 1});
    // One hint lies in the layer peeled below and one outside it, so the same mark is expected to
    // vanish at (0, 0, 0) and stay at (2, 1, 1).
    view.hintMarks = {{0, 0, 0}, {2, 1, 1}};
    // One layer off the low side of axis 2 takes the cells with k = 0; the other cells checked
    // have k = 1 or 2.
    view.peel = {.axis = 2, .fromHigh = false, .layers = 1};
    // The extra parentheses keep the preprocessor from splitting the look at its commas.
    QCOMPARE(LookOfCell(grid, view, {1, 1, 1}), (CellLook{CellShape::Cube, CellTint::Highlight}));
    QCOMPARE(LookOfCell(grid, view, {0, 1, 1}), (CellLook{CellShape::Cube, CellTint::Normal}));
    QCOMPARE(LookOfCell(grid, view, {2, 1, 1}),
             (CellLook{CellShape::Hidden, CellTint::Normal, kHintMark}));
    QCOMPARE(LookOfCell(grid, view, {0, 0, 0}), (CellLook{CellShape::Hidden, CellTint::Normal}));
    // This call does work as well as checking: the second toggle ends the preview and returns
    // false, and the next line relies on the cell being hidden again.
    QVERIFY(!view.TogglePreview({0, 1, 1}));
    QCOMPARE(LookOfCell(grid, view, {0, 1, 1}), (CellLook{CellShape::Hidden, CellTint::Normal}));
    // Half the fade time gives a progress of 0.5, and for this unlit cell an opacity of 1 - 0.5 =
    // 0.5.
    view.fades = {{.cell = {0, 0, 2}, .seconds = ViewState::kFadeSeconds / 2}};
    QCOMPARE(LookOfCell(grid, view, {0, 0, 2}), (CellLook{.shape = CellShape::Hidden,
                                                          .tint = CellTint::Normal,
                                                          .fading = true,
                                                          .fadeOpacity = 0.5f}));
    // A fade belongs to its own cell: the list still holds one, but for (0, 0, 2).
    QVERIFY(!LookOfCell(grid, view, {0, 1, 1}).fading);
  }
};

// The appless main creates no application object, so tests added here must not need an event loop
// or a window. The moc file is included because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(CellLookTest)
#include "test_celllook.moc"
