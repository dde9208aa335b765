// Converting grid-size field texts: what converts to which number and what gives which message.
#include <QtTest>
#include <string_view>

#include "menu/sizetext.h"

using cubeflip::ConvertSizeText;

namespace {

// The view borrows the bytes, so the QByteArray must outlive its use; the tests below pass a local
// that does. The explicit cast is needed because braces refuse the narrowing from Qt's signed
// size.
std::string_view View(const QByteArray& text) {
  return {text.constData(), std::size_t(text.size())};
}

}  // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data. Together the
// two pairs pin both halves of a result: a number with an empty message, or no number with a
// message.
class SizeTextTest : public QObject {
  Q_OBJECT

 private slots:
  void acceptedTextsGiveTheirNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("digits") << QByteArray("3") << 3;
    QTest::newRow("leading spaces") << QByteArray("   3") << 3;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("minus sign") << QByteArray("-1") << -1;
    QTest::newRow("spaces before the sign") << QByteArray("  -5") << -5;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    // 21 digits, 11 of them leading zeros: the value decides, not the length of the text.
    QTest::newRow("leading zeros beyond ten digits")
        << QByteArray("000000000002147483647") << 2147483647;
    QTest::newRow("highest") << QByteArray("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int: negating it would give a
    // wider type than the column's int.
    QTest::newRow("lowest") << QByteArray("-2147483648") << -2147483647 - 1;
    QTest::newRow("dollar upper-case digit") << QByteArray("$A") << 10;
    QTest::newRow("dollar lower-case digit") << QByteArray("$a") << 10;
    QTest::newRow("0x") << QByteArray("0x1F") << 31;
    QTest::newRow("0x mixed-case digits") << QByteArray("0x1f") << 31;
    // A bare x or X is a prefix too, while 0X is refused among the rejected texts.
    QTest::newRow("x") << QByteArray("x1f") << 31;
    QTest::newRow("X") << QByteArray("X1F") << 31;
    QTest::newRow("signed hexadecimal") << QByteArray("+$10") << 16;
    QTest::newRow("negative hexadecimal") << QByteArray(" -0x10") << -16;
    QTest::newRow("highest hexadecimal") << QByteArray("$7FFFFFFF") << 2147483647;
    // The magnitude 2^31 fits only with the minus sign; $80000000 without it is a rejected row.
    QTest::newRow("lowest hexadecimal") << QByteArray("-$80000000") << -2147483647 - 1;
    QTest::newRow("hexadecimal leading zeros") << QByteArray("$0000000000000001") << 1;
  }
  void acceptedTextsGiveTheirNumber() {
    QFETCH(QByteArray, text);
    QFETCH(int, number);
    const cubeflip::SizeTextValue converted = ConvertSizeText(View(text));
    // A failed QVERIFY2 leaves the method, so the dereference below never meets an empty optional.
    QVERIFY2(converted.value.has_value(), converted.message.c_str());
    QCOMPARE(*converted.value, number);
    QCOMPARE(converted.message, std::string());
  }

  void rejectedTextsGiveTheMessageQuotingThemAsTyped_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("message");
    // Each message is spelled out in full rather than built from the text, so a slip in the
    // quoting shows up. QByteArray(const char*) stops at the first NUL, so a row can't hold one.
    const auto row = [](const char* name, const char* text, const char* message) {
      QTest::newRow(name) << QByteArray(text) << QByteArray(message);
    };
    // Here x is a prefix with no digits after it, since x1f converts.
    row("letter", "x", "'x' is not a valid integer value");
    row("empty", "", "'' is not a valid integer value");
    row("only spaces", " ", "' ' is not a valid integer value");
    row("only plus", "+", "'+' is not a valid integer value");
    row("only minus", "-", "'-' is not a valid integer value");
    row("dollar without digits", "$", "'$' is not a valid integer value");
    row("0x without digits", "0x", "'0x' is not a valid integer value");
    row("0X is not a prefix", "0X1F", "'0X1F' is not a valid integer value");
    row("sign and dollar without digits", "-$", "'-$' is not a valid integer value");
    row("space after the sign", "- 1", "'- 1' is not a valid integer value");
    row("two signs", "+-1", "'+-1' is not a valid integer value");
    // Spaces are skipped only at the front, and the quoted text keeps them wherever they stand.
    row("trailing space", "3 ", "'3 ' is not a valid integer value");
    row("leading tab", "\t3", "'\t3' is not a valid integer value");
    row("one above the highest", "2147483648", "'2147483648' is not a valid integer value");
    row("one below the lowest", "-2147483649", "'-2147483649' is not a valid integer value");
    row("far beyond 64 bits", "99999999999999999999999",
        "'99999999999999999999999' is not a valid integer value");
    // This is 2147483648, one above the highest; it must not wrap round to -2147483648.
    row("hexadecimal beyond 31 bits", "$80000000", "'$80000000' is not a valid integer value");
    // Cut to 32 bits this would be 0, so the overflow has to be noticed before any truncation.
    row("hexadecimal beyond 32 bits", "$100000000", "'$100000000' is not a valid integer value");
    row("hexadecimal digit in decimal", "1F", "'1F' is not a valid integer value");
    row("non-hexadecimal letter", "$g", "'$g' is not a valid integer value");
    row("sign after the prefix", "$-1", "'$-1' is not a valid integer value");
    row("two prefixes", "0x$1", "'0x$1' is not a valid integer value");
    row("fraction", "1.5", "'1.5' is not a valid integer value");
    row("exponent", "1e3", "'1e3' is not a valid integer value");
    row("digit group separator", "1,000", "'1,000' is not a valid integer value");
    row("full-width digit", "\xEF\xBC\x93", "'\xEF\xBC\x93' is not a valid integer value");
    row("Arabic-Indic digit", "\xD9\xA3", "'\xD9\xA3' is not a valid integer value");
    // The literal is split because a hex escape takes in every hex digit that follows: \xA03 would
    // be read as one escape.
    row("non-breaking space before digits",
        "\xC2\xA0"
        "3",
        "'\xC2\xA0"
        "3' is not a valid integer value");
  }
  void rejectedTextsGiveTheMessageQuotingThemAsTyped() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, message);
    const cubeflip::SizeTextValue converted = ConvertSizeText(View(text));
    QVERIFY(!converted.value.has_value());
    // Compared as bytes, so non-ASCII input must come back in the message unchanged.
    QCOMPARE(QByteArray::fromStdString(converted.message), message);
  }
};

// No application object is created; the conversions need no event loop.
QTEST_APPLESS_MAIN(SizeTextTest)
#include "test_sizetext.moc"
