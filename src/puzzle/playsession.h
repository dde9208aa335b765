// One game as it is played: the board it started from, the grid as it stands, and the moves made,
// with a position in them so that moves can be taken back and made again.
//
// During play a press is the only thing that changes the board, and a press is its own inverse, so
// the history is a list of cells. A restart is a step of its own: it brings back the start board,
// and taking it back presses again the moves made since the previous restart (or the start). A
// restart is a retry: the moves are counted from it, and taking it back counts them as before.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/grid.h"
#include "puzzle/slicedfill.h"

namespace cubeflip {

// The session is the only way to change its board: it hands out the grid to read, never to write.
class PlaySession {
 public:
  const PuzzleGrid& Grid() const { return grid_; }
  // Told of every cell a press, a history step or a new board changes, in the order it changes.
  void SetCellChangedHandler(CellChangedHandler handler) {
    grid_.SetCellChangedHandler(std::move(handler));
  }

  // A box of `size`, every lamp unlit, and a new session on it. Throws GridSizeError (see
  // PuzzleGrid::SetGridSize) before changing anything.
  void SetGridSize(GridSize size, const StorageBudget& budget);
  // A box of `size` and a new session on `board`, both made ahead (see PuzzleGrid): `startBoard`
  // is the same board once more, the session's own copy. No cell is reported.
  void SetGridSize(GridSize size, const StorageBudget& budget, SlicedFill<std::uint8_t> board,
                   SlicedFill<std::uint8_t> startBoard);
  // Begins a new session on `board` (one byte a cell in visiting order, 1 for lit), forgetting
  // every move, the hints and the par: for a board set by any means other than a press. Only the
  // cells that differ from the board now are reported.
  void Begin(const std::vector<std::uint8_t>& board);

  // The move at `cell`; a cell outside the box is no move and is not recorded. Drops the moves
  // that could have been made again.
  void Press(CellIndex cell);
  // Each reports whether anything changed. A restart on the start board is no step.
  bool Undo();
  bool Redo();
  bool Restart();

  // Hints shown during the session; taking moves back never takes a hint back.
  std::int64_t HintsUsed() const { return hintsUsed_; }
  void CountHint();

  // The fewest presses known to clear the start board, once worked out; `exact` when no shorter
  // solution exists.
  struct Par {
    std::int64_t moves = 0;
    bool exact = true;
  };
  const std::optional<Par>& StartPar() const { return par_; }
  void SetStartPar(Par par);

  // A command that fails halfway must leave the session as it was: Mark before it, then Keep what
  // it did, or Revert to the mark. Between the two every change is noted with what it replaced.
  void Mark();
  void Keep();
  void Revert();

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < history_.size(); }
  // The presses in the history between the last restart (or the start) and its position.
  std::int64_t MoveCount() const { return moveCount_; }
  // Those presses, in the order they were made: pressed on the start board they give the board.
  std::vector<CellIndex> PressesSinceRestart() const;
  const std::vector<std::uint8_t>& StartBoard() const { return startBoard_; }

 private:
  static constexpr std::int64_t kRestart = -1;

  void PressOffset(std::int64_t offset);
  // Where the moves begin that lead to history_[end]: after the restart before it, or at 0.
  std::size_t FirstStepAfterRestart(std::size_t end) const;
  // Presses again every move between the restart at history_[end] and the restart or start before
  // it, which brings back the board that restart replaced; returns how many there were.
  std::int64_t ReplayMovesBefore(std::size_t end);

  // One change since the mark, with what it replaced: enough to take it back.
  struct Change {
    enum class Kind { Press, Undo, Redo, Restart, Begin, Hint, Par } kind;
    std::vector<std::int64_t> droppedSteps{};  // the steps a press or a restart cut off
    std::vector<std::uint8_t> board{};         // a new board's: the board, start board, history
    std::vector<std::uint8_t> startBoard{};
    std::vector<std::int64_t> history{};
    std::size_t position = 0;
    std::int64_t moveCount = 0;
    std::int64_t hintsUsed = 0;
    std::optional<Par> par{};
  };
  // Notes `change` when a mark is set; allocates before the change it notes is made.
  void Note(Change change);
  std::vector<std::int64_t> StepsAfterPosition() const;
  void TakeBack(Change& change);

  PuzzleGrid grid_;
  std::vector<std::uint8_t> startBoard_;
  std::vector<std::int64_t> history_;  // cell offsets in visiting order, or kRestart
  std::size_t position_ = 0;           // history_[0 .. position_) has been made
  std::int64_t moveCount_ = 0;
  std::int64_t hintsUsed_ = 0;
  std::optional<Par> par_;
  bool marked_ = false;
  std::vector<Change> changes_;
};

}  // namespace cubeflip
