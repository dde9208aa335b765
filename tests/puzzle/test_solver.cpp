// Which boards can be cleared, the presses that clear them, and random games that can always be
// won.
#include <QtTest>
#include <algorithm>
#include <random>

#include "puzzle/gf2portable.h"
#include "puzzle/gf2system.h"
#include "puzzle/grid.h"
#include "puzzle/lightchase.h"
#include "puzzle/random.h"
#include "puzzle/solver.h"
#include "support/grids.h"
#include "support/handsolver.h"
#include "support/seed.h"

using cubeflip::BitMatrix;
using cubeflip::CellIndex;
using cubeflip::GridSize;
using cubeflip::LightsOutSolver;
using cubeflip::PuzzleGrid;
using testsupport::AllCells;
using testsupport::MakeGrid;
using testsupport::Snapshot;

Q_DECLARE_METATYPE(GridSize)

namespace {

QString Name(GridSize s) {
  return QString("%1x%2x%3").arg(s.x).arg(s.y).arg(s.z);
}

// Deliberately plain and independent of the solver: the move's matrix over every cell of the box,
// column by column from the game's own move, eliminated one bit at a time.
class FullSystem {
 public:
  explicit FullSystem(GridSize size) : size_(size) {
    for (CellIndex press : AllCells(size)) {
      PuzzleGrid grid = MakeGrid(size);
      grid.ToggleCell(press);
      columns_.push_back(Snapshot(grid));
    }
  }

  int Nullity() const { return static_cast<int>(columns_.size()) - Rank(columns_); }

  bool CanClear(const std::vector<bool>& board) const {
    std::vector<std::vector<bool>> extended = columns_;
    extended.push_back(board);
    return Rank(extended) == Rank(columns_);
  }

 private:
  static int Rank(std::vector<std::vector<bool>> vectors) {
    int rank = 0;
    const std::size_t length = vectors.empty() ? 0 : vectors.front().size();
    for (std::size_t bit = 0; bit < length; ++bit) {
      auto pivot = std::find_if(vectors.begin() + rank, vectors.end(),
                                [&](const std::vector<bool>& v) { return v[bit]; });
      if (pivot == vectors.end()) continue;
      std::swap(*pivot, vectors[static_cast<std::size_t>(rank)]);
      for (std::size_t v = 0; v < vectors.size(); ++v) {
        if (v == static_cast<std::size_t>(rank) || !vectors[v][bit]) continue;
        for (std::size_t b = 0; b < length; ++b) {
          vectors[v][b] = vectors[v][b] != vectors[static_cast<std::size_t>(rank)][b];
        }
      }
      ++rank;
    }
    return rank;
  }

  GridSize size_;
  std::vector<std::vector<bool>> columns_;
};

// Small boxes of every shape: cubes, slabs, rods, and the longest side along each axis.
void AddSmallBoxes() {
  QTest::addColumn<GridSize>("size");
  for (GridSize size : {GridSize{1, 1, 1}, GridSize{1, 1, 5}, GridSize{5, 1, 1}, GridSize{2, 2, 2},
                        GridSize{2, 3, 4}, GridSize{4, 2, 3}, GridSize{3, 4, 2}, GridSize{3, 3, 3},
                        GridSize{1, 4, 4}, GridSize{4, 4, 1}, GridSize{2, 5, 5}, GridSize{4, 4, 4},
                        GridSize{5, 5, 5}, GridSize{5, 6, 5}, GridSize{5, 5, 6}, GridSize{6, 4, 5},
                        GridSize{6, 6, 6}}) {
    QTest::newRow(qPrintable(Name(size))) << size;
  }
}

// A board that can be cleared: the lamps switched by pressing each cell with odd chance.
void PressAtRandom(PuzzleGrid& grid, std::mt19937& random) {
  for (CellIndex c : AllCells(grid.Size())) {
    if (random() % 2 != 0) grid.ToggleCell(c);
  }
}

// The raw draw of a random game, cell by cell in visiting order, before any mending.
std::vector<bool> Draw(GridSize size, std::uint32_t seed) {
  cubeflip::LampRandom random(seed);
  std::vector<bool> lit(static_cast<std::size_t>(size.CellCount()));
  for (std::size_t n = 0; n < lit.size(); ++n) lit[n] = random.NextLampLit();
  return lit;
}

void LightAtRandom(PuzzleGrid& grid, std::mt19937& random) {
  for (CellIndex c : AllCells(grid.Size())) grid.SetCell(c, random() % 2 != 0);
}

BitMatrix RandomMatrix(int rows, int columns, std::mt19937& random) {
  BitMatrix matrix(rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (random() % 2 != 0) matrix.Flip(r, c);
    }
  }
  return matrix;
}

