// The rows of tests/data/sizetexts.tsv, the one table of what the menus' size fields accept.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <optional>

namespace testsupport {

struct SizeTextRow {
  QByteArray name;
  QByteArray texts[3];  // X, Y, Z, as UTF-8
  // What the text converts to, when the three texts are one text that converts.
  std::optional<int> number;
  // What the menu shows after New Game; empty when the game starts.
  QByteArray shown;

  bool OneText() const { return texts[0] == texts[1] && texts[1] == texts[2]; }
};

inline QByteArray Unescaped(const QByteArray& cell) {
  QByteArray text;
  for (qsizetype at = 0; at < cell.size(); ++at) {
    if (cell[at] == '\\' && at + 1 < cell.size()) {
      ++at;
      text += cell[at] == 't' ? '\t' : cell[at];
    } else {
      text += cell[at];
    }
  }
  return text;
}

// Fails the program when the table is missing or a row is malformed: every test reading it
// would otherwise pass on no rows.
inline QList<SizeTextRow> SizeTextTable() {
  QFile file(CUBEFLIP_SIZE_TEXTS);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", CUBEFLIP_SIZE_TEXTS);
  QList<SizeTextRow> rows;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    QList<QByteArray> cells = line.split('\t');
    if (cells.size() < 4 || cells.size() > 6)
      qFatal("malformed size-text row: %s", line.constData());
    while (cells.size() < 6) cells.append(QByteArray());  // an editor may drop trailing tabs
    SizeTextRow row{cells[0],
                    {Unescaped(cells[1]), Unescaped(cells[2]), Unescaped(cells[3])},
                    std::nullopt,
                    Unescaped(cells[5])};
    if (!cells[4].isEmpty()) {
      bool converted = false;
      row.number = cells[4].toInt(&converted);
      if (!converted) qFatal("malformed number in size-text row: %s", line.constData());
    }
    rows.append(row);
  }
  if (rows.isEmpty()) qFatal("%s has no rows", CUBEFLIP_SIZE_TEXTS);
  return rows;
}

}  // namespace testsupport
