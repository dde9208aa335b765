// The rows of tests/data/gamepicture.tsv: the colours a new 3 x 3 x 3 game shows at fixed pixels,
// the same in the desktop's and the browser's tests.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QList>
#include <QPoint>

namespace testsupport {

struct PictureRow {
  QByteArray name;
  QPoint pixel;  // logical pixels from the view's top-left corner
  QColor colour;
};

// How far a channel may be from the table's in either front end.
inline constexpr int kPictureLevels = 3;

// Fails the program when the table is missing or a row is malformed, as a test on no rows would
// pass.
inline QList<PictureRow> PictureTable() {
  QFile file(CUBEFLIP_GAME_PICTURE);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", CUBEFLIP_GAME_PICTURE);
  QList<PictureRow> rows;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QList<QByteArray> cells = line.split('\t');
    if (cells.size() != 6) qFatal("malformed picture row: %s", line.constData());
    int numbers[5];
    for (int n = 0; n < 5; ++n) {
      bool ok = false;
      numbers[n] = cells[n + 1].toInt(&ok);
      if (!ok) qFatal("malformed picture row: %s", line.constData());
    }
    rows.append(
        {cells[0], QPoint(numbers[0], numbers[1]), QColor(numbers[2], numbers[3], numbers[4])});
  }
  if (rows.isEmpty()) qFatal("%s has no rows", CUBEFLIP_GAME_PICTURE);
  return rows;
}

}  // namespace testsupport
