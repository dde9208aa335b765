// Converting grid-size field texts: what converts to which number and what gives which message,
// from the table the menus' tests share.
#include <QtTest>
#include <string_view>

#include "sizetext/sizetext.h"
#include "support/sizetexttable.h"

using cubeflip::ConvertSizeText;
using cubeflip::ConvertSizeTexts;
using testsupport::SizeTextRow;

namespace {

std::string_view View(const QByteArray& text) {
  return {text.constData(), std::size_t(text.size())};
}

}  // namespace

class SizeTextTest : public QObject {
  Q_OBJECT

 private slots:
  void acceptedTextsGiveTheirNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("number");
    for (const SizeTextRow& row : testsupport::SizeTextTable()) {
      if (row.OneText() && row.number) QTest::newRow(row.name) << row.texts[0] << *row.number;
    }
  }
  void acceptedTextsGiveTheirNumber() {
    QFETCH(QByteArray, text);
    QFETCH(int, number);
    const cubeflip::SizeTextValue converted = ConvertSizeText(View(text));
    QVERIFY2(converted.value.has_value(), converted.message.c_str());
    QCOMPARE(*converted.value, number);
    QCOMPARE(converted.message, std::string());
  }

  // The menu shows the message with a full stop after it.
  void rejectedTextsGiveTheMessageQuotingThemAsTyped_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    for (const SizeTextRow& row : testsupport::SizeTextTable()) {
      if (row.OneText() && !row.number) QTest::newRow(row.name) << row.texts[0] << row.shown;
    }
  }
  void rejectedTextsGiveTheMessageQuotingThemAsTyped() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    const cubeflip::SizeTextValue converted = ConvertSizeText(View(text));
    QVERIFY(!converted.value.has_value());
    QCOMPARE(QByteArray::fromStdString(converted.message) + ".", shown);
  }

  // The first field that names no number, Z before Y before X, is the one the menu names; a box
  // whose three texts convert is the menu's to check.
  void fieldsAreReadZThenYThenX_data() {
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<QByteArray>("z");
    QTest::addColumn<QByteArray>("shown");
    for (const SizeTextRow& row : testsupport::SizeTextTable()) {
      QTest::newRow(row.name) << row.texts[0] << row.texts[1] << row.texts[2] << row.shown;
    }
  }
  void fieldsAreReadZThenYThenX() {
    QFETCH(QByteArray, x);
    QFETCH(QByteArray, y);
    QFETCH(QByteArray, z);
    QFETCH(QByteArray, shown);
    const cubeflip::SizeTextsValue converted = ConvertSizeTexts(View(x), View(y), View(z));
    if (converted.size) {
      QCOMPARE(converted.message, std::string());
      const QByteArrayList boxMessages = {"", "Range check error.", "Out of memory."};
      QVERIFY2(boxMessages.contains(shown), shown.constData());
      QCOMPARE(converted.size->x, ConvertSizeText(View(x)).value);
      QCOMPARE(converted.size->y, ConvertSizeText(View(y)).value);
      QCOMPARE(converted.size->z, ConvertSizeText(View(z)).value);
    } else {
      QCOMPARE(QByteArray::fromStdString(converted.message) + ".", shown);
    }
  }
};

QTEST_APPLESS_MAIN(SizeTextTest)
#include "test_sizetext.moc"
