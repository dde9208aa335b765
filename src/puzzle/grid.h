// The puzzle's state: a box of lamps, each lit or unlit, and the rules that change them.
//
// Conventions shared by the whole game (everything else refers to this block):
//  - A cell is addressed by (i, j, k): i runs along the scene's x axis, j along y, k along z.
//  - Lit means the lamp is on and its cube is drawn; the puzzle is solved when no cell is lit.
//  - Whole-grid operations visit the cells with i outermost from 0 upward, then j, then k
//    innermost; CellChangedHandler reports changes in exactly that order.
//  - In the 3D view cube (i, j, k) is centred at (10i, 10j, 10k) with edge 5 (scene/cubelattice.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/gridsize.h"

namespace cubeflip {

// Told of every cell an operation changes, in the order it changes them, so that an owner can keep
// a picture of the grid in step within the same step.
using CellChangedHandler = std::function<void(CellIndex cell, bool lit)>;

class PuzzleGrid {
 public:
  // Checks the sizes (see CheckGridSize), then allocates the cells, all unlit. Throws
  // GridSizeError before anything is allocated when the sizes cannot be had.
  void SetGridSize(GridSize size, const StorageBudget& budget = StorageBudget::ForThisMachine());

  void SetCellChangedHandler(CellChangedHandler handler) { onCellChanged_ = std::move(handler); }

  GridSize Size() const { return size_; }
  bool Contains(CellIndex cell) const { return size_.Contains(cell); }
  bool IsLit(CellIndex cell) const { return cells_[Offset(cell)] != 0; }
  std::int64_t LitCount() const;

  void SetAllCells(bool lit);
  // Draws every cell afresh from the game's generator seeded with `seed`; then, if the board cannot
  // be cleared, switches the few cells that make it so (at most the kernel dimension of the size),
  // reported after the draw. Boxes beyond the solver keep their draw (LightsOutSolver::Covers).
  void RandomizeGrid(std::uint32_t seed);
  // The move: flips the cell and each of its six face neighbours that lie inside the box. A cell
  // outside the box is no move at all.
  void ToggleCell(CellIndex cell);
  void SetCell(CellIndex cell, bool lit);
  bool IsSolved() const;

 private:
  std::int64_t Offset(CellIndex cell) const {
    return (std::int64_t{cell.i} * size_.y + cell.j) * size_.z + cell.k;
  }
  void Flip(CellIndex cell);
  void MakeSolvable();

  GridSize size_;
  std::vector<std::uint8_t> cells_;  // one byte a cell, in visiting order
  CellChangedHandler onCellChanged_;
};

// The six face neighbours of a cell, in the order a move switches them.
inline constexpr CellIndex kFaceNeighbourSteps[6] = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0},
                                                     {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};

}  // namespace cubeflip