// A x, for x of a.Columns() bits.
std::vector<std::uint64_t> Times(const BitMatrix& a, const std::vector<std::uint64_t>& x) {
  std::vector<std::uint64_t> product(static_cast<std::size_t>(a.Words()));
  for (int r = 0; r < a.Rows(); ++r) {
    if (cubeflip::OddOverlap(a.Row(r), x.data(), a.Words())) {
      product[static_cast<std::size_t>(r / 64)] |= std::uint64_t{1} << (r % 64);
    }
  }
  return product;
}

// This build's elimination (M4RI on the desktop) and the portable one must agree bit for bit on
// the kernel basis and its free columns, so that both editions mend a random game alike, and
// solve A x = b for any b in the image alike (the solution with every free unknown 0).
void CompareWithPortableElimination(const BitMatrix& a, std::mt19937& random,
                                    const QByteArray& replay) {
  const cubeflip::Gf2System built(a);
  const cubeflip::Gf2System portable(cubeflip::FactorPortably(a));
  QVERIFY2(built.Rank() == portable.Rank(), replay.constData());
  QVERIFY2(built.Kernel().Rows() == portable.Kernel().Rows(), replay.constData());
  for (int j = 0; j < built.Kernel().Rows(); ++j) {
    QVERIFY2(built.FreeColumn(j) == portable.FreeColumn(j), replay.constData());
    QVERIFY2(std::equal(built.Kernel().Row(j), built.Kernel().Row(j) + built.Kernel().Words(),
                        portable.Kernel().Row(j)),
             replay.constData());
    std::vector<std::uint64_t> row(built.Kernel().Row(j),
                                   built.Kernel().Row(j) + built.Kernel().Words());
    QVERIFY2(Times(a, row) == std::vector<std::uint64_t>(row.size()), replay.constData());
  }
  for (int round = 0; round < 4; ++round) {
    const BitMatrix x = RandomMatrix(1, a.Columns(), random);
    const std::vector<std::uint64_t> b = Times(a, {x.Row(0), x.Row(0) + x.Words()});
    const std::vector<std::uint64_t> solved = portable.SolveInImage(b.data());
    QVERIFY2(solved == built.SolveInImage(b.data()), replay.constData());
    QVERIFY2(Times(a, solved) == b, replay.constData());
  }
}

}  // namespace

class SolverTest : public QObject {
  Q_OBJECT

