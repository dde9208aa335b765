// The hover is always the cube under the pointer: keys and the wheel that move the picture under a
// still pointer leave the red cube, and the next click, on the cube now under it, never on the
// one that was there before.
#include <QtTest>

#include "scene/picking.h"
#include "support/grids.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using testsupport::ShownGame;

namespace {

std::optional<CellIndex> Hovered(const ShownGame& shown) {
  return shown.game.HoverCube() ? std::optional(shown.game.HoverCube()->Index()) : std::nullopt;
}

// What a fresh pick finds at `at` in the picture as it is now.
std::optional<CellIndex> UnderPointer(ShownGame& shown, QPoint at) {
  const auto* viewer = shown.Viewer();
  const std::optional<cubeflip::TGLCube> cube = cubeflip::PickCube(
      shown.game.GLScene, &shown.game.GLCamera, viewer->width(), viewer->height(), at.x(), at.y());
  return cube ? std::optional(cube->Index()) : std::nullopt;
}

bool RedNear(const ShownGame& shown, const QImage& frame, QPoint at) {
  return shown.SeenNear(frame, at, 3, [](QColor seen) {
    return seen.red() > 200 && seen.green() < 60 && seen.blue() < 60;
  });
}

struct Keystroke {
  int key;
  Qt::KeyboardModifiers modifiers;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Keystroke>)

class HoverFollowsTest : public QObject {
  Q_OBJECT

 private slots:
  void theClickPressesTheCubeNowUnderThePointer_data() {
    QTest::addColumn<QList<Keystroke>>("keys");
    QTest::addColumn<int>("wheelNotches");
    QTest::addColumn<bool>("hoverMoves");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("peel") << QList<Keystroke>{{Qt::Key_BracketRight, none}} << 0 << true;
    QTest::newRow("spread") << QList<Keystroke>(6, {Qt::Key_Plus, none}) << 0 << true;
    QTest::newRow("turn by key") << QList<Keystroke>(8, {Qt::Key_Right, Qt::ShiftModifier}) << 0
                                 << true;
    QTest::newRow("turn, then home")
        << QList<Keystroke>{{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Home, none}} << 0 << false;
    QTest::newRow("wheel") << QList<Keystroke>{} << -8 << true;
  }
  void theClickPressesTheCubeNowUnderThePointer() {
    QFETCH(QList<Keystroke>, keys);
    QFETCH(int, wheelNotches);
    QFETCH(bool, hoverMoves);
    ShownGame shown({3, 3, 3});
    const QPoint at = shown.FrontFacePixel(2, 2, 2);
    shown.MoveTo(at);
    QCOMPARE(Hovered(shown), std::optional(CellIndex{2, 2, 2}));
    for (const Keystroke& key : keys) shown.Key(key.key, key.modifiers);
    if (wheelNotches != 0) {
      QWheelEvent wheel(QPointF(at), shown.Viewer()->mapToGlobal(QPointF(at)), QPoint(),
                        QPoint(0, 120 * wheelNotches), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(shown.Viewer(), &wheel);
    }
    const std::optional<CellIndex> under = UnderPointer(shown, at);
    QCOMPARE(Hovered(shown), under);
    QCOMPARE(under != std::optional(CellIndex{2, 2, 2}), hoverMoves);

    const std::vector<std::uint8_t> before = shown.game.Cells.Board();
    shown.Press(at, Qt::LeftButton);
    cubeflip::PuzzleGrid expected = testsupport::MakeGrid({3, 3, 3});
    expected.SetBoard(before);
    if (under) expected.ToggleCell(*under);
    QCOMPARE(shown.game.Cells.Board(), expected.Board());
    QCOMPARE(shown.game.Session().MoveCount(), under ? 1 : 0);
  }

  // A hint mark lets the pointer reach an unlit cell: the cell a click would press shows as a red
  // outline round its mark, and goes once the pointer leaves it.
  void anUnlitHintedCellUnderThePointerShowsARedOutline() {
    ShownGame shown({3, 3, 3});
    // 3 x 3 x 3 has one solution of any board: these two presses, the first of which is unlit.
    cubeflip::PuzzleGrid board = testsupport::MakeGrid({3, 3, 3});
    board.ToggleCell({2, 0, 0});
    board.ToggleCell({2, 1, 0});
    shown.game.BeginWithBoard(board.Board());
    shown.Key(Qt::Key_H);
    QTRY_COMPARE(shown.game.View().hintMarks.size(), std::size_t{1});
    const CellIndex marked = shown.game.View().hintMarks.front();
    QVERIFY(!shown.game.Cells.IsLit(marked));
    const QPoint edge =
        shown.PixelOf({10.0f * marked.i + 2.5f, 10.0f * marked.j + 2.5f, 10.0f * marked.k});
    QVERIFY(!RedNear(shown, shown.Frame(), edge));
    shown.MoveTo(shown.FrontFacePixel(marked.i, marked.j, marked.k));
    QCOMPARE(Hovered(shown), std::optional(marked));
    QVERIFY(RedNear(shown, shown.Frame(), edge));
    shown.MoveTo({2, 2});
    QCOMPARE(Hovered(shown), std::nullopt);
    QVERIFY(!RedNear(shown, shown.Frame(), edge));
  }
};

QTEST_MAIN(HoverFollowsTest)
#include "test_hoverfollows.moc"
