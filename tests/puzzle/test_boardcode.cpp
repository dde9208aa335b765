// Board codes: boards of every size come back as written, known boards keep their codes, each kind
// of bad text gets its own line, and every single typing slip is noticed.
#include <QtTest>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/boardcode.h"
#include "support/seed.h"

using cubeflip::BoardCodeReading;
using cubeflip::DecodeBoardCode;
using cubeflip::EncodeBoardCode;
using cubeflip::GridSize;
using Board = std::vector<std::uint8_t>;

Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(std::string)

namespace {

constexpr std::string_view kAlphabet = "0123456789abcdefghjkmnpqrstvwxyz";

QString Name(GridSize s) {
  return QString("%1x%2x%3").arg(s.x).arg(s.y).arg(s.z);
}

Board RandomBoard(GridSize box, std::mt19937& random) {
  Board board(static_cast<std::size_t>(box.CellCount()));
  for (std::uint8_t& cell : board) cell = random() % 2;
  return board;
}

// The cells of board number `number` of a box of at most 32 cells: cell n lit when bit n is set.
Board NumberedBoard(GridSize box, std::uint32_t number) {
  Board board(static_cast<std::size_t>(box.CellCount()));
  for (std::size_t n = 0; n < board.size(); ++n) board[n] = (number >> n) & 1u;
  return board;
}

QByteArray Shown(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Reading accepts a few stand-ins: X for x between the sizes, and after the first colon upper
// case, o for 0, i and l for 1. A change to a stand-in is no change.
bool ReadsTheSame(const std::string& code, std::size_t at, char replacement) {
  const char original = code[at];
  if (at < code.find(':')) return original == 'x' && replacement == 'X';
  const auto value = [](char c) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == 'o') return '0';
    if (lower == 'i' || lower == 'l') return '1';
    return lower;
  };
  return value(original) == value(replacement);
}

// The check as the format describes it: a CRC of degree 20, generator x^20 + x^3 + 1, over the
// bytes of the text before the second colon, highest bit first, written as four characters.
std::string DescribedCheck(std::string_view canonical) {
  std::uint32_t crc = 0;
  for (const char c : canonical) {
    for (int bit = 7; bit >= 0; --bit) {
      const std::uint32_t in = (static_cast<unsigned char>(c) >> bit) & 1u;
      const std::uint32_t out = (crc >> 19) & 1u;
      crc = ((crc << 1) & 0xFFFFFu) ^ ((out ^ in) != 0 ? 0x9u : 0u);
    }
  }
  std::string check;
  for (int c = 3; c >= 0; --c) check += kAlphabet[(crc >> (5 * c)) & 31u];
  return check;
}

// What a slip of the finger may put in a code's place: any character of the alphabet (upper
// case reads the same), the colon, the stand-ins and two characters outside the alphabet.
constexpr std::string_view kSlips = "0123456789abcdefghjkmnpqrstvwxyz:oilu ";

// Each slip in place of each character of `code`, and every two neighbouring characters swapped:
// none may read as a board, nor as the code of another box.
void CheckEverySlipIsCaught(const std::string& code, GridSize box) {
  const auto caught = [&](const std::string& slipped) {
    const BoardCodeReading reading = DecodeBoardCode(slipped, box);
    return !reading.board && (reading.message == cubeflip::kDamagedBoardCode ||
                              reading.message == cubeflip::kCutShortBoardCode ||
                              reading.message == cubeflip::kNotABoardCode);
  };
  for (std::size_t at = 0; at < code.size(); ++at) {
    for (const char replacement : kSlips) {
      if (replacement == code[at] || ReadsTheSame(code, at, replacement)) continue;
      std::string slipped = code;
      slipped[at] = replacement;
      QVERIFY2(caught(slipped), qPrintable(Shown(code) + " changed to " + Shown(slipped)));
    }
    if (at + 1 < code.size() && code[at] != code[at + 1]) {
      std::string swapped = code;
      std::swap(swapped[at], swapped[at + 1]);
      QVERIFY2(caught(swapped), qPrintable(Shown(code) + " swapped to " + Shown(swapped)));
    }
  }
}

}  // namespace

