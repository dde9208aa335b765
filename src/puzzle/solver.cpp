// Light chasing across the longest axis and Gauss-Jordan elimination of the first layer's system.
#include "puzzle/solver.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "puzzle/grid.h"

namespace cubeflip {
namespace {

// Work (see IsQuickToBuild) that takes at most about 0.7 s of processor time here, in units of
// about 0.1 ns: a word of elimination costs one, a face cell of a layer in the chase 7 a word plus
// 90 of its own, and judging a board 200 a cell. Measured: 64x64x64 costs 1.2e9 and builds in
// 0.12 s; 80x80x80 costs 4.5e9 and builds in 0.48 s; 40x40x15000 costs 6.4e9 and builds in 0.78 s.
constexpr double kQuickWork = 6e9;

void XorInto(std::uint64_t* target, const std::uint64_t* source, int words) {
  for (int w = 0; w < words; ++w) target[w] ^= source[w];
}

bool OddOverlap(const std::uint64_t* a, const std::uint64_t* b, int words) {
  int ones = 0;
  for (int w = 0; w < words; ++w) ones += std::popcount(a[w] & b[w]);
  return ones % 2 != 0;
}

}  // namespace

LightsOutSolver::BitRows LightsOutSolver::BitRows::Identity(int size) {
  BitRows identity(size, size);
  for (int r = 0; r < size; ++r) identity.Flip(r, r);
  return identity;
}

void LightsOutSolver::BitRows::SwapRows(int a, int b) {
  if (a != b) std::swap_ranges(Row(a), Row(a) + words_, Row(b));
}

template <typename OnLayer>
LightsOutSolver::BitRows LightsOutSolver::Chase(BitRows first, const BoxBits* board,
                                                OnLayer onLayer) const {
  const int words = first.Words();
  BitRows previous(faceCells_, first.Columns());
  BitRows current = std::move(first);
  BitRows next = previous;
  std::int64_t n = 0;
  for (int t = 0; t < layers_; ++t) {
    onLayer(t, current);
    // Lamps left lit on layer t: switched by the presses on t and its in-layer neighbours, and by
    // the presses on the layer before.
    for (int s = 0; s < faceCells_; ++s, ++n) {
      std::uint64_t* lit = next.Row(s);
      std::copy_n(current.Row(s), words, lit);
      XorInto(lit, previous.Row(s), words);
      const int column = s % faceColumns_;
      if (column > 0) XorInto(lit, current.Row(s - 1), words);
      if (column + 1 < faceColumns_) XorInto(lit, current.Row(s + 1), words);
      if (s >= faceColumns_) XorInto(lit, current.Row(s - faceColumns_), words);
      if (s + faceColumns_ < faceCells_) XorInto(lit, current.Row(s + faceColumns_), words);
      if (board != nullptr) lit[0] ^= ((*board)[static_cast<std::size_t>(n / 64)] >> (n % 64)) & 1u;
    }
    std::swap(previous, current);
    std::swap(current, next);
  }
  return current;
}

bool LightsOutSolver::IsQuickToBuild(GridSize size) {
  if (size.CellCount() == 0) return true;
  std::int32_t sizes[3] = {size.x, size.y, size.z};
  std::sort(sizes, sizes + 3);
  const double unknowns = static_cast<double>(sizes[0]) * sizes[1];
  const double words = std::ceil(unknowns / 64);
  // Chasing every unknown through the layers, eliminating R alongside its transform, then judging
  // the first board.
  const double work = sizes[2] * unknowns * (7 * words + 90) + unknowns * unknowns * words +
                      200 * unknowns * sizes[2];
  return work <= kQuickWork;
}

LightsOutSolver::LightsOutSolver(GridSize size) : size_(size) {
  if (size.CellCount() == 0) return;
  const std::int32_t sizes[3] = {size.x, size.y, size.z};
  chaseAxis_ = static_cast<int>(std::max_element(sizes, sizes + 3) - sizes);
  layers_ = sizes[chaseAxis_];
  faceColumns_ = sizes[chaseAxis_ == 2 ? 1 : 2];
  faceCells_ = sizes[chaseAxis_ == 0 ? 1 : 0] * faceColumns_;

  BitRows reduced = Chase(BitRows::Identity(faceCells_), nullptr, [](int, const BitRows&) {});
  transform_ = BitRows::Identity(faceCells_);
  const int words = reduced.Words();
  for (int column = 0; column < faceCells_; ++column) {
    const int rank = static_cast<int>(pivotColumns_.size());
    int pivot = rank;
    while (pivot < faceCells_ && !reduced.Get(pivot, column)) ++pivot;
    if (pivot == faceCells_) {
      freeColumns_.push_back(column);
      continue;
    }
    reduced.SwapRows(pivot, rank);
    transform_.SwapRows(pivot, rank);
    // Columns left of this one are already zero in the pivot row.
    const int fromWord = column / 64;
    for (int r = 0; r < faceCells_; ++r) {
      if (r == rank || !reduced.Get(r, column)) continue;
      XorInto(reduced.Row(r) + fromWord, reduced.Row(rank) + fromWord, words - fromWord);
      XorInto(transform_.Row(r), transform_.Row(rank), words);
    }
    pivotColumns_.push_back(column);
  }

  // Null vector n is 1 at its free column, 0 at the other free columns, and at each pivot column
  // whatever that pivot's row holds in the free column.
  nullVectors_ = BitRows(KernelDimension(), faceCells_);
  for (int n = 0; n < KernelDimension(); ++n) {
    nullVectors_.Flip(n, freeColumns_[n]);
    for (std::size_t r = 0; r < pivotColumns_.size(); ++r) {
      if (reduced.Get(static_cast<int>(r), freeColumns_[n])) {
        nullVectors_.Flip(n, pivotColumns_[r]);
      }
    }
  }
}

std::vector<CellIndex> LightsOutSolver::KernelVector(int n) const {
  BitRows first(faceCells_, 1);
  for (int s = 0; s < faceCells_; ++s) {
    if (nullVectors_.Get(n, s)) first.Flip(s, 0);
  }
  std::vector<CellIndex> cells;
  Chase(std::move(first), nullptr, [&](int t, const BitRows& presses) {
    for (int s = 0; s < faceCells_; ++s) {
      if (presses.Get(s, 0)) cells.push_back(CellAt(layers_ - 1 - t, s));
    }
  });
  return cells;
}

std::vector<CellIndex> LightsOutSolver::CellsToMakeSolvable(const PuzzleGrid& grid) const {
  std::vector<CellIndex> cells;
  if (KernelDimension() == 0) return cells;
  for (int n : OddNullVectors(LeftLit(ReadBoard(grid)))) cells.push_back(KernelPivot(n));
  return cells;
}

std::optional<std::vector<CellIndex>> LightsOutSolver::Solve(const PuzzleGrid& grid) const {
  std::vector<CellIndex> presses;
  if (faceCells_ == 0) return presses;
  const BoxBits board = ReadBoard(grid);
  const BitRows leftLit = LeftLit(board);
  if (!OddNullVectors(leftLit).empty()) return std::nullopt;
  // R p = c: the pivot rows of transform_ * c give the pivot unknowns; the free ones stay 0.
  BitRows first(faceCells_, 1);
  for (std::size_t r = 0; r < pivotColumns_.size(); ++r) {
    if (OddOverlap(transform_.Row(static_cast<int>(r)), leftLit.Row(0), leftLit.Words())) {
      first.Flip(pivotColumns_[r], 0);
    }
  }
  Chase(std::move(first), &board, [&](int t, const BitRows& layer) {
    for (int s = 0; s < faceCells_; ++s) {
      if (layer.Get(s, 0)) presses.push_back(CellAt(t, s));
    }
  });
  return presses;
}

CellIndex LightsOutSolver::CellAt(int layer, int faceCell) const {
  const int row = faceCell / faceColumns_;
  const int column = faceCell % faceColumns_;
  switch (chaseAxis_) {
    case 0:
      return {layer, row, column};
    case 1:
      return {row, layer, column};
    default:
      return {row, column, layer};
  }
}

LightsOutSolver::BoxBits LightsOutSolver::ReadBoard(const PuzzleGrid& grid) const {
  BoxBits bits(static_cast<std::size_t>((size_.CellCount() + 63) / 64));
  std::int64_t n = 0;
  for (int t = 0; t < layers_; ++t) {
    for (int s = 0; s < faceCells_; ++s, ++n) {
      if (grid.IsLit(CellAt(t, s))) bits[static_cast<std::size_t>(n / 64)] |= 1ull << (n % 64);
    }
  }
  return bits;
}

LightsOutSolver::BitRows LightsOutSolver::LeftLit(const BoxBits& board) const {
  const BitRows lastLayer = Chase(BitRows(faceCells_, 1), &board, [](int, const BitRows&) {});
  BitRows row(1, faceCells_);
  for (int s = 0; s < faceCells_; ++s) {
    if (lastLayer.Get(s, 0)) row.Flip(0, s);
  }
  return row;
}

std::vector<int> LightsOutSolver::OddNullVectors(const BitRows& leftLit) const {
  std::vector<int> odd;
  for (int n = 0; n < KernelDimension(); ++n) {
    if (OddOverlap(nullVectors_.Row(n), leftLit.Row(0), leftLit.Words())) odd.push_back(n);
  }
  return odd;
}

}  // namespace cubeflip
