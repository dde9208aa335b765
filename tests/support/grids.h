// Puzzle grids for tests: made without asking the machine for memory, listed and compared cell by
// cell in visiting order.
#pragma once

#include <vector>

#include "puzzle/grid.h"

namespace testsupport {

inline constexpr cubeflip::StorageBudget kPlentyOfMemory{1, std::uint64_t{1} << 40};

inline cubeflip::PuzzleGrid MakeGrid(cubeflip::GridSize size) {
  cubeflip::PuzzleGrid grid;
  grid.SetGridSize(size, kPlentyOfMemory);
  return grid;
}

inline std::vector<cubeflip::CellIndex> AllCells(cubeflip::GridSize s) {
  std::vector<cubeflip::CellIndex> cells;
  for (cubeflip::CellIndex c{}; c.i < s.x; ++c.i)
    for (c.j = 0; c.j < s.y; ++c.j)
      for (c.k = 0; c.k < s.z; ++c.k) cells.push_back(c);
  return cells;
}

inline std::vector<bool> Snapshot(const cubeflip::PuzzleGrid& grid) {
  std::vector<bool> lit;
  for (cubeflip::CellIndex c : AllCells(grid.Size())) lit.push_back(grid.IsLit(c));
  return lit;
}

}  // namespace testsupport
