// The puzzle's rules on a box of lamps.
#include "puzzle/grid.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "puzzle/random.h"
#include "puzzle/solvercache.h"

namespace cubeflip {

// Keeps one byte a lamp beside a running count of the lit ones, so the solved test needs no scan.
// Moves, random draws and the solver's corrections go through SetCell, which updates byte, count
// and handler together. SetAllCells and SetBoard write the bytes themselves and keep the count in
// step on their own.
void PuzzleGrid::SetGridSize(GridSize size, const StorageBudget& budget) {
  CheckGridSize(size, budget);
  cells_.assign(static_cast<std::size_t>(size.CellCount()), 0);
  size_ = size;
  litCount_ = 0;
}

void PuzzleGrid::SetGridSize(GridSize size, const StorageBudget& budget,
                             SlicedFill<std::uint8_t> cells) {
  CheckGridSize(size, budget);
  if (cells.Count() != size.CellCount()) throw std::invalid_argument("cells of another box");
  // Read before Take moves the fill away; one value gives the count for the whole box.
  const bool lit = cells.Value() != 0;
  cells_ = std::move(cells).Take();
  size_ = size;
  litCount_ = lit ? size.CellCount() : 0;
}

void PuzzleGrid::SetAllCells(bool lit) {
  std::fill(cells_.begin(), cells_.end(), std::uint8_t{lit});
  litCount_ = lit ? size_.CellCount() : 0;
  // Reports begin once bytes and count are final, and include cells that already had this value.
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
    // In a 3x3x3 box the corner (0, 0, 0) has three neighbours inside, so its move flips four
    // lamps.
    const CellIndex neighbour = cell + step;
    if (Contains(neighbour)) Flip(neighbour);
  }
}

void PuzzleGrid::SetCell(CellIndex cell, bool lit) {
  std::uint8_t& stored = cells_[Offset(cell)];
  // The count moves only on a real change, but the handler hears of the call either way.
  if ((stored != 0) != lit) litCount_ += lit ? 1 : -1;
  stored = lit;
  if (onCellChanged_) onCellChanged_(cell, lit);
}

// A restart on a large box changes few of its cells: equal blocks are passed over whole.
void PuzzleGrid::SetBoard(const std::vector<std::uint8_t>& board) {
  constexpr std::size_t kBlock = 4096;
  for (std::size_t block = 0; block < cells_.size(); block += kBlock) {
    const std::size_t end = std::min(block + kBlock, cells_.size());
    // The board must hold at least cells_.size() bytes; with 5000 cells the last block compares
    // 904.
    if (std::memcmp(&cells_[block], &board[block], end - block) == 0) continue;
    for (std::size_t offset = block; offset < end; ++offset) {
      const bool lit = board[offset] != 0;
      if ((cells_[offset] != 0) == lit) continue;
      cells_[offset] = lit;
      litCount_ += lit ? 1 : -1;
      if (onCellChanged_)
        onCellChanged_(size_.CellAtOffset(static_cast<std::int64_t>(offset)), lit);
    }
  }
}

void PuzzleGrid::Flip(CellIndex cell) {
  SetCell(cell, !IsLit(cell));
}

void PuzzleGrid::MakeSolvable(const CancelToken& cancel) {
  const std::shared_ptr<const LightsOutSolver> solver = SolverFor(size_, cancel);
  if (!solver) return;
  // The list is worked out once, before the first flip alters the board it depends on.
  for (CellIndex cell : solver->CellsToMakeSolvable(*this, cancel)) Flip(cell);
}

}  // namespace cubeflip
