// Everything the game can be told, as values, and what each answers: the changes the window has to
// follow. Keys and the mouse become these (core/commandtable.h); so do the clock's ticks and the
// solver's answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/solverwork.h"
#include "puzzle/gridsize.h"
#include "view/cameraframe.h"

namespace cubeflip::cmd {

// The move at a cell: a click on the hovered cell. Without a cell (a click beside the box) there is
// no move, but a solved board still calls for the win message.
struct Press {
  std::optional<CellIndex> cell;
};
// The pointer over a cell, or over nothing; it hides the keyboard cursor.
struct PointerOver {
  std::optional<CellIndex> cell;
};
struct Undo {};
struct Redo {};
struct Restart {};
// Shows the keyboard cursor, then moves it a cell at a time.
struct CursorStep {
  CursorKey key = CursorKey::Left;
};
struct PressAtCursor {};
// The box turned as a drag of the pointer by (dx, dy) pixels turns it: one degree a pixel.
struct OrbitBy {
  double dx = 0.0;
  double dy = 0.0;
};
// Wheel notches: forward (positive) lengthens the focal length.
struct Zoom {
  double notches = 0.0;
};
struct Home {};
struct PeelLayer {};
struct PutLayerBack {};
struct Spread {};
struct Close {};
struct Ghosts {};
struct Contrast {};
struct Hint {};
struct Solution {};
// F1: the status card; ?: the controls, as a panel of their own that any key or click hides.
struct Card {};
struct Controls {};
// The next level on this box (level 1 at the first), and the level before it (not below 1).
struct NextLevel {};
struct PreviousLevel {};
// The board as it stands, written as a board code for the clipboard.
struct CopyCode {};
// Text from the clipboard: a board of this box begins a new session on it; anything else changes
// nothing and the card says why.
struct PasteCode {
  std::string text;
};
// Esc and Enter: the game goes on.
struct Nothing {};
// Seconds since the previous tick: the play clock and the preview's blink.
struct Tick {
  double seconds = 0.0;
};
// One blink of the preview at `cell`: its neighbours' cubes inverted.
struct Blink {
  CellIndex cell;
};
// Every cube back to its cell: the preview dropped.
struct EndPreview {};
// The game is in front of the player: the play clock runs and the par is worked out.
struct Shown {};
// A board set by other means than a press (new, random, filled, cleared): a new session and record.
struct NewBoard {
  std::vector<std::uint8_t> board;  // one byte a cell in visiting order, 1 for lit
};

}  // namespace cubeflip::cmd

namespace cubeflip {

using Command =
    std::variant<cmd::Press, cmd::PointerOver, cmd::Undo, cmd::Redo, cmd::Restart, cmd::CursorStep,
                 cmd::PressAtCursor, cmd::OrbitBy, cmd::Zoom, cmd::Home, cmd::PeelLayer,
                 cmd::PutLayerBack, cmd::Spread, cmd::Close, cmd::Ghosts, cmd::Contrast, cmd::Hint,
                 cmd::Solution, cmd::Card, cmd::Controls, cmd::NextLevel, cmd::PreviousLevel,
                 cmd::CopyCode, cmd::PasteCode, cmd::Nothing, cmd::Tick, cmd::Blink,
                 cmd::EndPreview, cmd::Shown, cmd::NewBoard, SolverAnswer>;

// What a command changed, for the window to follow.
struct Changes {
  // Cells whose look may have changed, possibly more than once; every cell when `allCells`.
  std::vector<CellIndex> cells;
  bool allCells = false;
  bool camera = false;  // the camera's place, its focal length, or its target (the spread)
  bool card = false;    // the card's lines, or whether it shows
  bool winMessage = false;
  std::string clipboard;         // a board code to put on the clipboard, when not empty
  std::vector<SolverWork> work;  // to run off the window's thread, answered by a SolverAnswer
};

}  // namespace cubeflip
