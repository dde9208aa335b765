// Shortest known solutions and the hint cell: against brute force over every press set of small
// boxes, and honest about exactness on larger ones.
#include <QtTest>
#include <algorithm>
#include <limits>
#include <random>

#include "puzzle/bitmatrix.h"
#include "puzzle/cosetsearch.h"
#include "puzzle/grid.h"
#include "puzzle/solver.h"
#include "support/grids.h"
#include "support/seed.h"

using cubeflip::BitMatrix;
using cubeflip::CellIndex;
using cubeflip::GridSize;
using cubeflip::LightsOutSolver;
using cubeflip::PuzzleGrid;
using cubeflip::ShortestSolution;
using testsupport::AllCells;
using testsupport::MakeGrid;

Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(CellIndex)

namespace {

QString Name(GridSize s) {
  return QString("%1x%2x%3").arg(s.x).arg(s.y).arg(s.z);
}

// Boards and press sets of a box of at most 12 cells as bit masks over its cells in visiting
// order; the fewest presses that make each board, found by trying every press set.
class BruteForce {
 public:
  static constexpr int kUnreachable = std::numeric_limits<int>::max();

  explicit BruteForce(GridSize size) : cells_(AllCells(size)) {
    for (CellIndex press : cells_) {
      PuzzleGrid grid = MakeGrid(size);
      grid.ToggleCell(press);
      moves_.push_back(MaskOf(grid));
    }
    fewest_.assign(std::size_t{1} << cells_.size(), kUnreachable);
    for (std::uint32_t presses = 0; presses < fewest_.size(); ++presses) {
      const std::uint32_t board = BoardMadeBy(presses);
      fewest_[board] = std::min(fewest_[board], std::popcount(presses));
    }
  }

  std::uint32_t Boards() const { return static_cast<std::uint32_t>(fewest_.size()); }
  std::uint32_t BoardMadeBy(std::uint32_t presses) const {
    std::uint32_t board = 0;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      if ((presses >> c) & 1u) board ^= moves_[c];
    }
    return board;
  }
  std::vector<CellIndex> CellsOf(std::uint32_t presses) const {
    std::vector<CellIndex> cells;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      if ((presses >> c) & 1u) cells.push_back(cells_[c]);
    }
    return cells;
  }
  int Fewest(std::uint32_t board) const { return fewest_[board]; }
  std::uint32_t Move(CellIndex cell) const {
    return moves_[static_cast<std::size_t>(std::find(cells_.begin(), cells_.end(), cell) -
                                           cells_.begin())];
  }
  std::uint32_t MaskOf(const PuzzleGrid& grid) const {
    std::uint32_t mask = 0;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      if (grid.IsLit(cells_[c])) mask |= 1u << c;
    }
    return mask;
  }
  void Light(PuzzleGrid& grid, std::uint32_t board) const {
    for (std::size_t c = 0; c < cells_.size(); ++c) grid.SetCell(cells_[c], (board >> c) & 1u);
  }

 private:
  std::vector<CellIndex> cells_;
  std::vector<std::uint32_t> moves_;
  std::vector<int> fewest_;
};

bool InVisitingOrder(const std::vector<CellIndex>& cells) {
  return std::adjacent_find(cells.begin(), cells.end(), [](CellIndex a, CellIndex b) {
           return std::tie(a.i, a.j, a.k) >= std::tie(b.i, b.j, b.k);
         }) == cells.end();
}

bool Clears(PuzzleGrid grid, const std::vector<CellIndex>& presses) {
  for (CellIndex press : presses) grid.ToggleCell(press);
  return grid.IsSolved();
}

}  // namespace

class ShortestSolutionTest : public QObject {
  Q_OBJECT

