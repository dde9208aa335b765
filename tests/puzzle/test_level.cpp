// Levels: the same board for everybody, as many presses as the level says where par is known
// exactly, the cap, and the generator the boards are drawn from.
#include <QCryptographicHash>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "puzzle/boardcode.h"
#include "puzzle/grid.h"
#include "puzzle/boxladder.h"
#include "puzzle/level.h"
#include "puzzle/solvercache.h"
#include "support/grids.h"
#include "support/seed.h"

using cubeflip::CellIndex;
using cubeflip::DealLevel;
using cubeflip::GridSize;
using cubeflip::LevelDeal;
using cubeflip::LevelPresses;
using cubeflip::LevelRandom;
using cubeflip::PuzzleGrid;
using testsupport::MakeGrid;

Q_DECLARE_METATYPE(GridSize)

namespace {

QString Name(GridSize s) {
  return QString("%1x%2x%3").arg(s.x).arg(s.y).arg(s.z);
}

PuzzleGrid GridOf(GridSize box, const std::vector<std::uint8_t>& board) {
  PuzzleGrid grid = MakeGrid(box);
  grid.SetBoard(board);
  return grid;
}

std::int64_t ShortestPresses(GridSize box, const std::vector<std::uint8_t>& board) {
  return static_cast<std::int64_t>(
      cubeflip::SolverFor(box)->ShortestKnownSolution(GridOf(box, board))->presses.size());
}

// Whether the deal's solution has its par of cells, in visiting order, and clears its board.
bool SolutionClears(GridSize box, const LevelDeal& deal) {
  PuzzleGrid grid = GridOf(box, deal.board);
  for (const CellIndex& cell : deal.solution) grid.ToggleCell(cell);
  return grid.IsSolved() && static_cast<std::int64_t>(deal.solution.size()) == deal.presses &&
         std::is_sorted(deal.solution.begin(), deal.solution.end(), cubeflip::VisitingOrder());
}

// The level's board code, or for a code too long to read in a table, the start of its SHA-1.
QByteArray Pinned(GridSize box, const LevelDeal& deal) {
  const std::string code = cubeflip::EncodeBoardCode(box, deal.board);
  const QByteArray text(code.data(), static_cast<qsizetype>(code.size()));
  if (text.size() <= 80) return text;
  return "sha1:" + QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(16);
}

}  // namespace

class LevelTest : public QObject {
  Q_OBJECT

