// The puzzle's state: a box of lamps, each lit or unlit, and the rules that change them.
//
// A cell is addressed by (i, j, k); lit means its lamp is on, and the puzzle is solved when no cell
// is lit. Whole-grid operations visit the cells in ForEachCell's order (puzzle/gridsize.h) and
// CellChangedHandler reports changes in exactly that order. How the cells are laid out and shown in
// 3D is fixed once, in scene/gamescene.h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/cancel.h"
#include "puzzle/gridsize.h"
#include "puzzle/slicedfill.h"

namespace cubeflip {

// Told of every cell an operation changes, in the order it changes them, so that an owner can keep
// a picture of the grid in step within the same step.
using CellChangedHandler = std::function<void(CellIndex cell, bool lit)>;

class PuzzleGrid {
 public:
  // Checks the sizes (see CheckGridSize), then allocates the cells, all unlit. Throws
  // GridSizeError before anything is allocated when the sizes cannot be had.
  void SetGridSize(GridSize size, const StorageBudget& budget);
  // The same, with cells made ahead (a box's worth, every one alike) and taken whole: no cell is
  // reported. Throws GridSizeError as above, or std::invalid_argument for a fill of another box.
  void SetGridSize(GridSize size, const StorageBudget& budget, SlicedFill<std::uint8_t> cells);

  void SetCellChangedHandler(CellChangedHandler handler) { onCellChanged_ = std::move(handler); }

  GridSize Size() const { return size_; }
  bool Contains(CellIndex cell) const { return size_.Contains(cell); }
  bool IsLit(CellIndex cell) const { return cells_[Offset(cell)] != 0; }
  std::int64_t LitCount() const { return litCount_; }

  void SetAllCells(bool lit);
  // Draws every cell afresh from the game's generator seeded with `seed`; then, if the board cannot
  // be cleared, switches the few cells that make it so (at most the kernel dimension of the size),
  // reported after the draw. Boxes beyond the solver keep their draw (LightsOutSolver::Covers).
  // Throws WorkCancelled, with the draw made but not yet fixed, once `cancel` is cancelled.
  void RandomizeGrid(std::uint32_t seed, const CancelToken& cancel = CancelToken::Never());
  // The move: flips the cell and each of its six face neighbours that lie inside the box. A cell
  // outside the box is no move at all.
  void ToggleCell(CellIndex cell);
  void SetCell(CellIndex cell, bool lit);
  bool IsSolved() const { return litCount_ == 0; }

  // One byte a cell, 1 for lit, in visiting order.
  const std::vector<std::uint8_t>& Board() const { return cells_; }
  // Takes a board of this grid's size; only the cells that differ change, and are reported.
  void SetBoard(const std::vector<std::uint8_t>& board);

 private:
  std::int64_t Offset(CellIndex cell) const { return size_.Offset(cell); }
  void Flip(CellIndex cell);
  void MakeSolvable(const CancelToken& cancel);

  GridSize size_;
  std::vector<std::uint8_t> cells_;  // one byte a cell, in visiting order
  std::int64_t litCount_ = 0;        // kept with every change: a click's solved test is free
  CellChangedHandler onCellChanged_;
};

// The six face neighbours of a cell, in the order a move switches them.
inline constexpr CellIndex kFaceNeighbourSteps[6] = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0},
                                                     {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};

}  // namespace cubeflip