 private slots:
  // Every board of the box: none where no press set makes it, otherwise a minimum, marked exact,
  // in visiting order, that clears it; and a hint cell that starts some minimum solution.
  void everyBoardOfASmallBoxGetsAMinimumSolution_data() {
    QTest::addColumn<GridSize>("size");
    for (GridSize size :
         {GridSize{1, 1, 1}, GridSize{1, 1, 2}, GridSize{1, 1, 5}, GridSize{5, 1, 1},
          GridSize{1, 2, 2}, GridSize{2, 2, 2}, GridSize{2, 2, 3}, GridSize{3, 2, 2},
          GridSize{1, 3, 4}, GridSize{4, 3, 1}, GridSize{1, 2, 6}, GridSize{3, 3, 1},
          GridSize{1, 1, 12}, GridSize{2, 1, 6}}) {
      QTest::newRow(qPrintable(Name(size))) << size;
    }
  }
  void everyBoardOfASmallBoxGetsAMinimumSolution() {
    QFETCH(GridSize, size);
    const BruteForce brute(size);
    const LightsOutSolver solver(size);
    PuzzleGrid grid = MakeGrid(size);
    for (std::uint32_t board = 0; board < brute.Boards(); ++board) {
      brute.Light(grid, board);
      const QByteArray which = QString("board %1").arg(board).toUtf8();
      const std::optional<ShortestSolution> shortest = solver.ShortestKnownSolution(grid);
      const std::optional<CellIndex> hint = solver.HintCell(grid);
      if (brute.Fewest(board) == BruteForce::kUnreachable) {
        QVERIFY2(!shortest && !hint, which.constData());
        continue;
      }
      QVERIFY2(shortest.has_value(), which.constData());
      QVERIFY2(shortest->exact, which.constData());
      QVERIFY2(static_cast<int>(shortest->presses.size()) == brute.Fewest(board),
               which.constData());
      QVERIFY2(InVisitingOrder(shortest->presses), which.constData());
      QVERIFY2(Clears(grid, shortest->presses), which.constData());
      if (board == 0) {
        QVERIFY2(!hint, which.constData());
        continue;
      }
      QVERIFY2(hint.has_value() && *hint == shortest->presses.front(), which.constData());
      QVERIFY2(brute.Fewest(board ^ brute.Move(*hint)) == brute.Fewest(board) - 1,
               which.constData());
    }
  }

  // Levels keep a drawn press set only when no fewer presses make its board: every press set of
  // the box, against the fewest found by trying them all.
  void everyPressSetOfASmallBoxIsToldWhetherItIsShortest_data() {
    everyBoardOfASmallBoxGetsAMinimumSolution_data();
  }
  void everyPressSetOfASmallBoxIsToldWhetherItIsShortest() {
    QFETCH(GridSize, size);
    const BruteForce brute(size);
    const LightsOutSolver solver(size);
    for (std::uint32_t presses = 0; presses < brute.Boards(); ++presses) {
      const std::optional<bool> shortest = solver.PressesAreShortest(brute.CellsOf(presses));
      const bool fewest = std::popcount(presses) == brute.Fewest(brute.BoardMadeBy(presses));
      QVERIFY2(shortest.has_value() && *shortest == fewest,
               qPrintable(QString("presses %1").arg(presses)));
    }
  }

