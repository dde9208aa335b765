// README's controls table and the manual page name every row of the command table, in its group,
// and name no control the table lacks: a key added to the table cannot go undocumented.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <map>
#include <set>

#include "core/commandtable.h"

using cubeflip::CommandRow;
using cubeflip::CommandTable;

namespace {

// Control names of each group, as a document lists them.
using Named = std::map<QString, std::set<QString>>;

QString Read(const QString& path) {
  QFile file(QStringLiteral(CUBEFLIP_SOURCE_DIR "/") + path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return QString::fromUtf8(file.readAll());
}

// "U, Ctrl+Z", "] and [", "+ (or =) and -": the names one entry lists.
QStringList NamesIn(const QString& entry) {
  static const QRegularExpression separator("\\s*(?:,|\\band\\b|\\(or\\b|\\))\\s*");
  QStringList names = entry.split(separator, Qt::SkipEmptyParts);
  for (QString& name : names) name = name.trimmed();
  names.removeAll(QString());
  return names;
}

// The rows of README's table: | Group | Press | What it does |, a blank group repeating the last.
Named ReadmeControls(const QString& readme) {
  Named named;
  QString group;
  bool inTable = false;
  for (const QString& line : readme.split('\n')) {
    if (line.startsWith("| Group | Press |")) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (!line.startsWith('|')) break;
    const QStringList cells = line.split('|');
    if (cells.size() < 4 || cells[2].trimmed().startsWith("---")) continue;
    if (!cells[1].trimmed().isEmpty()) group = cells[1].trimmed();
    for (const QString& name : NamesIn(cells[2])) named[group].insert(name);
  }
  return named;
}

// The words of a roff line's arguments: quoted ones kept whole, then joined as the macro shows
// them (.B with spaces, .BR alternating fonts without).
QString RoffText(const QString& line) {
  const bool alternating = line.startsWith(".BR ");
  const QString arguments = line.mid(line.indexOf(' ') + 1);
  static const QRegularExpression argument("\"([^\"]*)\"|(\\S+)");
  QStringList words;
  for (auto match = argument.globalMatch(arguments); match.hasNext();) {
    const auto found = match.next();
    words << (found.hasCaptured(1) ? found.captured(1) : found.captured(2));
  }
  return words.join(alternating ? "" : " ").replace("\\-", "-");
}

// The manual's CONTROLS section: .SS names a group, the line after each .TP its controls.
Named ManualControls(const QString& manual) {
  Named named;
  QString group;
  bool inControls = false;
  bool tagNext = false;
  for (const QString& line : manual.split('\n')) {
    if (line.startsWith(".SH ")) {
      inControls = line == ".SH CONTROLS";
      continue;
    }
    if (!inControls) continue;
    if (line.startsWith(".SS ")) {
      group = line.mid(4).trimmed();
    } else if (line == ".TP") {
      tagNext = true;
    } else if (tagNext) {
      tagNext = false;
      for (const QString& name : NamesIn(RoffText(line))) named[group].insert(name);
    }
  }
  return named;
}

// "Esc and Enter do nothing": the rows that are on no card group, as the documents say it.
QString DoNothingSentence() {
  QStringList names;
  for (const CommandRow& row : CommandTable()) {
    const QString name = QString::fromStdString(std::string(row.documentedAs));
    if (row.group.empty() && !names.contains(name)) names << name;
  }
  return names.join(" and ") + " do nothing";
}

}  // namespace

class DocumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void documentsNameEveryControlOfTheTable_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("README") << "README.md";
    QTest::newRow("manual page") << "packaging/cubeflip.6.in";
  }
  void documentsNameEveryControlOfTheTable() {
    QFETCH(QString, document);
    const QString text = Read(document);
    const Named named = document.startsWith("README") ? ReadmeControls(text) : ManualControls(text);
    QVERIFY2(!named.empty(), "no controls found");
    Named inTable;
    for (const CommandRow& row : CommandTable()) {
      if (row.group.empty()) continue;
      const QString group = QString::fromStdString(std::string(row.group));
      const QString name = QString::fromStdString(std::string(row.documentedAs));
      inTable[group].insert(name);
      QVERIFY2(named.count(group) && named.at(group).count(name),
               qPrintable(QString("%1 does not name %2 under %3").arg(document, name, group)));
    }
    for (const auto& [group, names] : named) {
      for (const QString& name : names) {
        QVERIFY2(
            inTable.count(group) && inTable.at(group).count(name),
            qPrintable(
                QString("%1 names %2 under %3, which the table lacks").arg(document, name, group)));
      }
    }
    const QString flowing = text.simplified();
    QVERIFY2(flowing.contains(DoNothingSentence()),
             qPrintable(QString("%1 does not say \"%2\"").arg(document, DoNothingSentence())));
  }
};

QTEST_APPLESS_MAIN(DocumentsTest)
#include "test_documents.moc"