 private slots:
  // Players compare levels by number, and codes shared before a change must still name the same
  // level: a change to the generator, the seed, the draw or the redraws alters one of these.
  void levelBoardsStayTheSame_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<QByteArray>("pinned");
    QTest::addColumn<qint64>("presses");
    QTest::addColumn<bool>("exact");
    const auto row = [](GridSize box, qint64 level, const char* pinned, qint64 presses,
                        bool exact) {
      QTest::addRow("%s level %lld", qPrintable(Name(box)), level)
          << box << level << QByteArray(pinned) << presses << exact;
    };
    row({1, 1, 1}, 1, "1x1x1:g:22qy", 1, true);
    row({2, 2, 2}, 1, "2x2x2:mm:3bkv", 2, true);
    row({3, 3, 3}, 1, "3x3x3:j60ad0:0ymf", 3, true);
    row({3, 3, 3}, 10, "3x3x3:x3wgm8:6mx7", 12, true);
    row({3, 4, 5}, 7, "3x4x5:7ddw3j4bgzy2:8ykx", 9, true);
    row({5, 5, 5}, 1, "5x5x5:0000010000310241023c00024:64nx", 3, true);
    row({5, 5, 5}, 30, "5x5x5:xdjarjvg8nkcpr6an13k5269k:znpa", 32, true);
    row({6, 6, 6}, 2, "6x6x6:w400000400000m00100mz410r8050008000000000000:jzxe", 4, true);
    row({8, 8, 8}, 3, "sha1:834a119fec80f26c", 81, false);
    row({4, 4, 5}, 6, "4x4x5:2a27s4e67k801c00:stz7", 8, true);
    row({200, 200, 200}, 5, "sha1:b1740cbfb577c951", 7, false);
  }
  void levelBoardsStayTheSame() {
    QFETCH(GridSize, box);
    QFETCH(qint64, level);
    QFETCH(QByteArray, pinned);
    QFETCH(qint64, presses);
    QFETCH(bool, exact);
    const LevelDeal deal = DealLevel(box, level);
    QCOMPARE(Pinned(box, deal), pinned);
    QCOMPARE(deal.presses, presses);
    QCOMPARE(deal.exact, exact);
  }

  // Where the solver knows par exactly, level L needs exactly its presses (L + 2 off the ladder):
  // the solver's own shortest solution of the dealt board agrees.
  void everyPressCountsWhereParIsExact_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<qint64>("level");
    const auto rows = [](GridSize box, std::initializer_list<qint64> levels) {
      for (qint64 level : levels) {
        QTest::addRow("%s level %lld", qPrintable(Name(box)), level) << box << level;
      }
    };
    for (GridSize box : {GridSize{3, 3, 3}, GridSize{4, 4, 4}, GridSize{3, 4, 5}, GridSize{4, 4, 5},
                         GridSize{5, 5, 5}}) {
      rows(box, {1, 2, 3, 4, 5, 6});
    }
    rows({2, 3, 3}, {1, 2, 3, 4});
    rows({5, 5, 5}, {20, 30});
    rows({6, 6, 6}, {1, 20});
  }
  void everyPressCountsWhereParIsExact() {
    QFETCH(GridSize, box);
    QFETCH(qint64, level);
    const LevelDeal deal = DealLevel(box, level);
    QVERIFY(deal.exact);
    QCOMPARE(deal.presses, LevelPresses(box, level));
    QCOMPARE(ShortestPresses(box, deal.board), deal.presses);
    QVERIFY(SolutionClears(box, deal));
  }

  // The ladder's par is its presses at every step below 8 x 8 x 8: no deal there takes fewer, and
  // the solver's exact search finds none shorter.
  void everyStepOfTheLadderBelowTheTopIsExact() {
    for (const cubeflip::LadderStep& step : cubeflip::LadderSteps()) {
      if (step.place.box == GridSize{8, 8, 8}) continue;
      const LevelDeal deal = DealLevel(step.place.box, step.place.level);
      const QString where = QString("%1 level %2").arg(Name(step.place.box)).arg(step.place.level);
      QVERIFY2(deal.exact, qPrintable(where));
      QVERIFY2(deal.presses == step.presses, qPrintable(where));
      QVERIFY2(ShortestPresses(step.place.box, deal.board) == step.presses, qPrintable(where));
    }
  }

  // Every board of 2 x 2 x 2 clears in two presses or fewer, so no level there can ask for
  // three: its levels are boards of par 2, exactly.
  void aBoxThatAllowsFewerPressesDealsItsMost() {
    const GridSize box{2, 2, 2};
    std::int64_t most = 0;
    for (std::uint32_t presses = 0; presses < 256; ++presses) {
      PuzzleGrid grid = MakeGrid(box);
      for (int n = 0; n < 8; ++n) {
        if ((presses >> n) & 1u) grid.ToggleCell(box.CellAtOffset(n));
      }
      most = std::max(most, ShortestPresses(box, grid.Board()));
    }
    QCOMPARE(most, std::int64_t{2});
    // Boards told apart by their codes (GCC 12 at -O3 warns falsely inside a set of byte vectors).
    std::set<std::string> codes;
    for (std::int64_t level = 1; level <= 4; ++level) {
      const LevelDeal deal = DealLevel(box, level);
      QVERIFY(deal.exact);
      QCOMPARE(deal.presses, std::int64_t{2});
      QCOMPARE(ShortestPresses(box, deal.board), std::int64_t{2});
      QVERIFY(SolutionClears(box, deal));
      codes.insert(cubeflip::EncodeBoardCode(box, deal.board));
    }
    QVERIFY(codes.size() > 1);
  }

  // Beyond the presses random draws of a box reach, a level asks for fewer, and says how many:
  // its par is still exact.
  void levelsBeyondWhatTheBoxAllowsKeepAnExactPar_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<qint64>("level");
    QTest::newRow("2x3x3 at the cap") << GridSize{2, 3, 3} << qint64{9};
    QTest::newRow("4x4x5 at the cap") << GridSize{4, 4, 5} << qint64{38};
    QTest::newRow("5x5x5 at the cap") << GridSize{5, 5, 5} << qint64{60};
    QTest::newRow("6x6x6 at the cap") << GridSize{6, 6, 6} << qint64{107};
  }
  void levelsBeyondWhatTheBoxAllowsKeepAnExactPar() {
    QFETCH(GridSize, box);
    QFETCH(qint64, level);
    const LevelDeal deal = DealLevel(box, level);
    QVERIFY(deal.exact);
    QVERIFY(deal.presses < LevelPresses(box, level));
    QCOMPARE(ShortestPresses(box, deal.board), deal.presses);
    QVERIFY(SolutionClears(box, deal));
  }

  // L + 2 presses up to half the cells, at least one; a box of one cell has a single level.
  void levelsStopGrowingAtTheCap_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<qint64>("presses");
    QTest::newRow("1x1x1 level 1") << GridSize{1, 1, 1} << qint64{1} << qint64{1};
    QTest::newRow("1x1x1 level 9") << GridSize{1, 1, 1} << qint64{9} << qint64{1};
    QTest::newRow("1x1x3 level 1") << GridSize{1, 1, 3} << qint64{1} << qint64{1};
    QTest::newRow("2x2x2 level 1") << GridSize{2, 2, 2} << qint64{1} << qint64{3};
    QTest::newRow("2x2x2 level 2, the cap") << GridSize{2, 2, 2} << qint64{2} << qint64{4};
    QTest::newRow("2x2x2 level 3") << GridSize{2, 2, 2} << qint64{3} << qint64{4};
    QTest::newRow("3x3x3 level 11, the cap") << GridSize{3, 3, 3} << qint64{11} << qint64{13};
    QTest::newRow("3x3x3 level 12") << GridSize{3, 3, 3} << qint64{12} << qint64{13};
    QTest::newRow("5x5x5 level 59") << GridSize{5, 5, 5} << qint64{59} << qint64{61};
    QTest::newRow("5x5x5 highest level")
        << GridSize{5, 5, 5} << std::numeric_limits<qint64>::max() << qint64{62};
    QTest::newRow("empty box") << GridSize{0, 3, 3} << qint64{1} << qint64{0};
  }
  void levelsStopGrowingAtTheCap() {
    QFETCH(GridSize, box);
    QFETCH(qint64, level);
    QFETCH(qint64, presses);
    QCOMPARE(LevelPresses(box, level), presses);
  }

  void aOneCellBoxHasOneBoard() {
    for (std::int64_t level = 1; level <= 5; ++level) {
      const LevelDeal deal = DealLevel({1, 1, 1}, level);
      QVERIFY(deal.board == std::vector<std::uint8_t>{1});
      QCOMPARE(deal.presses, std::int64_t{1});
    }
  }

  // Past the cap N still brings a new board each time, of the cap's presses.
  void levelsPastTheCapAreNewBoards() {
    const GridSize box{3, 3, 3};
    std::set<std::string> codes;
    for (std::int64_t level = 11; level <= 16; ++level) {
      const LevelDeal deal = DealLevel(box, level);
      QCOMPARE(deal.presses, std::int64_t{13});
      codes.insert(cubeflip::EncodeBoardCode(box, deal.board));
    }
    QCOMPARE(codes.size(), std::size_t{6});
  }

  // Where par is not known exactly the level is the first draw: its cells, pressed, are the board.
  void beyondExactParTheFirstDrawIsTheLevel_data() {
    QTest::addColumn<GridSize>("box");
    QTest::newRow("8x8x8, kernel of 40") << GridSize{8, 8, 8};
    QTest::newRow("5x7x7, kernel of 25") << GridSize{5, 7, 7};
  }
  void beyondExactParTheFirstDrawIsTheLevel() {
    QFETCH(GridSize, box);
    const std::int64_t level = 12;
    LevelRandom random = LevelRandom::ForLevel(box, level);
    PuzzleGrid grid = MakeGrid(box);
    for (std::int64_t offset :
         cubeflip::DrawDistinctOffsets(random, box.CellCount(), LevelPresses(box, level))) {
      grid.ToggleCell(box.CellAtOffset(offset));
    }
    const LevelDeal deal = DealLevel(box, level);
    QVERIFY(!deal.exact);
    QCOMPARE(deal.presses, LevelPresses(box, level));
    QVERIFY(deal.board == grid.Board());
    QVERIFY(SolutionClears(box, deal));
  }

  void aCancelledDealStops() {
    const cubeflip::CancelToken cancel;
    cancel.Cancel();
    QVERIFY_THROWS_EXCEPTION(cubeflip::WorkCancelled, DealLevel({5, 5, 5}, 3, cancel));
  }

  // Floyd's sampling: distinct cells in increasing order, each set of them as likely as another.
  void drawnCellsAreDistinctAndEvenlySpread() {
    const std::uint32_t seed = testsupport::Seed("drawnCellsAreDistinctAndEvenlySpread");
    LevelRandom random(seed);
    std::map<std::vector<std::int64_t>, int> seen;
    constexpr int kDraws = 20000;
    for (int draw = 0; draw < kDraws; ++draw) {
      const std::vector<std::int64_t> offsets = cubeflip::DrawDistinctOffsets(random, 5, 2);
      QVERIFY(offsets.size() == 2 && offsets[0] < offsets[1] && offsets[1] < 5);
      ++seen[offsets];
    }
    QCOMPARE(seen.size(), std::size_t{10});
    // 2000 expected each; 200 is over four standard deviations.
    for (const auto& [offsets, count] : seen) {
      QVERIFY2(std::abs(count - kDraws / 10) < kDraws / 100,
               qPrintable(QString("seed %1: {%2, %3} drawn %4 times")
                              .arg(seed)
                              .arg(offsets[0])
                              .arg(offsets[1])
                              .arg(count)));
    }
  }
};

QTEST_APPLESS_MAIN(LevelTest)
#include "test_level.moc"
