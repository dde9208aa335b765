// The history of one game: presses and restarts, taken back and made again.
#include "puzzle/playsession.h"

#include <stdexcept>

namespace cubeflip {

// A new box cannot be taken back to the old one: what was marked before it is kept.
void PlaySession::SetGridSize(GridSize size, const StorageBudget& budget) {
  grid_.SetGridSize(size, budget);
  // The mark goes only after the grid has taken the new size, so a refused size leaves the mark
  // and its changes usable. It also goes before Begin, which would otherwise note a change on the
  // new box.
  Keep();
  Begin(grid_.Board());
}

void PlaySession::SetGridSize(GridSize size, const StorageBudget& budget,
                              SlicedFill<std::uint8_t> board, SlicedFill<std::uint8_t> startBoard) {
  // A fill holds one value repeated, so an equal count and value prove the two boards alike
  // without reading their cells. This check and Take's come before the grid changes.
  if (startBoard.Count() != board.Count() || startBoard.Value() != board.Value()) {
    throw std::invalid_argument("a start board unlike the board");
  }
  std::vector<std::uint8_t> start = std::move(startBoard).Take();
  grid_.SetGridSize(size, budget, std::move(board));
  Keep();
  startBoard_ = std::move(start);
  history_.clear();
  position_ = 0;
  moveCount_ = 0;
  hintsUsed_ = 0;
  par_.reset();
}

void PlaySession::Begin(const std::vector<std::uint8_t>& board) {
  if (marked_) {
    // A new board has no inverse among the moves, so the whole session is copied before anything
    // below overwrites it.
    Note({Change::Kind::Begin,
          {},
          grid_.Board(),
          startBoard_,
          history_,
          position_,
          moveCount_,
          hintsUsed_,
          par_});
  }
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
  // Room for the step first, so that running out of memory changes nothing.
  history_.reserve(position_ + 1);
  // The steps about to be cut off are copied before resize drops them: with history {4, 7, 9} and
  // position 1, a press of 2 notes {7, 9} and leaves {4, 2}.
  if (marked_) Note({Change::Kind::Press, StepsAfterPosition()});
  history_.resize(position_);
  history_.push_back(grid_.Size().Offset(cell));
  ++position_;
  ++moveCount_;
  PressOffset(history_.back());
}

bool PlaySession::Undo() {
  if (!CanUndo()) return false;
  if (marked_) Note({Change::Kind::Undo});
  --position_;
  // The board here is the start board, so the moves before the restart are pressed again on it.
  // From history {5, 8, kRestart} at position 3, the position becomes 2, 5 and 8 are pressed, and
  // the count is 2.
  if (history_[position_] == kRestart) {
    moveCount_ = ReplayMovesBefore(position_);
  } else {
    PressOffset(history_[position_]);
    --moveCount_;
  }
  return true;
}

bool PlaySession::Redo() {
  if (!CanRedo()) return false;
  if (marked_) Note({Change::Kind::Redo});
  if (history_[position_] == kRestart) {
    grid_.SetBoard(startBoard_);
    moveCount_ = 0;
  } else {
    PressOffset(history_[position_]);
    ++moveCount_;
  }
  ++position_;
  return true;
}

bool PlaySession::Restart() {
  // The boards are compared, not the history: after the same cell is pressed twice the board is
  // back at the start, so nothing is recorded and the move count stays 2.
  if (grid_.Board() == startBoard_) return false;
  history_.reserve(position_ + 1);
  if (marked_) Note({Change::Kind::Restart, StepsAfterPosition()});
  history_.resize(position_);
  history_.push_back(kRestart);
  ++position_;
  grid_.SetBoard(startBoard_);
  moveCount_ = 0;
  return true;
}

void PlaySession::CountHint() {
  if (marked_) Note({Change::Kind::Hint});
  ++hintsUsed_;
}

void PlaySession::SetStartPar(Par par) {
  if (marked_) Note({.kind = Change::Kind::Par, .par = par_});
  par_ = par;
}

// Marks do not nest: a second one forgets the changes noted since the first.
void PlaySession::Mark() {
  changes_.clear();
  changes_.reserve(4);
  marked_ = true;
}

void PlaySession::Keep() {
  marked_ = false;
  changes_.clear();
}

void PlaySession::Revert() {
  // Cleared first because TakeBack calls Undo and Redo, which would otherwise note new changes in
  // the list being emptied.
  marked_ = false;
  // Newest first, since each inverse expects the board, history and position its own change left
  // behind.
  while (!changes_.empty()) {
    TakeBack(changes_.back());
    changes_.pop_back();
  }
}

void PlaySession::Note(Change change) {
  changes_.push_back(std::move(change));
}

std::vector<std::int64_t> PlaySession::StepsAfterPosition() const {
  return {history_.begin() + static_cast<std::ptrdiff_t>(position_), history_.end()};
}

// Each change is taken back by its inverse; the history's room is never less than it was, so
// putting the cut-off steps back needs no memory.
void PlaySession::TakeBack(Change& change) {
  const auto putBackDroppedSteps = [&] {
    // The resize removes the step just taken back, which still sits at position_, before the older
    // steps return behind it.
    history_.resize(position_);
    history_.insert(history_.end(), change.droppedSteps.begin(), change.droppedSteps.end());
  };
  switch (change.kind) {
    case Change::Kind::Press:
      PressOffset(history_[position_ - 1]);
      --position_;
      --moveCount_;
      putBackDroppedSteps();
      break;
    case Change::Kind::Undo:
      Redo();
      break;
    case Change::Kind::Redo:
      Undo();
      break;
    case Change::Kind::Restart:
      Undo();
      putBackDroppedSteps();
      break;
    case Change::Kind::Begin:
      grid_.SetBoard(change.board);
      startBoard_.swap(change.startBoard);
      history_.swap(change.history);
      position_ = change.position;
      moveCount_ = change.moveCount;
      hintsUsed_ = change.hintsUsed;
      par_ = change.par;
      break;
    case Change::Kind::Hint:
      --hintsUsed_;
      break;
    case Change::Kind::Par:
      par_ = change.par;
      break;
  }
}

void PlaySession::PressOffset(std::int64_t offset) {
  grid_.ToggleCell(grid_.Size().CellAtOffset(offset));
}

// With history {5, kRestart, 3, 8}, end 4 gives 2 and end 1 gives 0; an end just after a restart
// returns itself, meaning no moves.
std::size_t PlaySession::FirstStepAfterRestart(std::size_t end) const {
  std::size_t first = end;
  while (first > 0 && history_[first - 1] != kRestart) --first;
  return first;
}

// The grid must show the start board on entry, because the presses are applied to whatever is
// there.
std::int64_t PlaySession::ReplayMovesBefore(std::size_t end) {
  const std::size_t first = FirstStepAfterRestart(end);
  for (std::size_t step = first; step < end; ++step) {
    PressOffset(history_[step]);
  }
  return static_cast<std::int64_t>(end - first);
}

std::vector<CellIndex> PlaySession::PressesSinceRestart() const {
  std::vector<CellIndex> presses;
  for (std::size_t step = FirstStepAfterRestart(position_); step < position_; ++step) {
    presses.push_back(grid_.Size().CellAtOffset(history_[step]));
  }
  return presses;
}

}  // namespace cubeflip
