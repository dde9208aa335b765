// Seeing inside the box in a shown game: peeled layers, a spread box and ghosts of unlit cells,
// checked on the picture read back from the view and by playing through them.
#include <QtTest>

#include "support/shown_game.h"

using cubeflip::CellIndex;
using testsupport::ShownGame;

namespace {

const QPoint kBackground{5, 5};

std::optional<CellIndex> Hovered(const ShownGame& shown) {
  return shown.game.View().hover;
}

bool IsGrey(QColor colour) {
  return qAbs(colour.red() - colour.green()) < 12 && qAbs(colour.green() - colour.blue()) < 12 &&
         colour.red() < 235 && colour.red() > 120;
}

// Whether a light grey ghost edge is drawn within a pixel of `at`.
bool GhostEdgeNear(const ShownGame& shown, const QImage& frame, QPoint at) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (IsGrey(shown.SeenAt(frame, at + QPoint(dx, dy)))) return true;
  return false;
}

}  // namespace

class SeeInsideTest : public QObject {
  Q_OBJECT

 private slots:
  // One layer peeled from the side facing the camera: the picture is that of the box with that
  // layer put out, the pointer reaches the layer behind, and a move there still switches its
  // peeled neighbour.
  void peelShowsAndReachesTheLayerBehind() {
    ShownGame shown({3, 3, 3});
    ShownGame layerPutOut({3, 3, 3});
    layerPutOut.SetCells({{2, 0, 0},
                          {2, 0, 1},
                          {2, 0, 2},
                          {2, 1, 0},
                          {2, 1, 1},
                          {2, 1, 2},
                          {2, 2, 0},
                          {2, 2, 1},
                          {2, 2, 2}},
                         false);
    const QImage start = shown.Frame();
    shown.Key(Qt::Key_BracketRight);
    QCOMPARE(shown.Frame(), layerPutOut.Frame());

    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    QCOMPARE(Hovered(shown), std::optional(CellIndex{1, 1, 1}));
    shown.Press(middle, Qt::LeftButton);
    QVERIFY(!shown.game.Cells.IsLit({1, 1, 1}));
    QVERIFY(!shown.game.Cells.IsLit({2, 1, 1}));
    QVERIFY(!shown.CubeShown(2, 1, 1));
    shown.Key(Qt::Key_U);
    shown.MoveTo(kBackground);
    shown.Key(Qt::Key_BracketLeft);
    QCOMPARE(shown.Frame(), start);
  }

