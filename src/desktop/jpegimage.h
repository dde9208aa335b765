// Decoding JPEG files with libjpeg into Qt images.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace cubeflip {

// A decoded picture, or libjpeg's reason for not giving one.
struct DecodedJpeg {
  QImage image;   // Format_RGB888; null exactly when error is set
  QString error;  // libjpeg's message
};

// Decodes baseline and progressive JPEGs, colour or greyscale, into RGB. Anything libjpeg reports,
// warnings included (a truncated file, corrupt data), gives an error instead of a partly filled
// picture; libjpeg's default of printing and calling exit() is never reached.
DecodedJpeg DecodeJpeg(const QByteArray& bytes);

}  // namespace cubeflip
