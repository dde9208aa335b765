// The layer map and the full view in the game window: a level solved by clicking the map's squares
// alone (the lit ones told by their pixels), a cell behind a lit cube pressed through its square,
// the 3D preview blinking around a hovered square; F11 filling the screen with the same projection
// and picking, and giving back the start picture pixel for pixel.
#include <QtTest>

#include "puzzle/solvercache.h"
#include "support/grids.h"
#include "support/modalbox.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using testsupport::ShownGame;

namespace {

QPoint CentreOfSquare(const ShownGame& shown, CellIndex cell) {
  const std::optional<cubeflip::Rect> square = SquareOf(shown.game.Core().Map(), cell);
  if (!square) qFatal("no square for %d %d %d", cell.i, cell.j, cell.k);
  return {static_cast<int>(square->x + square->width / 2),
          static_cast<int>(square->y + square->height / 2)};
}

// The map as the screen shows it, over the view: the window grabbed whole.
bool SquareLooksLit(const QImage& window, QPoint centre) {
  const qreal ratio = window.devicePixelRatio();
  const QColor colour = window.pixelColor(static_cast<int>((centre.x() + 0.5) * ratio),
                                          static_cast<int>((centre.y() + 0.5) * ratio));
  return colour.blue() > 200 && colour.red() < 60 && colour.green() < 60;
}

}  // namespace

class LayerMapWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void aLevelIsSolvedByTheMapsSquaresAlone() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_N);
    QTRY_COMPARE(shown.game.Core().Status().level, std::int64_t{1});
    shown.Key(Qt::Key_L);
    QVERIFY(shown.game.LayerMap().isVisible());
    const QImage window = shown.game.grab().toImage();
    cubeflip::ForEachCell({3, 3, 3}, [&](CellIndex cell) {
      QCOMPARE(SquareLooksLit(window, CentreOfSquare(shown, cell)), shown.game.Cells.IsLit(cell));
    });
    const std::vector<CellIndex> solution =
        cubeflip::SolverFor({3, 3, 3})->ShortestKnownSolution(shown.game.Cells)->presses;
    const testsupport::SeenBox seen = testsupport::WatchForMessageBox([&] {
      for (const CellIndex& cell : solution) {
        const QPoint at = CentreOfSquare(shown, cell);
        shown.MoveTo(at);
        shown.Press(at, Qt::LeftButton);
      }
    });
    QVERIFY(shown.game.IsSolved());
    QVERIFY(!seen.shown);
    QCOMPARE(shown.game.Session().MoveCount(), static_cast<std::int64_t>(solution.size()));
    const QImage solved = shown.game.grab().toImage();
    cubeflip::ForEachCell({3, 3, 3}, [&](CellIndex cell) {
      QVERIFY(!SquareLooksLit(solved, CentreOfSquare(shown, cell)));
    });
  }

  // The middle cell sits behind lit cubes on every side: its square presses it all the same, and
  // hovering the square blinks its neighbours' cubes as hovering its cube would.
  void aSquarePressesTheCellBehindTheLitCubes() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_L);
    const CellIndex middle{1, 1, 1};
    const QPoint at = CentreOfSquare(shown, middle);
    shown.MoveTo(at);
    QCOMPARE(shown.game.View().hover, std::optional(middle));
    shown.Tick(0.5);
    QVERIFY(!shown.CubeShown(2, 1, 1));
    QVERIFY(!shown.CubeShown(1, 1, 0));
    shown.Press(at, Qt::LeftButton);
    cubeflip::PuzzleGrid expected = testsupport::MakeGrid({3, 3, 3});
    expected.SetAllCells(true);
    expected.ToggleCell(middle);
    QCOMPARE(shown.game.Cells.Board(), expected.Board());
    QVERIFY(shown.CubesOutOfStep().isEmpty() || !shown.game.View().previewInverted.empty());
  }

  // A box too deep to show whole: the map's pager shows over its layers; a click on its arrow
  // pages the layers shown further back, and the wheel turned up over the map brings them one
  // layer towards the front, the box's picture untouched.
  void aDeepBoxPagesByTheArrowAndTheWheelUpGoesFrontwards() {
    ShownGame shown({200, 6, 6});
    shown.Key(Qt::Key_L);
    const cubeflip::LayerMapLayout start = shown.game.Core().Map();
    QVERIFY(start.pager.has_value());
    const auto count = static_cast<std::int32_t>(start.layers.size());
    QCOMPARE(start.hiddenBefore, 0);
    const cubeflip::Rect back = start.pager->towardsBack;
    const QImage window = shown.game.grab().toImage();
    const qreal ratio = window.devicePixelRatio();
    const QColor face = window.pixelColor(static_cast<int>((back.x + 2.5) * ratio),
                                          static_cast<int>((back.y + 2.5) * ratio));
    QVERIFY2(face.red() == face.blue() && face.red() > 200 && face.red() < 250,
             qPrintable(face.name()));
    const QImage before = shown.Frame();
    const QPoint arrow(static_cast<int>(back.x + back.width / 2),
                       static_cast<int>(back.y + back.height / 2));
    shown.MoveTo(arrow);
    shown.Press(arrow, Qt::LeftButton);
    QCOMPARE(shown.game.Core().Map().hiddenBefore, count);
    QCOMPARE(shown.game.Session().MoveCount(), std::int64_t{0});
    QWheelEvent up(QPointF(arrow), shown.Viewer()->mapToGlobal(QPointF(arrow)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.Viewer(), &up);
    QCOMPARE(shown.game.Core().Map().hiddenBefore, count - 1);
    QCOMPARE(shown.Frame(), before);
  }

  // F11 fills the screen: a face centre lies where the projection puts it for the new size and
  // the pointer picks it there; F11 again gives back the window and its picture exactly.
  void theFullViewKeepsTheProjectionAndComesBack() {
    ShownGame shown({3, 3, 3});
    const QImage start = shown.Frame();
    const QSize startSize = shown.Viewer()->size();
    shown.Key(Qt::Key_F11);
    QTRY_VERIFY(shown.Viewer()->width() > startSize.width());
    const QSize full = shown.Viewer()->size();
    QCOMPARE(full, shown.game.screen()->geometry().size());
    const QPoint face = testsupport::ProjectToPixel(
        shown.game.GLCamera.AbsolutePosition(), shown.game.gldcCamera.AbsolutePosition(),
        testsupport::FrontFaceCentre(2, 1, 1), full.width(), full.height());
    const QImage frame = shown.Frame();
    const QColor seen = shown.SeenAt(frame, face);
    QVERIFY2(seen.blue() > seen.red() + 40, qPrintable(seen.name()));
    shown.MoveTo(face);
    QCOMPARE(shown.game.View().hover, std::optional(CellIndex{2, 1, 1}));
    shown.MoveTo({1, 1});
    shown.Key(Qt::Key_F11);
    QTRY_COMPARE(shown.Viewer()->size(), startSize);
    QCOMPARE(shown.game.size(), startSize);
    QCOMPARE(shown.Frame(), start);
  }
};

QTEST_MAIN(LayerMapWindowTest)
#include "test_layermapwindow.moc"