 private slots:
  // Each long step of the solver's work looks at its token: once cancelled, it ends with
  // WorkCancelled rather than run on.
  void cancelledWorkStopsAtEveryLongStep_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("building the solver") << 0;
    QTest::newRow("a shortest solution") << 1;
    QTest::newRow("making a random board winnable") << 2;
  }
  void cancelledWorkStopsAtEveryLongStep() {
    QFETCH(int, step);
    const GridSize size{9, 9, 9};  // kernel dimension 24: the search walks 2^24 members
    cubeflip::CancelToken cancel;
    cancel.Cancel();
    PuzzleGrid grid = MakeGrid(size);
    grid.SetAllCells(true);
    const LightsOutSolver solver(size);
    QVERIFY(solver.ShortestKnownSolution(grid).has_value());  // uncancelled, the same work ends
    switch (step) {
      case 0:
        QVERIFY_THROWS_EXCEPTION(cubeflip::WorkCancelled, LightsOutSolver(size, cancel));
        break;
      case 1:
        QVERIFY_THROWS_EXCEPTION(cubeflip::WorkCancelled, solver.ShortestKnownSolution(grid, cancel));
        break;
      default:
        QVERIFY_THROWS_EXCEPTION(cubeflip::WorkCancelled, grid.RandomizeGrid(1, cancel));
        break;
    }
  }

  void kernelDimensionAgreesWithFullElimination_data() { AddSmallBoxes(); }
  void kernelDimensionAgreesWithFullElimination() {
    QFETCH(GridSize, size);
    QCOMPARE(LightsOutSolver(size).KernelDimension(), FullSystem(size).Nullity());
  }

  // The solver against a reference of its own chase and the portable elimination, on cubes, slabs
  // and long boxes, including sizes whose kernels are large.
  void solverAgreesWithTheReference_data() {
    QTest::addColumn<GridSize>("size");
    for (int n = 1; n <= 12; ++n) {
      QTest::newRow(qPrintable(Name({n, n, n}))) << GridSize{n, n, n};
    }
    for (GridSize size :
         {GridSize{5, 5, 6}, GridSize{2, 3, 9}, GridSize{64, 64, 2}, GridSize{1, 1, 2},
          GridSize{17, 4, 31}, GridSize{16, 16, 16}, GridSize{9, 30, 30}, GridSize{1, 40, 40}}) {
      QTest::newRow(qPrintable(Name(size))) << size;
    }
  }
  void solverAgreesWithTheReference() {
    QFETCH(GridSize, size);
    const std::uint32_t seed = testsupport::Seed("solverAgreesWithTheReference");
    std::mt19937 random(seed);
    const LightsOutSolver solver(size);
    const testsupport::HandSolver hand(size);
    QCOMPARE(solver.KernelDimension(), hand.KernelDimension());
    for (int board = 0; board < 6; ++board) {
      PuzzleGrid grid = MakeGrid(size);
      // Half the boards can be cleared by construction; the others are whatever random lamps give.
      if (board % 2 == 0) {
        PressAtRandom(grid, random);
      } else {
        LightAtRandom(grid, random);
      }
      const QByteArray replay = QString("seed %1, board %2").arg(seed).arg(board).toUtf8();
      QVERIFY2(solver.IsSolvable(grid) == hand.CanClear(grid), replay.constData());
      const auto presses = solver.Solve(grid);
      QVERIFY2(presses.has_value() == hand.CanClear(grid), replay.constData());
      if (!presses) continue;
      for (CellIndex press : *presses) grid.ToggleCell(press);
      QVERIFY2(grid.IsSolved(), replay.constData());
    }
  }

  void portableEliminationFactorsFaceSystemsAsThisBuildDoes_data() {
    QTest::addColumn<GridSize>("size");
    for (GridSize size :
         {GridSize{2, 2, 2}, GridSize{5, 5, 5}, GridSize{8, 8, 8}, GridSize{2, 3, 9},
          GridSize{17, 4, 31}, GridSize{16, 16, 16}, GridSize{9, 30, 30}, GridSize{1, 40, 40},
          GridSize{64, 64, 2}, GridSize{24, 24, 24}}) {
      QTest::newRow(qPrintable(Name(size))) << size;
    }
  }
  void portableEliminationFactorsFaceSystemsAsThisBuildDoes() {
    QFETCH(GridSize, size);
    const std::uint32_t seed =
        testsupport::Seed("portableEliminationFactorsFaceSystemsAsThisBuildDoes");
    std::mt19937 random(seed);
    const BitMatrix face = cubeflip::FaceSystem(cubeflip::ChaseLayout::For(size));
    CompareWithPortableElimination(face, random, QString("seed %1").arg(seed).toUtf8());
  }

  // Random matrices of a chosen rank, B C with B n x r and C r x n, around the word boundaries:
  // pivots anywhere, free columns among them.
  void portableEliminationFactorsMatricesOfEveryRank_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("rank");
    for (const auto& [n, rank] :
         {std::pair{1, 0}, std::pair{1, 1}, std::pair{7, 3}, std::pair{63, 63}, std::pair{64, 40},
          std::pair{65, 64}, std::pair{130, 129}, std::pair{130, 70}, std::pair{200, 5}}) {
      QTest::newRow(qPrintable(QString("n %1, rank at most %2").arg(n).arg(rank))) << n << rank;
    }
  }
  void portableEliminationFactorsMatricesOfEveryRank() {
    QFETCH(int, n);
    QFETCH(int, rank);
    const std::uint32_t seed = testsupport::Seed("portableEliminationFactorsMatricesOfEveryRank");
    std::mt19937 random(seed);
    for (int matrix = 0; matrix < 5; ++matrix) {
      const BitMatrix left = RandomMatrix(n, rank, random);
      const BitMatrix right = RandomMatrix(rank, n, random);
      BitMatrix a(n, n);
      for (int r = 0; r < n; ++r) {
        for (int k = 0; k < rank; ++k) {
          if (left.Get(r, k)) cubeflip::XorInto(a.Row(r), right.Row(k), a.Words());
        }
      }
      CompareWithPortableElimination(a, random,
                                     QString("seed %1, matrix %2").arg(seed).arg(matrix).toUtf8());
    }
  }

  void cubesHaveTheirKnownKernelDimensions_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("dimension");
    const int dimensions[] = {0, 4, 0, 0, 19, 24, 0, 40, 24, 0};
    for (int n = 1; n <= 10; ++n) {
      QTest::newRow(qPrintable(QString("%1 cubed").arg(n))) << n << dimensions[n - 1];
    }
  }
  void cubesHaveTheirKnownKernelDimensions() {
    QFETCH(int, n);
    QFETCH(int, dimension);
    QCOMPARE(LightsOutSolver({n, n, n}).KernelDimension(), dimension);
  }

  // Each basis vector is a real do-nothing pattern, and its pivot is its alone, which is what
  // makes the basis independent and lets one switch fix one parity.
  void kernelBasisChangesNothingAndOwnsItsPivots_data() { AddSmallBoxes(); }
  void kernelBasisChangesNothingAndOwnsItsPivots() {
    QFETCH(GridSize, size);
    const LightsOutSolver solver(size);
    for (int n = 0; n < solver.KernelDimension(); ++n) {
      PuzzleGrid grid = MakeGrid(size);
      const std::vector<CellIndex> presses = solver.KernelVector(n);
      for (CellIndex press : presses) grid.ToggleCell(press);
      QVERIFY(grid.IsSolved());
      for (int m = 0; m < solver.KernelDimension(); ++m) {
        const std::vector<CellIndex> other = solver.KernelVector(m);
        const bool holdsPivot =
            std::find(other.begin(), other.end(), solver.KernelPivot(n)) != other.end();
        QCOMPARE(holdsPivot, m == n);
      }
    }
  }

  void solvableBoardsAreCleared_data() {
    QTest::addColumn<GridSize>("size");
    for (GridSize size :
         {GridSize{1, 1, 1}, GridSize{1, 1, 9}, GridSize{2, 2, 2}, GridSize{5, 5, 5},
          GridSize{8, 8, 8}, GridSize{9, 9, 9}, GridSize{10, 10, 10}, GridSize{3, 7, 2},
          GridSize{11, 4, 6}, GridSize{6, 13, 1}, GridSize{1, 17, 17}, GridSize{20, 20, 20}}) {
      QTest::newRow(qPrintable(Name(size))) << size;
    }
  }
  void solvableBoardsAreCleared() {
    QFETCH(GridSize, size);
    const std::uint32_t seed = testsupport::Seed("solvableBoardsAreCleared");
    std::mt19937 random(seed);
    const LightsOutSolver solver(size);
    for (int board = 0; board < 5; ++board) {
      PuzzleGrid grid = MakeGrid(size);
      PressAtRandom(grid, random);
      QVERIFY2(solver.IsSolvable(grid), qPrintable(QString("seed %1").arg(seed)));
      const auto presses = solver.Solve(grid);
      QVERIFY2(presses.has_value(), qPrintable(QString("seed %1").arg(seed)));
      for (CellIndex press : *presses) grid.ToggleCell(press);
      QVERIFY2(grid.IsSolved(), qPrintable(QString("seed %1").arg(seed)));
    }
  }

  // On any board the odd pivots are exactly those of the basis vectors the board meets an odd
  // number of times; the board can be cleared iff there are none, as the full system says, and
  // switching them makes it clearable.
  void anyBoardIsJudgedAndMendedByItsOddPivots_data() { AddSmallBoxes(); }
  void anyBoardIsJudgedAndMendedByItsOddPivots() {
    QFETCH(GridSize, size);
    const std::uint32_t seed = testsupport::Seed("anyBoardIsJudgedAndMendedByItsOddPivots");
    std::mt19937 random(seed);
    const LightsOutSolver solver(size);
    const FullSystem full(size);
    for (int board = 0; board < 4; ++board) {
      PuzzleGrid grid = MakeGrid(size);
      LightAtRandom(grid, random);
      std::vector<CellIndex> oddPivots;
      for (int n = 0; n < solver.KernelDimension(); ++n) {
        int met = 0;
        for (CellIndex c : solver.KernelVector(n)) met += grid.IsLit(c);
        if (met % 2 != 0) oddPivots.push_back(solver.KernelPivot(n));
      }
      const std::vector<CellIndex> toSwitch = solver.CellsToMakeSolvable(grid);
      QVERIFY2(toSwitch == oddPivots, qPrintable(QString("seed %1").arg(seed)));
      QCOMPARE(solver.IsSolvable(grid), full.CanClear(Snapshot(grid)));
      QCOMPARE(solver.Solve(grid).has_value(), full.CanClear(Snapshot(grid)));

      for (CellIndex c : toSwitch) grid.SetCell(c, !grid.IsLit(c));
      QVERIFY2(full.CanClear(Snapshot(grid)), qPrintable(QString("seed %1").arg(seed)));
      QVERIFY(solver.IsSolvable(grid));
    }
  }

  void emptyBoxNeedsNoPresses() {
    const LightsOutSolver solver({0, 4, 4});
    const PuzzleGrid grid = MakeGrid({0, 4, 4});
    QCOMPARE(solver.KernelDimension(), 0);
    QVERIFY(solver.IsSolvable(grid));
    QVERIFY(solver.Solve(grid) == std::vector<CellIndex>{});
  }

  // The draw is kept cell for cell and reported as before; then at most d cells are switched,
  // each reported, and the game can be won.
  void randomGamesCanAlwaysBeWon_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<int>("dimension");
    QTest::newRow("1x1x5") << GridSize{1, 1, 5} << 1;
    QTest::newRow("2x2x2") << GridSize{2, 2, 2} << 4;
    QTest::newRow("5x5x5") << GridSize{5, 5, 5} << 19;
    QTest::newRow("6x6x6") << GridSize{6, 6, 6} << 24;
    QTest::newRow("8x8x8") << GridSize{8, 8, 8} << 40;
    QTest::newRow("9x9x9") << GridSize{9, 9, 9} << 24;
    QTest::newRow("20x20x20") << GridSize{20, 20, 20} << 136;
    QTest::newRow("3x3x3") << GridSize{3, 3, 3} << 0;
    QTest::newRow("5x5x6") << GridSize{5, 5, 6} << 0;
    QTest::newRow("10x10x10") << GridSize{10, 10, 10} << 0;
    QTest::newRow("empty") << GridSize{4, 0, 4} << 0;
  }
  void randomGamesCanAlwaysBeWon() {
    QFETCH(GridSize, size);
    QFETCH(int, dimension);
    const std::uint32_t seed = testsupport::Seed("randomGamesCanAlwaysBeWon");
    std::mt19937 seeds(seed);
    const std::vector<CellIndex> cells = AllCells(size);
    PuzzleGrid grid = MakeGrid(size);
    std::vector<std::pair<CellIndex, bool>> reported;
    grid.SetCellChangedHandler([&](CellIndex c, bool lit) { reported.emplace_back(c, lit); });
    for (int game = 0; game < 10; ++game) {
      const std::uint32_t gameSeed = seeds();
      const QByteArray replay = QString("seed %1, game seed %2").arg(seed).arg(gameSeed).toUtf8();
      reported.clear();
      grid.RandomizeGrid(gameSeed);

      const std::vector<bool> drawn = Draw(size, gameSeed);
      std::vector<std::pair<CellIndex, bool>> expected;
      for (std::size_t n = 0; n < cells.size(); ++n) expected.emplace_back(cells[n], drawn[n]);
      for (std::size_t n = 0; n < cells.size(); ++n) {
        if (grid.IsLit(cells[n]) != drawn[n]) expected.emplace_back(cells[n], !drawn[n]);
      }
      QVERIFY2(reported == expected, replay.constData());
      const auto switched = static_cast<int>(expected.size() - cells.size());
      QVERIFY2(switched <= dimension, replay.constData());
      if (dimension == 0) QCOMPARE(switched, 0);

      const auto presses = LightsOutSolver(size).Solve(grid);
      QVERIFY2(presses.has_value(), replay.constData());
      for (CellIndex press : *presses) grid.ToggleCell(press);
      QVERIFY2(grid.IsSolved(), replay.constData());
    }
  }

  void mendedGamesStillLightAboutFortyNinePercent() {
    const std::uint32_t seed = testsupport::Seed("mendedGamesStillLightAboutFortyNinePercent");
    PuzzleGrid grid = MakeGrid({5, 5, 5});
    std::int64_t lit = 0;
    const int games = 1000;
    for (int game = 0; game < games; ++game) {
      grid.RandomizeGrid(seed + static_cast<std::uint32_t>(game) * 7919u);
      lit += grid.LitCount();
    }
    const double share = static_cast<double>(lit) / (games * 125.0);
    QVERIFY2(share > 0.48 && share < 0.50,
             qPrintable(QString("share %1, seed %2").arg(share).arg(seed)));
  }

  void boxesCoveredWithM4riAreThoseThatBuildWithinASecond_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<bool>("covered");
    QTest::newRow("empty") << GridSize{0, 5, 5} << true;
    QTest::newRow("84 cubed") << GridSize{84, 84, 84} << true;
    QTest::newRow("100 cubed") << GridSize{100, 100, 100} << true;
    QTest::newRow("100x100x101, a cell too many") << GridSize{100, 100, 101} << false;
    QTest::newRow("101 cubed") << GridSize{101, 101, 101} << false;
    QTest::newRow("a million cells, 25x200 face") << GridSize{200, 25, 200} << true;
    QTest::newRow("99x100x101, just under a million cells") << GridSize{99, 100, 101} << true;
    QTest::newRow("10x10x10001, a long rod") << GridSize{10, 10, 10001} << true;
    QTest::newRow("1x1x1000000") << GridSize{1, 1, 1000000} << true;
    QTest::newRow("long box of old, 32x32x14534") << GridSize{32, 14534, 32} << true;
    QTest::newRow("32x32x14535") << GridSize{32, 14535, 32} << false;
    QTest::newRow("long box of old, 80x80x300") << GridSize{300, 80, 80} << true;
    QTest::newRow("80x80x301") << GridSize{301, 80, 80} << false;
  }
  void boxesCoveredWithM4riAreThoseThatBuildWithinASecond() {
    QFETCH(GridSize, size);
    QFETCH(bool, covered);
    QCOMPARE(LightsOutSolver::CoveredWithM4ri(size), covered);
  }

  // The browser's reach: the portable elimination is slower than M4RI, and the browser's engine
  // slower than native code.
  void boxesCoveredPortablyAreThoseThatBuildWithinASecond_data() {
    QTest::addColumn<GridSize>("size");
    QTest::addColumn<bool>("covered");
    QTest::newRow("empty") << GridSize{0, 5, 5} << true;
    QTest::newRow("10 cubed") << GridSize{10, 10, 10} << true;
    QTest::newRow("72 cubed") << GridSize{72, 72, 72} << true;
    QTest::newRow("73 cubed") << GridSize{73, 73, 73} << false;
    QTest::newRow("72x72x104") << GridSize{104, 72, 72} << true;
    QTest::newRow("72x72x105") << GridSize{72, 105, 72} << false;
    QTest::newRow("64x64x572") << GridSize{64, 64, 572} << true;
    QTest::newRow("64x64x573") << GridSize{64, 573, 64} << false;
    QTest::newRow("32x32x15274") << GridSize{15274, 32, 32} << true;
    QTest::newRow("32x32x15275") << GridSize{15275, 32, 32} << false;
    QTest::newRow("100 cubed, M4RI's") << GridSize{100, 100, 100} << false;
  }
  void boxesCoveredPortablyAreThoseThatBuildWithinASecond() {
    QFETCH(GridSize, size);
    QFETCH(bool, covered);
    QCOMPARE(LightsOutSolver::CoveredPortably(size), covered);
  }

  // Building the solver for such a box would freeze the window, so the draw stands as it is.
  void boxesBeyondTheSolverKeepTheirDraw() {
    const GridSize size{100, 100, 101};
    PuzzleGrid grid = MakeGrid(size);
    grid.RandomizeGrid(2024);
    QVERIFY(Snapshot(grid) == Draw(size, 2024));
  }
};

QTEST_APPLESS_MAIN(SolverTest)
#include "test_solver.moc"
