// The puzzle's rules on a box of lamps.
#include "puzzle/grid.h"

#include <algorithm>

#include "puzzle/random.h"
#include "puzzle/solvercache.h"

namespace cubeflip {

void PuzzleGrid::SetGridSize(GridSize size, const StorageBudget& budget) {
  CheckGridSize(size, budget);
  cells_.assign(static_cast<std::size_t>(size.CellCount()), 0);
  size_ = size;
}

std::int64_t PuzzleGrid::LitCount() const {
  return std::count(cells_.begin(), cells_.end(), std::uint8_t{1});
}

void PuzzleGrid::SetAllCells(bool lit) {
  std::fill(cells_.begin(), cells_.end(), std::uint8_t{lit});
  if (onCellChanged_) ForEachCell(size_, [&](CellIndex c) { onCellChanged_(c, lit); });
}

void PuzzleGrid::RandomizeGrid(std::uint32_t seed, const CancelToken& cancel) {
  LampRandom random(seed);
  ForEachCell(size_, [&](CellIndex c) { SetCell(c, random.NextLampLit()); });
  MakeSolvable(cancel);
}

void PuzzleGrid::ToggleCell(CellIndex cell) {
  if (!Contains(cell)) return;
  Flip(cell);
  for (const CellIndex& step : kFaceNeighbourSteps) {
    const CellIndex neighbour = cell + step;
    if (Contains(neighbour)) Flip(neighbour);
  }
}

void PuzzleGrid::SetCell(CellIndex cell, bool lit) {
  cells_[Offset(cell)] = lit;
  if (onCellChanged_) onCellChanged_(cell, lit);
}

void PuzzleGrid::SetBoard(const std::vector<std::uint8_t>& board) {
  for (std::size_t offset = 0; offset < cells_.size(); ++offset) {
    if (cells_[offset] == board[offset]) continue;
    cells_[offset] = board[offset];
    if (onCellChanged_) {
      onCellChanged_(size_.CellAtOffset(static_cast<std::int64_t>(offset)), board[offset] != 0);
    }
  }
}

bool PuzzleGrid::IsSolved() const {
  return std::none_of(cells_.begin(), cells_.end(), [](std::uint8_t lit) { return lit != 0; });
}

void PuzzleGrid::Flip(CellIndex cell) {
  SetCell(cell, !IsLit(cell));
}

void PuzzleGrid::MakeSolvable(const CancelToken& cancel) {
  const std::shared_ptr<const LightsOutSolver> solver = SolverFor(size_, cancel);
  if (!solver) return;
  for (CellIndex cell : solver->CellsToMakeSolvable(*this, cancel)) Flip(cell);
}

}  // namespace cubeflip
