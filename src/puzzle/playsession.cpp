// The history of one game: presses and restarts, taken back and made again.
#include "puzzle/playsession.h"

namespace cubeflip {

void PlaySession::SetGridSize(GridSize size, const StorageBudget& budget) {
  grid_.SetGridSize(size, budget);
  Begin(grid_.Board());
}

void PlaySession::Begin(const std::vector<std::uint8_t>& board) {
  grid_.SetBoard(board);
  startBoard_ = grid_.Board();
  history_.clear();
  position_ = 0;
  moveCount_ = 0;
  hintsUsed_ = 0;
  par_.reset();
}

void PlaySession::Press(CellIndex cell) {
  if (!grid_.Contains(cell)) return;
  history_.resize(position_);
  history_.push_back(grid_.Size().Offset(cell));
  ++position_;
  ++moveCount_;
  PressOffset(history_.back());
}

bool PlaySession::Undo() {
  if (!CanUndo()) return false;
  --position_;
  if (history_[position_] == kRestart) {
    ReplayMovesBefore(position_);
  } else {
    PressOffset(history_[position_]);
    --moveCount_;
  }
  return true;
}

bool PlaySession::Redo() {
  if (!CanRedo()) return false;
  if (history_[position_] == kRestart) {
    grid_.SetBoard(startBoard_);
  } else {
    PressOffset(history_[position_]);
    ++moveCount_;
  }
  ++position_;
  return true;
}

bool PlaySession::Restart() {
  if (grid_.Board() == startBoard_) return false;
  history_.resize(position_);
  history_.push_back(kRestart);
  ++position_;
  grid_.SetBoard(startBoard_);
  return true;
}

void PlaySession::PressOffset(std::int64_t offset) {
  grid_.ToggleCell(grid_.Size().CellAtOffset(offset));
}

void PlaySession::ReplayMovesBefore(std::size_t end) {
  std::size_t first = end;
  while (first > 0 && history_[first - 1] != kRestart) --first;
  for (std::size_t step = first; step < end; ++step) {
    PressOffset(history_[step]);
  }
}

}  // namespace cubeflip