  // Spread to centres 20 apart, the box is drawn where the independent projection of such a box
  // puts it, and the pointer picks by the new places.
  void spreadDrawsAndPicksTheBoxAtTheNewSpacing() {
    ShownGame shown({3, 3, 3});
    const QImage start = shown.Frame();
    for (int key = 0; key < 4; ++key) shown.Key(key % 2 ? Qt::Key_Plus : Qt::Key_Equal);
    QCOMPARE(shown.game.gldcCamera.AbsolutePosition(), glm::vec3(30, 30, 30));
    QCOMPARE(shown.game.GLCamera.Position(), glm::vec3(100, 5, 0));
    const glm::vec3 eye(130, 35, 30);
    const glm::vec3 target(30, 30, 30);
    const QImage spread = shown.Frame();
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) {
        const QPoint face =
            testsupport::ProjectToPixel(eye, target, testsupport::FrontFaceCentre(2, j, k, 20));
        QVERIFY2(shown.SeenAt(spread, face).blue() > shown.SeenAt(spread, face).red() + 40,
                 qPrintable(QString("no cube at face %1,%2").arg(j).arg(k)));
        // Half way between the middle column and the next, straight ahead of the eye, the view
        // passes through the gaps to the background.
        const QPoint gap = testsupport::ProjectToPixel(
            eye, target, testsupport::FrontFaceCentre(2, j, k, 20) + glm::vec3(0, 0, 10));
        if (k == 1) QCOMPARE(shown.SeenAt(spread, gap), QColor(Qt::white));
      }
    }
    const QPoint corner =
        testsupport::ProjectToPixel(eye, target, testsupport::FrontFaceCentre(2, 0, 2, 20));
    shown.MoveTo(corner);
    QCOMPARE(Hovered(shown), std::optional(CellIndex{2, 0, 2}));
    shown.MoveTo(kBackground);
    for (int key = 0; key < 6; ++key) shown.Key(Qt::Key_Minus);
    QCOMPARE(shown.Frame(), start);
  }

  // An unlit cell's ghost is drawn, can be hovered, turns red, and a click on it lights it.
  void ghostOfAnUnlitCellIsDrawnAndPlayed() {
    ShownGame shown({3, 3, 3});
    shown.SetCells({{2, 1, 1}}, false);
    const QImage before = shown.Frame();
    // The middle of the face's top edge, nearest the camera.
    const QPoint edge = shown.PixelOf({22.5f, 12.5f, 10.0f});
    QVERIFY(!GhostEdgeNear(shown, before, edge));
    shown.Key(Qt::Key_G);
    QVERIFY(GhostEdgeNear(shown, shown.Frame(), edge));

    const QPoint face = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(face);
    QCOMPARE(Hovered(shown), std::optional(CellIndex{2, 1, 1}));
    const QColor hoveredEdge = [&] {
      const QImage frame = shown.Frame();
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor seen = shown.SeenAt(frame, edge + QPoint(0, dy));
        if (seen.red() > 200 && seen.green() < 60) return seen;
      }
      return QColor();
    }();
    QVERIFY(hoveredEdge.isValid());
    shown.Press(face, Qt::LeftButton);
    QVERIFY(shown.game.Cells.IsLit({2, 1, 1}));
    QVERIFY(shown.CubeShown(2, 1, 1));
  }

  // With ghosts on, the preview's blink turns lit neighbours into ghosts and unlit ones into cubes.
  void blinkWithGhostsSwapsCubesAndGhosts() {
    ShownGame shown({3, 3, 3});
    shown.SetCells({{1, 1, 1}}, false);
    shown.Key(Qt::Key_G);
    shown.MoveTo(shown.FrontFacePixel(2, 1, 1));
    shown.Tick(0.5);
    const cubeflip::TGLCubeLattice& cubes = shown.game.FindCube(0, 0, 0)->Lattice();
    QCOMPARE(cubes.CubeShape({1, 1, 1}), cubeflip::TCubeShape::Solid);
    QCOMPARE(cubes.CubeShape({2, 0, 1}), cubeflip::TCubeShape::Wire);
    shown.Tick(0.5);
    QCOMPARE(cubes.CubeShape({1, 1, 1}), cubeflip::TCubeShape::Wire);
    QCOMPARE(cubes.CubeShape({2, 0, 1}), cubeflip::TCubeShape::Solid);
  }

  // Peeled, spread and with ghosts at once; each turned off in another order gives back the start.
  void extrasCombineAndTurnOffToTheStartPicture() {
    ShownGame shown({4, 3, 2});
    shown.SetCells({{1, 1, 1}, {3, 0, 0}}, false);
    const QImage start = shown.Frame();
    shown.Key(Qt::Key_G);
    shown.Key(Qt::Key_BracketRight);
    shown.Key(Qt::Key_Plus);
    shown.Key(Qt::Key_BracketRight);
    const QImage all = shown.Frame();
    QVERIFY(all != start);
    QVERIFY(!shown.CubeShown(3, 1, 1));
    QCOMPARE(shown.game.FindCube(1, 1, 1)->Lattice().CubeShape({1, 1, 1}),
             cubeflip::TCubeShape::Wire);
    QCOMPARE(shown.game.FindCube(3, 0, 0)->Lattice().CubeShape({3, 0, 0}),
             cubeflip::TCubeShape::Hidden);
    shown.Key(Qt::Key_Minus);
    shown.Key(Qt::Key_G);
    shown.Key(Qt::Key_BracketLeft);
    shown.Key(Qt::Key_BracketLeft);
    QCOMPARE(shown.Frame(), start);
  }
};

QTEST_MAIN(SeeInsideTest)
#include "test_seeinside.moc"
