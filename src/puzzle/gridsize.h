// The sizes of a grid, the index of one of its cells, and whether a grid of given sizes can be
// made.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace cubeflip {

struct CellIndex {
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::int32_t k = 0;

  friend bool operator==(const CellIndex&, const CellIndex&) = default;
  CellIndex operator+(const CellIndex& step) const { return {i + step.i, j + step.j, k + step.k}; }
};

struct GridSize {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  friend bool operator==(const GridSize&, const GridSize&) = default;
  // Only meaningful for sizes CheckGridSize accepted (their product fits).
  std::int64_t CellCount() const { return std::int64_t{x} * y * z; }
  bool Contains(CellIndex c) const {
    return c.i >= 0 && c.j >= 0 && c.k >= 0 && c.i < x && c.j < y && c.k < z;
  }
  // Where a cell sits when the cells are stored in visiting order.
  std::int64_t Offset(CellIndex c) const { return (std::int64_t{c.i} * y + c.j) * z + c.k; }
  CellIndex CellAtOffset(std::int64_t offset) const {
    const auto k = static_cast<std::int32_t>(offset % z);
    offset /= z;
    return {static_cast<std::int32_t>(offset / y), static_cast<std::int32_t>(offset % y), k};
  }
};

// Orders cells as ForEachCell visits them.
struct VisitingOrder {
  bool operator()(const CellIndex& a, const CellIndex& b) const {
    if (a.i != b.i) return a.i < b.i;
    if (a.j != b.j) return a.j < b.j;
    return a.k < b.k;
  }
};

// Visits every cell of a box in the game's order: i outermost from 0 upward, then j, then k
// innermost.
template <typename Visit>
void ForEachCell(GridSize size, Visit visit) {
  for (CellIndex c{}; c.i < size.x; ++c.i)
    for (c.j = 0; c.j < size.y; ++c.j)
      for (c.k = 0; c.k < size.z; ++c.k) visit(c);
}

// Visits, in the same order, the cells whose index along `axis` (0, 1, 2 for i, j, k) is `layer`.
template <typename Visit>
void ForEachCellInLayer(GridSize size, int axis, std::int32_t layer, Visit visit) {
  GridSize slab = size;
  (axis == 0 ? slab.x : axis == 1 ? slab.y : slab.z) = 1;
  ForEachCell(slab, [&](CellIndex c) {
    (axis == 0 ? c.i : axis == 1 ? c.j : c.k) = layer;
    visit(c);
  });
}

// The failures a player meets when asking for a grid, with the exact texts the menu shows.
class GridSizeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr const char* kRangeCheckError = "Range check error";
inline constexpr const char* kOutOfMemory = "Out of memory";

// What one cell costs its owner and how much memory may be spent on all of them.
// The owner decides the budget (the game asks the machine); the puzzle only checks against it.
struct StorageBudget {
  std::uint64_t bytesPerCell = 1;
  std::uint64_t availableBytes = 0;
};

// Throws GridSizeError when a grid of `size` cannot be made, checking in the order its storage is
// laid out: a negative size, or a first or second size whose level of 4-byte references would not
// fit a signed 32-bit byte count, is a range error; sizes whose cells (at budget.bytesPerCell each)
// exceed budget.availableBytes, or whose product overflows, are out of memory.
void CheckGridSize(GridSize size, const StorageBudget& budget);

}  // namespace cubeflip
