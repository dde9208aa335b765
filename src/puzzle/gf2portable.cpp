// GF(2) elimination in plain C++: Gaussian elimination in place, then the factors and the kernel
// read off the eliminated matrix.
#include "puzzle/gf2portable.h"

#include <utility>

namespace cubeflip {
namespace {

// The bits of a word above bit `bit`.
std::uint64_t BitsAbove(int bit) {
  return bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1);
}

}  // namespace

Gf2Factors FactorPortably(const BitMatrix& a) {
  Gf2Factors f;
  f.size = a.Rows();
  const int n = f.size;
  const int words = a.Words();
  // Eliminated in place: row r is U's row r on and right of its pivot column, and L's multipliers
  // at the pivot columns left of it (each elimination leaves the pivot column's bit standing in
  // the row it changed). Rows past the rank hold multipliers only.
  BitMatrix work = a;
  std::vector<int> pivotColumns;
  f.rowSwaps.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) f.rowSwaps[static_cast<std::size_t>(i)] = i;
  for (int column = 0; column < n && f.rank < n; ++column) {
    int pivot = f.rank;
    while (pivot < n && !work.Get(pivot, column)) ++pivot;
    if (pivot == n) continue;
    work.SwapRows(pivot, f.rank);
    f.rowSwaps[static_cast<std::size_t>(f.rank)] = pivot;
    const int first = column / 64;
    const std::uint64_t* pivotRow = work.Row(f.rank);
    for (int r = f.rank + 1; r < n; ++r) {
      if (!work.Get(r, column)) continue;
      std::uint64_t* row = work.Row(r);
      row[first] ^= pivotRow[first] & BitsAbove(column % 64);
      XorInto(row + first + 1, pivotRow + first + 1, words - first - 1);
    }
    pivotColumns.push_back(column);
    ++f.rank;
  }

  f.factors = BitMatrix(f.rank, f.rank);
  for (int r = 0; r < f.rank; ++r) {
    for (int k = 0; k < f.rank; ++k) {
      if (work.Get(r, pivotColumns[static_cast<std::size_t>(k)])) f.factors.Flip(r, k);
    }
  }

  // Q moves the pivot columns to the front in order, then the free ones in order.
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(n));
  std::vector<bool> isPivot(static_cast<std::size_t>(n));
  for (int column : pivotColumns) {
    order.push_back(column);
    isPivot[static_cast<std::size_t>(column)] = true;
  }
  for (int column = 0; column < n; ++column) {
    if (!isPivot[static_cast<std::size_t>(column)]) f.freeColumns.push_back(column);
  }
  order.insert(order.end(), f.freeColumns.begin(), f.freeColumns.end());
  std::vector<int> arranged(static_cast<std::size_t>(n));
  std::vector<int> placeOf(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    arranged[static_cast<std::size_t>(i)] = i;
    placeOf[static_cast<std::size_t>(i)] = i;
  }
  f.columnSwaps.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int from = placeOf[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    f.columnSwaps[static_cast<std::size_t>(i)] = from;
    const int displaced = arranged[static_cast<std::size_t>(i)];
    std::swap(arranged[static_cast<std::size_t>(i)], arranged[static_cast<std::size_t>(from)]);
    placeOf[static_cast<std::size_t>(displaced)] = from;
    placeOf[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i;
  }

  // Each free column set alone decides the pivot unknowns from the last row up: U's row r, right
  // of its pivot, meets only unknowns already decided (its bits left of the pivot are L's, where
  // the solution is still 0).
  f.kernel = BitMatrix(static_cast<int>(f.freeColumns.size()), n);
  for (int j = 0; j < f.kernel.Rows(); ++j) {
    std::uint64_t* solution = f.kernel.Row(j);
    f.kernel.Flip(j, f.freeColumns[static_cast<std::size_t>(j)]);
    for (int r = f.rank - 1; r >= 0; --r) {
      const int column = pivotColumns[static_cast<std::size_t>(r)];
      const int first = column / 64;
      if (OddOverlap(work.Row(r) + first, solution + first, words - first))
        f.kernel.Flip(j, column);
    }
  }
  return f;
}

}  // namespace cubeflip
