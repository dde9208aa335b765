// The framing view in the game window, measured from the picture's pixels: F frames the box in
// the middle of the view, filling most of it, and it stays framed as F11 fills the screen, as the
// window is resized, as the layer map shows and as F11 gives the window back.
#include <QtTest>

#include "support/shown_game.h"

using namespace cubeflip;
using testsupport::ShownGame;

Q_DECLARE_METATYPE(GridSize)

namespace {

// The logical pixels the box covers: every pixel of the frame not white, the view's background.
QRectF BoxSeen(const ShownGame& shown) {
  const QImage frame = shown.Frame();
  int left = frame.width();
  int top = frame.height();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < frame.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
    for (int x = 0; x < frame.width(); ++x) {
      if (qRed(line[x]) > 235 && qGreen(line[x]) > 235 && qBlue(line[x]) > 235) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  const qreal ratio = shown.PixelRatio();
  return {left / ratio, top / ratio, (right + 1 - left) / ratio, (bottom + 1 - top) / ratio};
}

// Why the box is not framed in `area`, or nothing: it lies inside with a margin, its middle at the
// area's middle, and it reaches across at least 70 % of the area one way.
QString Unframed(const ShownGame& shown, QRectF area) {
  const QRectF box = BoxSeen(shown);
  const QString seen = QString("box %1,%2 %3 x %4 in %5,%6 %7 x %8")
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(area.x())
                           .arg(area.y())
                           .arg(area.width())
                           .arg(area.height());
  if (box.isEmpty()) return "no box seen";
  if (!area.adjusted(1, 1, -1, -1).contains(box)) return "not inside: " + seen;
  const QPointF off = box.center() - area.center();
  if (std::abs(off.x()) > 3.0 || std::abs(off.y()) > 3.0) return "off the middle: " + seen;
  if (std::max(box.width() / area.width(), box.height() / area.height()) < 0.7)
    return "too small: " + seen;
  return {};
}

QRectF ViewArea(const ShownGame& shown) {
  return QRectF(QPointF(), QSizeF(shown.Viewer()->size()));
}

}  // namespace

class FrameWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theBoxStaysFramedAsTheViewChanges_data() {
    QTest::addColumn<GridSize>("size");
    QTest::newRow("3x3x3") << GridSize{3, 3, 3};
    QTest::newRow("1x1x1") << GridSize{1, 1, 1};
    QTest::newRow("20x5x5") << GridSize{20, 5, 5};
  }
  void theBoxStaysFramedAsTheViewChanges() {
    QFETCH(GridSize, size);
    ShownGame shown(size);
    const QSize window = shown.Viewer()->size();
    shown.Key(Qt::Key_F);
    QString unframed = Unframed(shown, ViewArea(shown));
    QVERIFY2(unframed.isEmpty(), qPrintable("F: " + unframed));

    shown.Key(Qt::Key_F11);
    QTRY_VERIFY(shown.Viewer()->width() > window.width());
    unframed = Unframed(shown, ViewArea(shown));
    QVERIFY2(unframed.isEmpty(), qPrintable("F11: " + unframed));

    // A window manager resizing the full view, to a tall shape a phone would have.
    const QSize screen = shown.game.screen()->geometry().size();
    shown.game.setGeometry(0, 0, screen.width() / 2, screen.height() * 9 / 10);
    QTRY_COMPARE(shown.Viewer()->size(), QSize(screen.width() / 2, screen.height() * 9 / 10));
    unframed = Unframed(shown, ViewArea(shown));
    QVERIFY2(unframed.isEmpty(), qPrintable("resized: " + unframed));

    // The map takes the bottom of the view; the box keeps to the rest.
    shown.Key(Qt::Key_L);
    const LayerMapLayout map = shown.game.Core().Map();
    QVERIFY(!map.layers.empty());
    const QRectF free = map.edge == LayerMapEdge::Bottom
                            ? QRectF(0, 0, shown.Viewer()->width(), map.panel.y)
                            : QRectF(0, 0, map.panel.x, shown.Viewer()->height());
    unframed = Unframed(shown, free);
    QVERIFY2(unframed.isEmpty(), qPrintable("map: " + unframed));
    shown.Key(Qt::Key_L);

    shown.Key(Qt::Key_F11);
    QTRY_COMPARE(shown.Viewer()->size(), window);
    unframed = Unframed(shown, ViewArea(shown));
    QVERIFY2(unframed.isEmpty(), qPrintable("F11 again: " + unframed));
  }

  // Turned by the player, the box is no longer framed: a new size then keeps its pixels.
  void aTurnEndsTheFraming() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_F);
    shown.Key(Qt::Key_Left, Qt::ShiftModifier);
    const QRectF turned = BoxSeen(shown);
    shown.Key(Qt::Key_F11);
    QTRY_VERIFY(shown.Viewer()->width() > 632);
    const QRectF full = BoxSeen(shown);
    QVERIFY2(std::abs(full.width() - turned.width()) <= 1.0 &&
                 std::abs(full.height() - turned.height()) <= 1.0,
             qPrintable(QString("%1 x %2, was %3 x %4")
                            .arg(full.width())
                            .arg(full.height())
                            .arg(turned.width())
                            .arg(turned.height())));
  }
};

QTEST_MAIN(FrameWindowTest)
#include "test_framewindow.moc"
