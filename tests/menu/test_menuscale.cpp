// The menu on a screen with more than one device pixel per logical pixel (run with QT_SCALE_FACTOR
// set): the banner covers its device pixels one to one, from art drawn at twice the size and
// resampled at most once, and the credit line still fits.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "desktop/jpegimage.h"
#include "desktop/uMenu.h"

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

  // At ratio 2 the banner is the art drawn at twice the size, pixel for pixel: sharper lettering,
  // not the small art enlarged.
  void ratioTwoShowsTheLargeArtAsDrawn() {
    cubeflip::TfrmMenu menu;
    if (menu.devicePixelRatioF() != 2.0) QSKIP("other ratios resample the large art smoothly");
    QFile file(":/banner-2x.jpg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QImage art = cubeflip::DecodeJpeg(file.readAll()).image;
    QCOMPARE(art.size(), QSize(1280, 292));
    art.setDevicePixelRatio(2.0);
    const QImage banner = menu.findChild<QLabel*>("imgHeading")->pixmap().toImage();
    QCOMPARE(banner.convertToFormat(art.format()), art);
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