  // Larger kernels, where few presses are judged by pairing halves of the kernel and many by the
  // walk: random press sets of every size, and sets of just over and just under half of a kernel
  // vector's cells (the first always beaten by the rest of that vector), against the shortest
  // solution found by walking every solution of their board.
  void pressSetsOfLargerKernelsAreJudgedAsTheirShortestSolution_data() {
    QTest::addColumn<GridSize>("size");
    QTest::newRow("5x5x5, d=19") << GridSize{5, 5, 5};
    QTest::newRow("2x9x9, d=17") << GridSize{2, 9, 9};
  }
  void pressSetsOfLargerKernelsAreJudgedAsTheirShortestSolution() {
    QFETCH(GridSize, size);
    const std::uint32_t seed =
        testsupport::Seed("pressSetsOfLargerKernelsAreJudgedAsTheirShortestSolution");
    std::mt19937 random(seed);
    const LightsOutSolver solver(size);
    std::vector<std::vector<CellIndex>> sets;
    for (std::size_t presses = 1; presses <= 45; presses += 2) {
      std::vector<CellIndex> cells = AllCells(size);
      std::shuffle(cells.begin(), cells.end(), random);
      sets.emplace_back(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(presses));
    }
    for (int n = 0; n < solver.KernelDimension(); ++n) {
      std::vector<CellIndex> vector = solver.KernelVector(n);
      std::shuffle(vector.begin(), vector.end(), random);
      for (const std::size_t presses : {vector.size() / 2 + 1, vector.size() / 2}) {
        sets.emplace_back(vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(presses));
      }
    }
    int beaten = 0;
    for (const std::vector<CellIndex>& presses : sets) {
      PuzzleGrid grid = MakeGrid(size);
      for (const CellIndex& cell : presses) grid.ToggleCell(cell);
      const std::optional<ShortestSolution> oracle = solver.ShortestKnownSolution(grid);
      QVERIFY(oracle.has_value() && oracle->exact);
      const bool fewest = oracle->presses.size() == presses.size();
      beaten += fewest ? 0 : 1;
      QVERIFY2(solver.PressesAreShortest(presses) == fewest,
               qPrintable(QString("seed %1, %2 presses").arg(seed).arg(presses.size())));
    }
    QVERIFY(beaten >= solver.KernelDimension());
  }

  // Boxes whose shortest solutions are not known exactly give no answer rather than a guess.
  void pressSetsOfLargeKernelsAreNotJudged() {
    for (GridSize size : {GridSize{8, 8, 8}, GridSize{5, 7, 7}}) {
      QVERIFY(!LightsOutSolver(size).PressesAreShortest({CellIndex{0, 0, 0}}).has_value());
    }
  }