class BoardCodeTest : public QObject {
  Q_OBJECT

 private slots:
  // A level code names its box and level and survives the same slips of the hand as a board code
  // does: upper case is read, a changed character or a swapped pair is caught.
  void levelCodesNameTheirLevel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");  // 0: read as a damaged level code; -1: no level code at all
    const QString code = QString::fromStdString(cubeflip::EncodeLevelCode({3, 3, 4}, 12));
    QTest::newRow("as written") << code << 12;
    QTest::newRow("upper case, blanks around") << " " + code.toUpper() + "\n" << 12;
    QTest::newRow("a changed character") << QString(code).replace("/12", "/13") << 0;
    QTest::newRow("a swapped pair") << QString(code).replace("/12", "/21") << 0;
    QTest::newRow("the check cut") << code.chopped(1) << 0;
    QTest::newRow("a board code") << "3x3x3:j60ad0:0ymf" << -1;
    QTest::newRow("words") << "level 12" << -1;
  }
  void levelCodesNameTheirLevel() {
    QFETCH(QString, text);
    QFETCH(int, level);
    const auto reading = cubeflip::DecodeLevelCode(text.toStdString());
    QCOMPARE(reading.has_value(), level >= 0);
    if (!reading) return;
    QCOMPARE(reading->level, std::int64_t{level});
    if (level > 0) QCOMPARE(reading->box, (GridSize{3, 3, 4}));
    QCOMPARE(reading->message.empty(), level > 0);
  }

  // A sound code of another box names it; a damaged one, or this box's own, names none.
  void aSoundCodeOfAnotherBoxNamesIt() {
    const std::string code = EncodeBoardCode({5, 5, 5}, Board(125, 1));
    QCOMPARE(cubeflip::ForeignCodeBox(code, {3, 3, 3}), std::optional(GridSize{5, 5, 5}));
    QCOMPARE(cubeflip::ForeignCodeBox(code, {5, 5, 5}), std::nullopt);
    std::string damaged = code;
    damaged[8] = damaged[8] == 'z' ? 'y' : 'z';
    QCOMPARE(cubeflip::ForeignCodeBox(damaged, {3, 3, 3}), std::nullopt);
  }

  // Random boards, the all-lit and the clear board of each box read back as they were written,
  // in a code whose length follows from the box alone.
  void everyBoardReadsBackAsWritten_data() {
    QTest::addColumn<GridSize>("box");
    for (int n = 1; n <= 12; ++n) QTest::newRow(qPrintable(Name({n, n, n}))) << GridSize{n, n, n};
    for (GridSize box : {GridSize{2, 3, 200}, GridSize{1, 1, 7}, GridSize{9, 1, 4},
                         GridSize{1, 13, 1}, GridSize{0, 4, 4}}) {
      QTest::newRow(qPrintable(Name(box))) << box;
    }
  }
  void everyBoardReadsBackAsWritten() {
    QFETCH(GridSize, box);
    const std::uint32_t seed = testsupport::Seed("everyBoardReadsBackAsWritten");
    std::mt19937 random(seed);
    const auto cells = static_cast<std::size_t>(box.CellCount());
    std::vector<Board> boards{Board(cells, 0), Board(cells, 1)};
    for (int n = 0; n < 4; ++n) boards.push_back(RandomBoard(box, random));
    const std::size_t sizesLength = static_cast<std::size_t>(Name(box).size());
    for (const Board& board : boards) {
      const std::string code = EncodeBoardCode(box, board);
      QCOMPARE(code.size(), sizesLength + 1 + (cells + 4) / 5 + 1 + 4);
      const BoardCodeReading reading = DecodeBoardCode(code, box);
      QVERIFY2(reading.board.has_value(), qPrintable(QString("seed %1: %2 gives \"%3\"")
                                                         .arg(seed)
                                                         .arg(Shown(code))
                                                         .arg(Shown(reading.message))));
      QVERIFY2(*reading.board == board,
               qPrintable(QString("seed %1: %2").arg(seed).arg(Shown(code))));
      QCOMPARE(reading.message, std::string());
    }
  }

  // The codes players have shared must keep reading as the same boards: the alphabet, the bit
  // order, the padding and the check are all fixed by these.
  void knownBoardsKeepTheirCodes_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<Board>("board");
    QTest::addColumn<std::string>("code");
    QTest::newRow("1x1x1 lit") << GridSize{1, 1, 1} << Board{1} << std::string("1x1x1:g:22qy");
    QTest::newRow("1x1x1 clear") << GridSize{1, 1, 1} << Board{0} << std::string("1x1x1:0:220h");
    QTest::newRow("2x2x2") << GridSize{2, 2, 2} << Board{1, 1, 0, 1, 0, 0, 0, 1}
                           << std::string("2x2x2:t4:2zfa");
    QTest::newRow("6x6x6 all lit")
        << GridSize{6, 6, 6} << Board(216, 1)
        << std::string("6x6x6:zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzg:7z74");
  }
  void knownBoardsKeepTheirCodes() {
    QFETCH(GridSize, box);
    QFETCH(Board, board);
    QFETCH(std::string, code);
    QCOMPARE(Shown(EncodeBoardCode(box, board)), Shown(code));
    QVERIFY(DecodeBoardCode(code, box).board == board);
  }

  // Each kind of bad text, for a 2 x 2 x 2 box, gets its own line and no board.
  void badTextsSayWhatIsWrong_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("message");
    const std::string code = "2x2x2:t4:2zfa";
    const auto row = [](const char* name, std::string text, std::string message) {
      QTest::newRow(name) << std::move(text) << std::move(message);
    };
    const std::string notACode = cubeflip::kNotABoardCode;
    const std::string cutShort = cubeflip::kCutShortBoardCode;
    const std::string damaged = cubeflip::kDamagedBoardCode;
    row("empty", "", notACode);
    row("only blanks", " \t\n", notACode);
    row("words", "hello there", notACode);
    row("a size text", "2x2x2", notACode);
    row("two sizes", "2x2:t4:2zfa", notACode);
    row("four sizes", "2x2x2x2:t4:2zfa", notACode);
    row("leading zero", "02x2x2:t4:2zfa", notACode);
    row("sign", "+2x2x2:t4:2zfa", notACode);
    row("ten-digit size", "1000000000x1x1:0:0000", notACode);
    row("times sign between sizes", "2\u00D72\u00D72:t4:2zfa", notACode);
    row("blank inside the sizes", "2x 2x2:t4:2zfa", notACode);
    row("sizes only and a colon", "2x2x2:", cutShort);
    row("no check", "2x2x2:t4", cutShort);
    row("no check, colon kept", "2x2x2:t4:", cutShort);
    row("check cut", "2x2x2:t4:2zf", cutShort);
    row("a cell character lost", "2x2x2:t:2zfa", cutShort);
    row("a huge box's code, cut", "99999x99999x99999:00000:", cutShort);
    row("sizes whose product overflows", "999999999x999999999x999999999:0:0000", cutShort);
    row("one character too many", code + "0", damaged);
    row("a cell character more", "2x2x2:t40:2zfa", damaged);
    row("a changed cell", "2x2x2:t5:2zfa", damaged);
    row("a changed check", "2x2x2:t4:2zfb", damaged);
    row("swapped cells", "2x2x2:4t:2zfa", damaged);
    row("character outside the alphabet", "2x2x2:tu:2zfa", damaged);
    row("punctuation in the check", "2x2x2:t4:2z-a", damaged);
    row("colon moved", "2x2x2:t42:zfa", damaged);
    row("another box's code", "1x1x1:g:22qy", "This code is for a 1 \u00D7 1 \u00D7 1 box");
    row("the same cells in another order of sizes", EncodeBoardCode({1, 2, 4}, Board(8, 1)),
        "This code is for a 1 \u00D7 2 \u00D7 4 box");
    row("a larger box's code", EncodeBoardCode({5, 5, 5}, Board(125, 1)),
        "This code is for a 5 \u00D7 5 \u00D7 5 box");
  }
  void badTextsSayWhatIsWrong() {
    QFETCH(std::string, text);
    QFETCH(std::string, message);
    const BoardCodeReading reading = DecodeBoardCode(text, {2, 2, 2});
    QVERIFY(!reading.board.has_value());
    QCOMPARE(Shown(reading.message), Shown(message));
  }

  // A paste of many megabytes is turned down from its first characters.
  void hugePastesAreTurnedDown() {
    const std::string filler(std::size_t{1} << 24, '0');
    QCOMPARE(DecodeBoardCode("2x2x2:" + filler, {2, 2, 2}).message,
             std::string(cubeflip::kDamagedBoardCode));
    QCOMPARE(DecodeBoardCode(filler, {2, 2, 2}).message, std::string(cubeflip::kNotABoardCode));
    QCOMPARE(DecodeBoardCode(std::string(filler.size(), ' ') + "hello", {2, 2, 2}).message,
             std::string(cubeflip::kNotABoardCode));
    // The exact length of a 100 x 100 x 1342 code, whose check is never looked at.
    const std::string claimed = "100x100x1342:" + std::string(2684000, '0') + ":0000";
    QCOMPARE(DecodeBoardCode(claimed, {2, 2, 2}).message,
             std::string("This code is for a 100 \u00D7 100 \u00D7 1342 box"));
  }

  // Upper case, o for 0, i and l for 1, X between the sizes and blanks around the code read as
  // the canonical code does, on random codes of a box whose sizes have two digits.
  void standInsReadAsTheCanonicalCode_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("upper case") << "abcdefghjkmnpqrstvwxyz"
                                << "ABCDEFGHJKMNPQRSTVWXYZ";
    QTest::newRow("o for 0") << "0"
                             << "o";
    QTest::newRow("O for 0") << "0"
                             << "O";
    QTest::newRow("i for 1") << "1"
                             << "i";
    QTest::newRow("I for 1") << "1"
                             << "I";
    QTest::newRow("l for 1") << "1"
                             << "l";
    QTest::newRow("L for 1") << "1"
                             << "L";
  }
  void standInsReadAsTheCanonicalCode() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    const GridSize box{10, 11, 3};
    const std::uint32_t seed = testsupport::Seed("standInsReadAsTheCanonicalCode");
    std::mt19937 random(seed);
    for (int n = 0; n < 4; ++n) {
      // Random cells after three characters 0, 1 and z, so that every stand-in has its place.
      Board board = RandomBoard(box, random);
      std::copy_n(NumberedBoard({1, 1, 15}, 0b111111000000000).begin(), 15, board.begin());
      const std::string code = EncodeBoardCode(box, board);
      std::string typed = code;
      for (std::size_t at = code.find(':'); at < typed.size(); ++at) {
        const qsizetype which = from.indexOf(QChar(typed[at]));
        if (which >= 0) typed[at] = to[which].toLatin1();
      }
      const BoardCodeReading reading = DecodeBoardCode(" \t" + typed + "\r\n", box);
      QVERIFY2(typed != code && reading.board == board,
               qPrintable(QString("seed %1: %2").arg(seed).arg(Shown(typed))));
    }
    std::string upperSizes = EncodeBoardCode(box, Board(330, 1));
    const std::string canonical = upperSizes;
    for (std::size_t at = 0; at < upperSizes.find(':'); ++at) {
      if (upperSizes[at] == 'x') upperSizes[at] = 'X';
    }
    QVERIFY(DecodeBoardCode(upperSizes, box).board == DecodeBoardCode(canonical, box).board);
    QVERIFY(DecodeBoardCode(upperSizes, box).board.has_value());
  }

  // Every board of a few small boxes, and a random board of larger ones, with sizes of one, two
  // and three digits: each changed character and each swap of neighbours is noticed.
  void everySlipIsCaughtOnSmallBoxes_data() {
    QTest::addColumn<GridSize>("box");
    for (GridSize box :
         {GridSize{1, 1, 1}, GridSize{1, 1, 5}, GridSize{2, 2, 2}, GridSize{1, 1, 7}}) {
      QTest::newRow(qPrintable(Name(box))) << box;
    }
  }
  void everySlipIsCaughtOnSmallBoxes() {
    QFETCH(GridSize, box);
    for (std::uint32_t number = 0; number < (1u << box.CellCount()); ++number) {
      const std::string code = EncodeBoardCode(box, NumberedBoard(box, number));
      CheckEverySlipIsCaught(code, box);
      if (QTest::currentTestFailed()) return;
    }
  }
  void everySlipIsCaughtOnLargerBoxes_data() {
    QTest::addColumn<GridSize>("box");
    for (GridSize box : {GridSize{12, 1, 1}, GridSize{1, 10, 11}, GridSize{6, 6, 6},
                         GridSize{2, 3, 200}, GridSize{12, 12, 12}}) {
      QTest::newRow(qPrintable(Name(box))) << box;
    }
  }
  void everySlipIsCaughtOnLargerBoxes() {
    QFETCH(GridSize, box);
    const std::uint32_t seed = testsupport::Seed("everySlipIsCaughtOnLargerBoxes");
    std::mt19937 random(seed);
    CheckEverySlipIsCaught(EncodeBoardCode(box, RandomBoard(box, random)), box);
  }

  // The check is the CRC the format describes, worked out here bit by bit: codes written by
  // other programs from that description read here.
  void theCheckIsTheDescribedCrc() {
    const std::uint32_t seed = testsupport::Seed("theCheckIsTheDescribedCrc");
    std::mt19937 random(seed);
    for (GridSize box : {GridSize{1, 1, 1}, GridSize{3, 4, 5}, GridSize{12, 12, 12}}) {
      const std::string code = EncodeBoardCode(box, RandomBoard(box, random));
      const std::size_t checkStart = code.rfind(':') + 1;
      QCOMPARE(Shown(code.substr(checkStart)),
               Shown(DescribedCheck(code.substr(0, checkStart - 1))));
    }
  }

  // The bits after the last cell are zero in every code written; a code with one of them set is
  // refused even with its check right, so a board has exactly one code.
  void paddingBitsSetAreRefusedEvenWithTheirCheckRight_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<std::string>("cells");
    QTest::newRow("1x1x1, lowest padding bit") << GridSize{1, 1, 1} << std::string("1x1x1:1");
    QTest::newRow("1x1x1, highest padding bit") << GridSize{1, 1, 1} << std::string("1x1x1:8");
    QTest::newRow("1x1x1, all padding bits") << GridSize{1, 1, 1} << std::string("1x1x1:z");
    QTest::newRow("2x2x2, last padding bit") << GridSize{2, 2, 2} << std::string("2x2x2:t5");
    QTest::newRow("1x1x7, after lit cells") << GridSize{1, 1, 7} << std::string("1x1x7:zs");
  }
  void paddingBitsSetAreRefusedEvenWithTheirCheckRight() {
    QFETCH(GridSize, box);
    QFETCH(std::string, cells);
    const std::string code = cells + ':' + DescribedCheck(cells);
    QCOMPARE(Shown(DecodeBoardCode(code, box).message), Shown(cubeflip::kDamagedBoardCode));
    // The same cells with the padding cleared are a sound code.
    const auto cellChars = static_cast<std::int64_t>(cells.size() - cells.find(':') - 1);
    const auto paddingBits = static_cast<int>(5 * cellChars - box.CellCount());
    std::string cleared = cells;
    cleared.back() = kAlphabet[kAlphabet.find(cells.back()) >> paddingBits << paddingBits];
    QVERIFY(DecodeBoardCode(cleared + ':' + DescribedCheck(cleared), box).board.has_value());
  }
};

QTEST_APPLESS_MAIN(BoardCodeTest)
#include "test_boardcode.moc"
