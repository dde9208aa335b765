// One game as it is played: the board it started from, the grid as it stands, and the moves made,
// with a position in them so that moves can be taken back and made again.
//
// During play a press is the only thing that changes the board, and a press is its own inverse, so
// the history is a list of cells. A restart is a step of its own: it brings back the start board,
// and taking it back presses again the moves made since the previous restart (or the start).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/grid.h"

namespace cubeflip {

class PlaySession {
 public:
  PuzzleGrid& Grid() { return grid_; }
  const PuzzleGrid& Grid() const { return grid_; }

  // Begins a new session on the board the grid holds now, forgetting every move: for a board set
  // by any means other than a press.
  void Begin();

  // The move at `cell`; a cell outside the box is no move and is not recorded. Drops the moves
  // that could have been made again.
  void Press(CellIndex cell);
  // Each reports whether anything changed. A restart on the start board is no step.
  bool Undo();
  bool Redo();
  bool Restart();

  // Hints shown during the session; taking moves back never takes a hint back.
  std::int64_t HintsUsed() const { return hintsUsed_; }
  void CountHint() { ++hintsUsed_; }

  // The fewest presses known to clear the start board, once worked out; `exact` when no shorter
  // solution exists.
  struct Par {
    std::int64_t moves = 0;
    bool exact = true;
  };
  const std::optional<Par>& StartPar() const { return par_; }
  void SetStartPar(Par par) { par_ = par; }

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < history_.size(); }
  // The presses in the history up to its position.
  std::int64_t MoveCount() const { return moveCount_; }
  const std::vector<std::uint8_t>& StartBoard() const { return startBoard_; }

 private:
  static constexpr std::int64_t kRestart = -1;

  void PressOffset(std::int64_t offset);
  // Presses again every move between the restart at history_[end] and the restart or start before
  // it, which brings back the board that restart replaced.
  void ReplayMovesBefore(std::size_t end);

  PuzzleGrid grid_;
  std::vector<std::uint8_t> startBoard_;
  std::vector<std::int64_t> history_;  // cell offsets in visiting order, or kRestart
  std::size_t position_ = 0;           // history_[0 .. position_) has been made
  std::int64_t moveCount_ = 0;
  std::int64_t hintsUsed_ = 0;
  std::optional<Par> par_;
};

}  // namespace cubeflip
