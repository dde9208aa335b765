// The face system eliminated once per size; boards judged, solved and shortened against it.
#include "puzzle/solver.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "puzzle/cosetsearch.h"
#include "puzzle/grid.h"

namespace cubeflip {
namespace {

constexpr std::int64_t kMostCoveredCells = 1'000'000;
constexpr std::int64_t kMostCoveredCrossSection = 10'000;
// Long boxes covered by the hand-written elimination before, in its cost model (units of about
// 0.1 ns of its work): they still build well within a second.
constexpr double kMostLongBoxWork = 6e9;
// The most bits of kernel vectors spelled out over the box while shortening a solution (16 MB),
// and the most cells of a box whose solutions are shortened at all: spelling vectors out passes
// through a word a cell.
constexpr std::int64_t kMostBoxKernelBits = std::int64_t{1} << 27;
constexpr std::int64_t kMostShortenedCells = std::int64_t{1} << 22;

// The portable elimination as measured in node (the browser's engine) on two busy cores: factoring
// a face of F cells takes about 5.5e-9 F^3 ms (with a large kernel), chasing it through L layers
// about 1.5e-5 L F ceil(F / 256) ms; in units of the first, boxes within 1.7e11 (0.94 s) are
// covered.
constexpr double kPortableChaseWeight = 2700;
constexpr double kMostPortableWork = 1.7e11;

// Doubles keep the products from overflowing on huge boxes. For a 1 x 1 cross section the work is
// 297 x length + 1, so lengths up to about 20 million pass.
bool CoveredAsLongBox(double crossSection, double length) {
  const double words = std::ceil(crossSection / 64);
  const double work = length * crossSection * (7 * words + 90) +
                      crossSection * crossSection * words + 200 * crossSection * length;
  return work <= kMostLongBoxWork;
}

void SetBit(std::vector<std::uint64_t>& bits, std::int64_t n) {
  bits[static_cast<std::size_t>(n / 64)] |= std::uint64_t{1} << (n % 64);
}

}  // namespace

// The elimination is chosen when the program is built, so the same box can be covered in one build
// and not in another.
bool LightsOutSolver::Covers(GridSize size) {
#if CUBEFLIP_PORTABLE_GF2
  return CoveredPortably(size);
#else
  return CoveredWithM4ri(size);
#endif
}

bool LightsOutSolver::CoveredWithM4ri(GridSize size) {
  std::int32_t sizes[3] = {size.x, size.y, size.z};
  std::sort(sizes, sizes + 3);
  if (sizes[0] <= 0) return true;
  // After sorting, the two smallest sides form the cross section, the same face ChaseLayout::For
  // gets by running its layers along the longest axis. A 100 x 100 x 100 box meets both limits
  // exactly; a larger one can still pass by the long-box cost.
  const double crossSection = static_cast<double>(sizes[0]) * sizes[1];
  const double cells = crossSection * sizes[2];
  return (cells <= kMostCoveredCells && crossSection <= kMostCoveredCrossSection) ||
         CoveredAsLongBox(crossSection, sizes[2]);
}

bool LightsOutSolver::CoveredPortably(GridSize size) {
  std::int32_t sizes[3] = {size.x, size.y, size.z};
  std::sort(sizes, sizes + 3);
  if (sizes[0] <= 0) return true;
  const double crossSection = static_cast<double>(sizes[0]) * sizes[1];
  // Factoring grows with the cube of the face and chasing with the length. A cube of side 72 comes
  // to about 1.60e11 and is covered; side 73 comes to about 1.73e11 and is not.
  const double work =
      crossSection * crossSection * crossSection +
      kPortableChaseWeight * sizes[2] * crossSection * std::ceil(crossSection / 256);
  return work <= kMostPortableWork;
}

std::size_t LightsOutSolver::BuildBytes(GridSize size) {
  const auto faceCells = static_cast<std::size_t>(ChaseLayout::For(size).FaceCells());
  // Each row is rounded up to whole 64-bit words: a 100 x 100 face takes 10,000 rows of 157 words,
  // 12,560,000 bytes a matrix.
  const std::size_t matrixBytes = faceCells * ((faceCells + 63) / 64) * sizeof(std::uint64_t);
  return 3 * matrixBytes;
}

// The face system is built from layout_, so the class must declare layout_ before system_: members
// are initialised in declaration order, whatever the order written here.
LightsOutSolver::LightsOutSolver(GridSize size, const CancelToken& cancel)
    : size_(size), layout_(ChaseLayout::For(size)), system_(FaceSystem(layout_, cancel)) {}

// The pivot lies on the last layer because that is where LeftLit measures a board.
// CellsToMakeSolvable needs the pivot of vector n to lie in that vector and in no other, so that
// switching its lamp alters one parity alone.
CellIndex LightsOutSolver::KernelPivot(int n) const {
  return layout_.CellAt(layout_.layers - 1, system_.FreeColumn(n));
}

// Kernel row n is chased as first-layer presses with no board. Since R p = 0, nothing stays lit on
// the last layer either, so the presses found change no lamp at all.
std::vector<CellIndex> LightsOutSolver::KernelVector(int n) const {
  BitMatrix first(layout_.FaceCells(), 1);
  for (int s = 0; s < layout_.FaceCells(); ++s) {
    if (system_.Kernel().Get(n, s)) first.Flip(s, 0);
  }
  std::vector<CellIndex> cells;
  Chase(layout_, std::move(first), nullptr, [&](int t, const BitMatrix& presses) {
    for (int s = 0; s < layout_.FaceCells(); ++s) {
      // Layers are counted from the far end, which the box's mirror symmetry allows, so the kernel
      // row lands on the last layer, where KernelPivot looks. The cells therefore do not come in
      // visiting order.
      if (presses.Get(s, 0)) cells.push_back(layout_.CellAt(layout_.layers - 1 - t, s));
    }
  });
  return cells;
}

std::vector<CellIndex> LightsOutSolver::CellsToMakeSolvable(const PuzzleGrid& grid,
                                                            const CancelToken& cancel) const {
  std::vector<CellIndex> cells;
  if (KernelDimension() == 0) return cells;
  // Each null vector that meets the left-lit lamps an odd number of times is put right by
  // switching the single lamp at its pivot; an empty result means the board can already be
  // cleared.
  for (int n : OddNullVectors(LeftLit(ReadBoard(grid), cancel))) cells.push_back(KernelPivot(n));
  return cells;
}

// Gives a solution without trying to shorten it; nullopt means that no presses clear the board.
std::optional<std::vector<CellIndex>> LightsOutSolver::Solve(const PuzzleGrid& grid) const {
  const std::optional<BoxBits> bits = SolutionBits(grid, CancelToken::Never());
  if (!bits) return std::nullopt;
  return CellsOf(*bits);
}

std::optional<ShortestSolution> LightsOutSolver::ShortestKnownSolution(
    const PuzzleGrid& board, const CancelToken& cancel) const {
  std::optional<BoxBits> bits = SolutionBits(board, cancel);
  if (!bits) return std::nullopt;
  ShortestSolution shortest;
  // With an empty kernel a board has just one solution, so it is the shortest.
  shortest.exact = KernelDimension() == 0;
  const int searched = SearchedKernelVectors();
  if (!shortest.exact && searched > 0) {
    // The search stands first in the && because it also shortens `bits` in place, which is wanted
    // even when only part of the kernel is searched. Such a partial search can never claim to be
    // exact.
    shortest.exact = MakeLightestInCoset(*bits, BoxKernel(searched, cancel), cancel) &&
                     searched == KernelDimension();
  }
  shortest.presses = CellsOf(*bits);
  return shortest;
}

std::optional<bool> LightsOutSolver::PressesAreShortest(
    const std::vector<CellIndex>& presses) const {
  if (KernelDimension() == 0) return true;
  const auto words = static_cast<int>((size_.CellCount() + 63) / 64);
  // Here nullopt means undecided, not "no": an answer needs the whole kernel within the size
  // limits and a coset small enough to be walked member by member.
  if (SearchedKernelVectors() < KernelDimension() || !WalksEveryMember(KernelDimension(), words)) {
    return std::nullopt;
  }
  BoxBits bits(static_cast<std::size_t>(words));
  // Setting a bit twice leaves it set, so the presses are expected to be distinct cells.
  for (const CellIndex& cell : presses) SetBit(bits, VisitingOffset(cell));
  return IsLightestInCoset(bits, BoxKernel(KernelDimension(), CancelToken::Never()));
}

// Returns nothing both for a board that cannot be cleared and for one whose solution is empty.
std::optional<CellIndex> LightsOutSolver::HintCell(const PuzzleGrid& board) const {
  const std::optional<ShortestSolution> shortest = ShortestKnownSolution(board);
  if (!shortest || shortest->presses.empty()) return std::nullopt;
  return shortest->presses.front();
}

int LightsOutSolver::SearchedKernelVectors() const {
  if (size_.CellCount() > kMostShortenedCells) return 0;
  // The bit budget is shared among the vectors: a million cells allow 134 of them, and 2^22 cells
  // allow 32. The max keeps an empty box from dividing by zero.
  return static_cast<int>(std::min<std::int64_t>(
      KernelDimension(), kMostBoxKernelBits / std::max<std::int64_t>(1, size_.CellCount())));
}

// Bits follow the chase's numbering, layer by layer across the longest axis, as Chase reads them;
// this is not visiting order in general.
LayerBits LightsOutSolver::ReadBoard(const PuzzleGrid& grid) const {
  LayerBits bits(static_cast<std::size_t>((size_.CellCount() + 63) / 64));
  std::int64_t n = 0;
  for (int t = 0; t < layout_.layers; ++t) {
    for (int s = 0; s < layout_.FaceCells(); ++s, ++n) {
      if (grid.IsLit(layout_.CellAt(t, s))) SetBit(bits, n);
    }
  }
  return bits;
}

std::vector<std::uint64_t> LightsOutSolver::LeftLit(const LayerBits& board,
                                                    const CancelToken& cancel) const {
  // Chasing with no presses on the first layer leaves exactly c of R p + c, the part that the
  // board alone decides.
  const BitMatrix lastLayer = Chase(layout_, BitMatrix(layout_.FaceCells(), 1), &board,
                                    [&](int, const BitMatrix&) { cancel.ThrowIfCancelled(); });
  std::vector<std::uint64_t> leftLit(static_cast<std::size_t>((layout_.FaceCells() + 63) / 64));
  for (int s = 0; s < layout_.FaceCells(); ++s) {
    if (lastLayer.Get(s, 0)) SetBit(leftLit, s);
  }
  return leftLit;
}

// Each layer of the chase applies the same symmetric neighbour rule, so R is symmetric and its
// kernel rows are also its left null vectors. Hence R p = c has a solution exactly when c overlaps
// every kernel row in an even number of cells.
std::vector<int> LightsOutSolver::OddNullVectors(const std::vector<std::uint64_t>& leftLit) const {
  std::vector<int> odd;
  const BitMatrix& kernel = system_.Kernel();
  for (int n = 0; n < kernel.Rows(); ++n) {
    if (OddOverlap(kernel.Row(n), leftLit.data(), kernel.Words())) odd.push_back(n);
  }
  return odd;
}

std::optional<LightsOutSolver::BoxBits> LightsOutSolver::SolutionBits(
    const PuzzleGrid& grid, const CancelToken& cancel) const {
  BoxBits presses(static_cast<std::size_t>((size_.CellCount() + 63) / 64));
  if (layout_.FaceCells() == 0) return presses;
  const LayerBits board = ReadBoard(grid);
  const std::vector<std::uint64_t> leftLit = LeftLit(board, cancel);
  // This must come before SolveInImage, which is for a c that R can produce.
  if (!OddNullVectors(leftLit).empty()) return std::nullopt;
  // R p = c, where p are the presses on the first layer.
  const std::vector<std::uint64_t> firstPresses = system_.SolveInImage(leftLit.data());
  BitMatrix first(layout_.FaceCells(), 1);
  for (int s = 0; s < layout_.FaceCells(); ++s) {
    if ((firstPresses[static_cast<std::size_t>(s / 64)] >> (s % 64)) & 1u) first.Flip(s, 0);
  }
  // The second chase starts from the solved first layer with the board included, so each layer's
  // presses put out the lamps of the layer before. They are stored by visiting offset, as CellsOf
  // expects.
  Chase(layout_, std::move(first), &board, [&](int t, const BitMatrix& layer) {
    cancel.ThrowIfCancelled();
    for (int s = 0; s < layout_.FaceCells(); ++s) {
      if (layer.Get(s, 0)) SetBit(presses, VisitingOffset(layout_.CellAt(t, s)));
    }
  });
  return presses;
}

BitMatrix LightsOutSolver::BoxKernel(int vectors, const CancelToken& cancel) const {
  const BitMatrix& kernel = system_.Kernel();
  // The kernel keeps a vector a row while Chase wants a pattern a column, so the bits are turned
  // here and all the vectors go through one chase together.
  BitMatrix first(layout_.FaceCells(), vectors);
  for (int n = 0; n < vectors; ++n) {
    for (int s = 0; s < layout_.FaceCells(); ++s) {
      if (kernel.Get(n, s)) first.Flip(s, n);
    }
  }
  // The chase yields each cell's presses across the vectors; gathered a cell a row, one transpose
  // turns them into a vector a row.
  BitMatrix byCell(static_cast<int>(size_.CellCount()), vectors);
  Chase(layout_, std::move(first), nullptr, [&](int t, const BitMatrix& presses) {
    cancel.ThrowIfCancelled();
    for (int s = 0; s < layout_.FaceCells(); ++s) {
      // The layers are reversed as in KernelVector, so both spell out the same vectors.
      const std::int64_t offset = VisitingOffset(layout_.CellAt(layout_.layers - 1 - t, s));
      std::copy_n(presses.Row(s), presses.Words(), byCell.Row(static_cast<int>(offset)));
    }
  });
  return byCell.Transposed();
}

std::vector<CellIndex> LightsOutSolver::CellsOf(const BoxBits& bits) const {
  std::vector<CellIndex> cells;
  const std::int64_t perSlice = std::int64_t{size_.y} * size_.z;
  for (std::size_t w = 0; w < bits.size(); ++w) {
    // Clearing the lowest set bit each time visits only the presses, in increasing visiting order.
    for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
      const std::int64_t n = static_cast<std::int64_t>(w) * 64 + std::countr_zero(word);
      // Splits a visiting offset into its coordinates: on 4 x 5 x 6, offset 67 gives x = 67 / 30 =
      // 2, y = 11 % 5 = 1 and z = 67 % 6 = 1.
      cells.push_back({static_cast<std::int32_t>(n / perSlice),
                       static_cast<std::int32_t>(n / size_.z % size_.y),
                       static_cast<std::int32_t>(n % size_.z)});
    }
  }
  return cells;
}

}  // namespace cubeflip
