// The menu on a screen with more than one device pixel per logical pixel (run with QT_SCALE_FACTOR
// set): the banner covers its device pixels one to one, resampled once from the art, and the
// credit line still fits.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "menu/jpegimage.h"
#include "menu/uMenu.h"

class MenuScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void bannerCoversItsDevicePixelsOneToOne() {
    cubeflip::TfrmMenu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const qreal ratio = menu.devicePixelRatioF();
    QVERIFY2(ratio > 1.0, "run with QT_SCALE_FACTOR above 1");

    const QPixmap banner = menu.findChild<QLabel*>("imgHeading")->pixmap();
    QCOMPARE(banner.devicePixelRatio(), ratio);
    QCOMPARE(banner.deviceIndependentSize().toSize(), QSize(640, 146));
    // The window's own pixels in rows above the labels are the banner's: no second resample.
    const QImage shown = menu.grab().toImage();
    const QImage bannerPixels = banner.toImage();
    for (const int y : {20, 90, 150}) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) != bannerPixels.pixel(x, y))
          QFAIL(qPrintable(QString("device pixel %1,%2 differs from the banner's").arg(x).arg(y)));
      }
    }
  }

  // At a whole ratio each pixel of the art becomes a square of equal pixels: nothing is blurred.
  void wholeRatioRepeatsTheArtsPixels() {
    cubeflip::TfrmMenu menu;
    const int ratio = static_cast<int>(menu.devicePixelRatioF());
    if (ratio != menu.devicePixelRatioF()) QSKIP("a fractional ratio resamples smoothly");
    QFile file(":/banner.jpg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QImage art = cubeflip::DecodeJpeg(file.readAll()).image;
    const QImage banner = menu.findChild<QLabel*>("imgHeading")->pixmap().toImage();
    for (int y = 0; y < art.height(); y += 7)
      for (int x = 0; x < art.width(); x += 5)
        for (int d = 0; d < ratio * ratio; ++d) {
          QCOMPARE(banner.pixelColor(x * ratio + d % ratio, y * ratio + d / ratio),
                   art.pixelColor(x, y));
        }
  }

  void creditLineFitsItsText() {
    cubeflip::TfrmMenu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const auto* credit = menu.findChild<QLabel*>("lblAuthor");
    QVERIFY(credit->width() >= credit->sizeHint().width());
  }
};

QTEST_MAIN(MenuScaleTest)
#include "test_menuscale.moc"