  // Exact where every one of the 2^d solutions can be tried; otherwise a search that still
  // clears the board and never does worse than the solution it started from.
  void largerBoxesSayWhetherTheirSolutionIsAMinimum_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<bool>("exact");
    QTest::newRow("3x3x3, unique") << GridSize{3, 3, 3} << true;
    QTest::newRow("5x5x5, d=19") << GridSize{5, 5, 5} << true;
    QTest::newRow("6x6x6, d=24") << GridSize{6, 6, 6} << true;
    QTest::newRow("10x10x10, unique") << GridSize{10, 10, 10} << true;
    QTest::newRow("8x8x8, d=40") << GridSize{8, 8, 8} << false;
    QTest::newRow("20x20x20, d=136") << GridSize{20, 20, 20} << false;
  }
  void largerBoxesSayWhetherTheirSolutionIsAMinimum() {
    QFETCH(GridSize, size);
    QFETCH(bool, exact);
    const std::uint32_t seed = testsupport::Seed("largerBoxesSayWhetherTheirSolutionIsAMinimum");
    std::mt19937 random(seed);
    const LightsOutSolver solver(size);
    for (int board = 0; board < 3; ++board) {
      PuzzleGrid grid = MakeGrid(size);
      if (board == 0) {
        grid.SetAllCells(true);
        if (!solver.IsSolvable(grid)) continue;
      } else {
        for (CellIndex c : AllCells(size)) {
          if (random() % 2 != 0) grid.ToggleCell(c);
        }
      }
      const QByteArray replay = QString("seed %1, board %2").arg(seed).arg(board).toUtf8();
      const std::optional<ShortestSolution> shortest = solver.ShortestKnownSolution(grid);
      QVERIFY2(shortest.has_value(), replay.constData());
      QCOMPARE(shortest->exact, exact);
      QVERIFY2(InVisitingOrder(shortest->presses), replay.constData());
      QVERIFY2(Clears(grid, shortest->presses), replay.constData());
      QVERIFY2(shortest->presses.size() <= solver.Solve(grid)->size(), replay.constData());
    }
  }

  // No two cells of these boxes switch the same lamps, so the one press that made the board is
  // its only shortest solution: the walk must find it among the 2^d solutions.
  void aBoardMadeByOnePressIsUndoneByThatPress_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<CellIndex>("press");
    QTest::newRow("5x5x5 corner") << GridSize{5, 5, 5} << CellIndex{0, 0, 0};
    QTest::newRow("5x5x5 centre") << GridSize{5, 5, 5} << CellIndex{2, 2, 2};
    QTest::newRow("6x6x6 edge") << GridSize{6, 6, 6} << CellIndex{0, 3, 5};
    QTest::newRow("9x9x9 face") << GridSize{9, 9, 9} << CellIndex{4, 0, 7};
  }
  void aBoardMadeByOnePressIsUndoneByThatPress() {
    QFETCH(GridSize, size);
    QFETCH(CellIndex, press);
    PuzzleGrid grid = MakeGrid(size);
    grid.ToggleCell(press);
    const std::optional<ShortestSolution> shortest =
        LightsOutSolver(size).ShortestKnownSolution(grid);
    QVERIFY(shortest.has_value() && shortest->exact);
    QVERIFY(shortest->presses == std::vector<CellIndex>{press});
  }

  // Rows on separate places, each three places a word apart: adding a row lightens a member only
  // where it holds two of the row's three places. With one such row, the only lighter member adds
  // that row alone, wherever it stands in the basis; the many ones on places no row touches make
  // the search walk the members rather than pair halves.
  void theOneLighterMemberIsFoundWhicheverRowMakesIt_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lighteningRow");  // -1: none
    QTest::newRow("d=1, the row") << 1 << 0;
    QTest::newRow("d=2, the last row") << 2 << 1;
    QTest::newRow("d=3, the first row") << 3 << 0;
    QTest::newRow("d=4, the first row") << 4 << 0;
    QTest::newRow("d=4, the last row") << 4 << 3;
    QTest::newRow("d=11, the first row") << 11 << 0;
    QTest::newRow("d=11, the row of the last step") << 11 << 7;
    QTest::newRow("d=11, the third row from the end") << 11 << 8;
    QTest::newRow("d=11, the last row") << 11 << 10;
    QTest::newRow("d=11, none") << 11 << -1;
  }
  void theOneLighterMemberIsFoundWhicheverRowMakesIt() {
    QFETCH(int, rows);
    QFETCH(int, lighteningRow);
    constexpr int kPlaces = 3 * 64;
    BitMatrix basis(rows, kPlaces);
    std::vector<std::uint64_t> bits(static_cast<std::size_t>(basis.Words()));
    const auto set = [&](int place) {
      bits[static_cast<std::size_t>(place / 64)] |= std::uint64_t{1} << (place % 64);
    };
    for (int r = 0; r < rows; ++r) {
      for (int word = 0; word < 3; ++word) basis.Flip(r, r + 64 * word);
      set(r);  // one of the three: adding the row makes it two
      if (r == lighteningRow) set(r + 64);
    }
    for (int place = 40; place < 64; ++place) {
      for (int word = 0; word < 3; ++word) set(place + 64 * word);
    }
    QCOMPARE(cubeflip::IsLightestInCoset(bits, basis), std::optional<bool>(lighteningRow < 0));
  }

  void emptyAndClearBoardsNeedNoPresses() {
    for (GridSize size : {GridSize{0, 3, 3}, GridSize{4, 4, 4}}) {
      const LightsOutSolver solver(size);
      const PuzzleGrid grid = MakeGrid(size);
      const std::optional<ShortestSolution> shortest = solver.ShortestKnownSolution(grid);
      QVERIFY(shortest.has_value() && shortest->exact && shortest->presses.empty());
      QVERIFY(!solver.HintCell(grid));
    }
  }
};

QTEST_APPLESS_MAIN(ShortestSolutionTest)
#include "test_shortest.moc"
