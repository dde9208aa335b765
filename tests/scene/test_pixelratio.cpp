// A screen with more than one device pixel per logical pixel (run with QT_SCALE_FACTOR set): the
// view shows the picture of an unscaled screen, only sharper, and the pointer picks and orbits in
// logical pixels.
#include <QtTest>
#include <cstdlib>

#include "support/shown_game.h"

using cubeflip::CellIndex;
using testsupport::ShownGame;

// Compares a shown game's frame with one drawn at ratio one, then sends it pointer events and
// reads back the hovered cube and the camera. Qt Test runs initTestCase first and skips the other
// tests if it fails, since at a ratio of 1 they would prove nothing about scaling. Positions stay
// in logical pixels throughout: they index the ratio-one picture directly, while SeenAt looks them
// up in the scaled frame.
Q_DECLARE_METATYPE(CellIndex)

namespace {

// Allowed difference per colour channel: 100 matches 106 but not 107.
constexpr int kColourTolerance = 6;

bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= kColourTolerance &&
         std::abs(a.green() - b.green()) <= kColourTolerance &&
         std::abs(a.blue() - b.blue()) <= kColourTolerance;
}

// True when the pixel and its eight neighbours have one colour: away from every edge, where
// sampling at another resolution must give that colour back.
bool InsideUniformPatch(const QImage& picture, int x, int y) {
  // The neighbours are read without a range check, so callers must stay at least one pixel inside
  // the border. Each is compared with the middle pixel, not with the others.
  const QRgb middle = picture.pixel(x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!Near(QColor(picture.pixel(x + dx, y + dy)), QColor(middle))) return false;
  return true;
}

}  // namespace

class PixelRatioTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ShownGame shown({1, 1, 1});
    QVERIFY2(shown.PixelRatio() > 1.0, "run with QT_SCALE_FACTOR above 1");
    // The frame is measured in device pixels and the viewer in logical ones: at ratio 2, a view
    // 400 wide gives a frame 800 wide.
    QCOMPARE(shown.Frame().size(), shown.Viewer()->size() * shown.PixelRatio());
  }

  void frontFacesShowWhereAnUnscaledScreenShowsThem() {
    ShownGame shown({3, 3, 3});
    const QImage scaled = shown.Frame();
    const QImage ratioOne = shown.RatioOneFrame();
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) {
        const QPoint centre = shown.FrontFacePixel(2, j, k);
        const QColor seen = shown.SeenAt(scaled, centre);
        QVERIFY2(Near(seen, ratioOne.pixelColor(centre)),
                 qPrintable(QString("cube 2,%1,%2: %3 where an unscaled screen shows %4")
                                .arg(j)
                                .arg(k)
                                .arg(seen.name(), ratioOne.pixelColor(centre).name())));
      }
  }

  // Everywhere but along edges, whose pixels a finer grid splits differently.
  void wholePictureMatchesTheUnscaledOneAwayFromEdges() {
    ShownGame shown({3, 3, 3});
    const QImage scaled = shown.Frame();
    const QImage ratioOne = shown.RatioOneFrame();
    int compared = 0;
    // Starting at 1 and stopping one short of the far side leaves every compared pixel its eight
    // neighbours.
    for (int y = 1; y < ratioOne.height() - 1; ++y)
      for (int x = 1; x < ratioOne.width() - 1; ++x) {
        if (!InsideUniformPatch(ratioOne, x, y)) continue;
        ++compared;
        const QColor seen = shown.SeenAt(scaled, {x, y});
        if (!Near(seen, ratioOne.pixelColor(x, y))) {
          QFAIL(qPrintable(QString("logical pixel %1,%2: %3 where an unscaled screen shows %4")
                               .arg(x)
                               .arg(y)
                               .arg(seen.name(), ratioOne.pixelColor(x, y).name())));
        }
      }
    // Without this, a picture that was nearly all edges would pass with hardly a pixel compared.
    QVERIFY(compared > ratioOne.width() * ratioOne.height() / 2);
  }

  void pointerOverAFaceHighlightsThatCube_data() {
    QTest::addColumn<CellIndex>("cell");
    QTest::newRow("middle") << CellIndex{2, 1, 1};
    QTest::newRow("bottom corner") << CellIndex{2, 0, 0};
    QTest::newRow("top corner") << CellIndex{2, 2, 2};
    QTest::newRow("side") << CellIndex{2, 1, 0};
  }
  void pointerOverAFaceHighlightsThatCube() {
    QFETCH(CellIndex, cell);
    ShownGame shown({3, 3, 3});
    const QPoint face = shown.FrontFacePixel(cell.i, cell.j, cell.k);
    shown.MoveTo(face);
    // QVERIFY leaves the test on failure, so the next line never follows a null cube.
    QVERIFY(shown.game.HoverCube());
    QCOMPARE(shown.game.HoverCube()->Index(), cell);
    const QColor seen = shown.SeenAt(shown.Frame(), face);
    QVERIFY2(seen.red() > seen.blue(), qPrintable(seen.name()));
  }

  void tenPixelDragOrbitsByTenDegrees() {
    ShownGame shown({3, 3, 3});
    const QPoint start = shown.FrontFacePixel(2, 1, 1);
    shown.PressAndHold(start, Qt::RightButton);
    shown.MoveTo(start - QPoint(10, 0), Qt::RightButton);
    // Released where the move ended, so the release adds no distance to the drag.
    shown.Release(start - QPoint(10, 0), Qt::RightButton);
    const glm::vec3 offset = shown.game.GLCamera.Position();
    // The expected offset is (100, 5, 0) turned ten degrees about the y axis: 100 cos 10° = 98.481
    // and 100 sin 10° = 17.365, with the height unchanged. Counting device pixels at ratio 2 would
    // turn it twenty degrees, to an x near 93.97.
    QVERIFY2(glm::length(offset - glm::vec3(98.481f, 5.0f, -17.365f)) < 0.002f,
             qPrintable(QString("%1 %2 %3").arg(offset.x).arg(offset.y).arg(offset.z)));
  }
};

QTEST_MAIN(PixelRatioTest)
#include "test_pixelratio.moc"
