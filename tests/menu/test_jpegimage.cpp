// Decoding JPEG files: pictures come out with their sizes and colours, bad files as errors.
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "desktop/jpegimage.h"

using cubeflip::DecodedJpeg;
using cubeflip::DecodeJpeg;

namespace {

// Four colour blocks, each filling one 16x16 unit of the encoder's halved colour resolution, so
// that no block's colour bleeds into its neighbour's.
QImage ColourBlocks() {
  // The picture is four blocks wide and one high. Block 2, for example, fills columns 32 to 47.
  QImage picture(64, 16, QImage::Format_RGB888);
  const QColor colours[] = {QColor(220, 30, 30), QColor(30, 200, 40), QColor(40, 60, 230),
                            QColor(250, 220, 40)};
  for (int block = 0; block < 4; ++block) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) picture.setPixelColor(block * 16 + x, y, colours[block]);
  }
  return picture;
}

// Encoded by Qt's JPEG plugin, not by code written alongside the decoder.
QByteArray Encode(const QImage& picture, bool progressive) {
  // The buffer writes straight into this array, so the array is declared first and outlives it.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  // Top quality keeps the loss from encoding small, which the tolerance at the block centres
  // relies on.
  writer.setQuality(100);
  writer.setProgressiveScanWrite(progressive);
  if (!writer.write(picture))
    qFatal("encoding a test picture failed: %s", qPrintable(writer.errorString()));
  return bytes;
}

// The largest difference in red, green or blue, ignoring alpha: 220,30,30 against 215,32,30 gives
// 5.
int LargestChannelDifference(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

// The banner's bytes as stored in the resources. A missing file aborts the run, since the damaged
// files below are also made from it.
QByteArray Banner() {
  QFile file(":/banner.jpg");
  if (!file.open(QIODevice::ReadOnly)) qFatal("the banner is missing from the resources");
  return file.readAll();
}

}  // namespace

class JpegImageTest : public QObject {
  Q_OBJECT

 private slots:
  void decodedPixelsMatchTheEncodedPicture_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("progressive");
    QTest::newRow("colour baseline") << ColourBlocks() << false;
    QTest::newRow("colour progressive") << ColourBlocks() << true;
    // A grey picture goes through the same checks as the others, so it too must come out as
    // RGB888.
    QTest::newRow("greyscale") << ColourBlocks().convertToFormat(QImage::Format_Grayscale8)
                               << false;
  }
  // Qt's reader smooths colour across block edges as libjpeg does, so it gives every pixel to
  // compare; the block centres are compared with the colours painted.
  void decodedPixelsMatchTheEncodedPicture() {
    QFETCH(QImage, picture);
    QFETCH(bool, progressive);
    const QByteArray bytes = Encode(picture, progressive);
    const DecodedJpeg decoded = DecodeJpeg(bytes);
    // The error is checked before the image is touched, because a failed decode returns a null
    // image.
    QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
    QCOMPARE(decoded.image.size(), picture.size());
    QCOMPARE(decoded.image.format(), QImage::Format_RGB888);
    const QImage byQt = QImage::fromData(bytes, "jpeg");
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const int difference =
            LargestChannelDifference(decoded.image.pixelColor(x, y), byQt.pixelColor(x, y));
        // Both decoders read the same bytes, so the encoding loss cancels out and only small
        // rounding differences need allowing for.
        if (difference > 3)
          QFAIL(qPrintable(QString("pixel %1,%2 is off by %3").arg(x).arg(y).arg(difference)));
      }
    }
    // The centres are at x = 8, 24, 40 and 56. The limit is wider here because the painted colours
    // have been through lossy encoding.
    for (int x = 8; x < picture.width(); x += 16) {
      QVERIFY2(
          LargestChannelDifference(decoded.image.pixelColor(x, 8), picture.pixelColor(x, 8)) <= 12,
          qPrintable(QString("block at %1").arg(x)));
    }
  }

  void bannerIsWhiteAroundLightBlueLettering() {
    const DecodedJpeg decoded = DecodeJpeg(Banner());
    QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
    QCOMPARE(decoded.image.size(), QSize(640, 146));
    for (const QPoint corner : {QPoint(0, 0), QPoint(639, 0), QPoint(0, 145), QPoint(639, 145)})
      QVERIFY(LargestChannelDifference(decoded.image.pixelColor(corner), Qt::white) <= 8);
    int lightBlue = 0;
    for (int y = 0; y < 146; ++y) {
      for (int x = 0; x < 640; ++x) {
        const QColor c = decoded.image.pixelColor(x, y);
        // Adds one for each clearly blue pixel: 120,190,240 counts, while white does not, as its
        // blue and red are equal.
        lightBlue += c.blue() > 200 && c.blue() - c.red() > 40 && c.green() > c.red();
      }
    }
    // At least a tenth of the picture must be lettering: more than 9344 of its 93440 pixels.
    QVERIFY2(lightBlue > 640 * 146 / 10, qPrintable(QString::number(lightBlue)));
  }

  // Only the start of each message is given, since libjpeg may go on with details such as the
  // bytes it found.
  void badFilesGiveLibjpegsReason_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reasonStart");
    QTest::newRow("empty") << QByteArray() << "Empty input file";
    QTest::newRow("not a JPEG") << QByteArray("GIF89a not a picture") << "Not a JPEG file";
    // To libjpeg a file that ends early is only a warning, and it would fill in the rest. The
    // decoder must report it as an error instead.
    QTest::newRow("cut short") << Banner().left(Banner().size() / 2)
                               << "Premature end of JPEG file";
    QByteArray corrupt = Banner();
    // Overwrites 64 bytes in the middle and keeps the length, so the headers stay readable and the
    // damage is met only while decoding pixels.
    corrupt.replace(corrupt.size() / 2, 64, QByteArray(64, '\xFF'));
    QTest::newRow("corrupt entropy data") << corrupt << "Corrupt JPEG data";
  }
  void badFilesGiveLibjpegsReason() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reasonStart);
    const DecodedJpeg decoded = DecodeJpeg(bytes);
    // A failed decode must not hand back the part of the picture it had already read.
    QVERIFY(decoded.image.isNull());
    QVERIFY2(decoded.error.startsWith(reasonStart), qPrintable(decoded.error));
  }
};

QTEST_GUILESS_MAIN(JpegImageTest)
#include "test_jpegimage.moc"
