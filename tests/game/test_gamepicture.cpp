// What the player sees when a game opens: the cubes, where they stand, their colours, and what the
// camera can and cannot see. Pixels are read back from the viewer's framebuffer.
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "support/picturetable.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using cubeflip::GridSize;
using testsupport::ShownGame;

namespace {

bool IsWhite(QColor c) {
  return c.red() > 250 && c.green() > 250 && c.blue() > 250;
}
// Blue at half alpha over white: clearly blue, yet the white still shows through, even under three
// layers (an opaque blue face would leave red and green near 10).
bool IsTranslucentBlue(QColor c) {
  return c.blue() > c.red() + 40 && c.red() == c.green() && c.red() >= 30 && !IsWhite(c);
}

}  // namespace

class GamePictureTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsAFixedViewCentredOnTheScreen() {
    ShownGame shown({3, 3, 3});
    auto& game = shown.game;
    QCOMPARE(game.windowTitle(), QString("Cubeflip 3D"));
    QCOMPARE(game.size(), QSize(632, 446));
    QCOMPARE(game.minimumSize(), game.maximumSize());
    QCOMPARE(shown.Viewer()->geometry(), QRect(0, 0, 632, 446));
    const QPoint offCentre = game.geometry().center() - game.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    const QList<std::pair<const char*, QRect>> hiddenButtons = {{"btnRandom", {10, 5, 75, 25}},
                                                                {"btnFill", {90, 5, 75, 25}},
                                                                {"btnClean", {170, 5, 75, 25}},
                                                                {"btnCheckWin", {250, 5, 75, 25}}};
    for (const auto& [name, place] : hiddenButtons) {
      auto* button = game.findChild<QPushButton*>(name);
      QVERIFY(button && !button->isVisible());
      QCOMPARE(button->geometry(), place);
    }
  }

  void defaultGridIsTwentySevenLitCubesAroundTheTarget() {
    ShownGame shown({3, 3, 3});
    auto& game = shown.game;
    for (CellIndex c{}; c.i < 3; ++c.i)
      for (c.j = 0; c.j < 3; ++c.j)
        for (c.k = 0; c.k < 3; ++c.k) {
          const auto cube = game.FindCube(c.i, c.j, c.k);
          QVERIFY(cube && cube->Visible());
          QCOMPARE(QString::fromStdString(cube->Name()),
                   QString("Cube%1_%2_%3").arg(c.i).arg(c.j).arg(c.k));
          QCOMPARE(cube->Position(), glm::vec3(10 * c.i, 10 * c.j, 10 * c.k));
          QCOMPARE(game.ParseCubeName(*cube), c);
        }
    QVERIFY(!game.FindCube(-1, 0, 0));
    QVERIFY(!game.FindCube(3, 0, 0));
    QVERIFY(!game.IsSolved());
    QCOMPARE(game.gldcCamera.AbsolutePosition(), glm::vec3(15, 15, 15));
    QCOMPARE(game.GLCamera.AbsolutePosition(), glm::vec3(115, 20, 15));
  }

  void targetSitsHalfASpacingBeyondTheMiddle() {
    ShownGame shown({2, 4, 1});
    QCOMPARE(shown.game.gldcCamera.AbsolutePosition(), glm::vec3(10, 20, 5));
    QCOMPARE(shown.game.FindCube(1, 3, 0)->Position(), glm::vec3(10, 30, 0));
    QVERIFY(!shown.game.FindCube(0, 0, 1));
  }

  void frontFacesAreTranslucentBlueOverWhite() {
    ShownGame shown({3, 3, 3});
    const QImage frame = shown.Frame();
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) {
        const QColor seen = frame.pixelColor(shown.FrontFacePixel(2, j, k));
        QVERIFY2(IsTranslucentBlue(seen),
                 qPrintable(QString("cube 2,%1,%2: %3").arg(j).arg(k).arg(seen.name())));
      }
    QVERIFY(IsWhite(frame.pixelColor(5, 5)));
  }

  // The colours the browser edition's picture test reads at the same pixels: both front ends draw
  // one picture from one scene and one renderer.
  void newGameShowsTheSharedColours_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");
    for (const testsupport::PictureRow& row : testsupport::PictureTable()) {
      QTest::newRow(row.name.constData()) << row.pixel << row.colour;
    }
  }

  void newGameShowsTheSharedColours() {
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);
    ShownGame shown({3, 3, 3});
    const QColor seen = shown.RatioOneFrame().pixelColor(pixel);
    QVERIFY2(std::abs(seen.red() - expected.red()) <= testsupport::kPictureLevels &&
                 std::abs(seen.green() - expected.green()) <= testsupport::kPictureLevels &&
                 std::abs(seen.blue() - expected.blue()) <= testsupport::kPictureLevels,
             qPrintable(QString("%1 %2 %3").arg(seen.red()).arg(seen.green()).arg(seen.blue())));
  }

  // Classic per-vertex lighting worked out by hand for the front face of a lone cube: only the
  // light at (100, 50, 100) reaches it, at N.L = 0.646 and 0.669 on the two corners whose diagonal
  // holds the face's centre; with global ambient 0.2 x material ambient 0.2 the lit colour there is
  // (0.04, 0.04, 0.697), drawn at half alpha over white: (133, 133, 216).
  void lightingMatchesTheClassicModel() {
    ShownGame shown({1, 1, 1});
    const QColor seen = shown.Frame().pixelColor(shown.FrontFacePixel(0, 0, 0));
    QVERIFY2(std::abs(seen.red() - 133) <= 3 && std::abs(seen.green() - 133) <= 3 &&
                 std::abs(seen.blue() - 216) <= 3,
             qPrintable(seen.name()));
  }

  void onlyLitCubesAreDrawn() {
    ShownGame shown({3, 3, 3});
    shown.game.SetAllCells(false);
    shown.SetCells({{2, 1, 1}}, true);
    const QImage frame = shown.Frame();
    QVERIFY(IsTranslucentBlue(frame.pixelColor(shown.FrontFacePixel(2, 1, 1))));
    QVERIFY(IsWhite(frame.pixelColor(shown.FrontFacePixel(2, 0, 0))));
    QVERIFY(IsWhite(frame.pixelColor(shown.FrontFacePixel(2, 2, 2))));
  }

  void hoveredCubeTurnsRed() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    const QColor seen = shown.Frame().pixelColor(middle);
    QVERIFY2(seen.red() > seen.blue(), qPrintable(seen.name()));
  }

  // The cube behind shows through the one in front: the same pixel is darker with both drawn.
  void cubesBehindShowThrough() {
    ShownGame shown({2, 1, 1});
    const QPoint front = shown.FrontFacePixel(1, 0, 0);
    const QColor both = shown.Frame().pixelColor(front);
    shown.SetCells({{0, 0, 0}}, false);
    const QColor frontOnly = shown.Frame().pixelColor(front);
    shown.SetCells({{0, 0, 0}}, true);
    shown.SetCells({{1, 0, 0}}, false);
    const QColor backOnly = shown.Frame().pixelColor(front);
    QVERIFY2(both.lightness() < frontOnly.lightness(),
             qPrintable(both.name() + " " + frontOnly.name()));
    QVERIFY(IsTranslucentBlue(backOnly));
  }

  // A row of 30 along x: the camera stands at x = 250, so the cubes at x <= 40 lie beyond the far
  // plane and hiding them changes nothing, while hiding the cube at x = 50 does.
  void cubesBeyondTheFarPlaneAreNotDrawn() {
    ShownGame shown({30, 1, 1});
    const QImage allLit = shown.Frame();
    shown.SetCells({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false);
    QCOMPARE(shown.Frame(), allLit);
    shown.SetCells({{5, 0, 0}}, false);
    QVERIFY(shown.Frame() != allLit);
  }

  void refreshBringsEveryCubeBackToItsCell() {
    ShownGame shown({3, 3, 3});
    shown.SetCells({{1, 2, 0}}, false);
    shown.game.FindCube(1, 2, 0)->SetVisible(true);
    shown.game.FindCube(0, 0, 0)->SetVisible(false);
    shown.game.RefreshCubes();
    QCOMPARE(shown.CubesOutOfStep(), QList<CellIndex>{});
    QVERIFY(!shown.CubeShown(1, 2, 0));
  }

  void emptyGridShowsWhite() {
    ShownGame shown({0, 3, 3});
    const QImage frame = shown.Frame();
    QVERIFY(IsWhite(frame.pixelColor(316, 223)));
    QVERIFY(shown.game.IsSolved());
  }
};

QTEST_MAIN(GamePictureTest)
#include "test_gamepicture.moc"
