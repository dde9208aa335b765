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

namespace cubeflip {
// The pointer's buttons, as bits where several are held.
enum PointerButton : unsigned {
  kNoButton = 0,
  kLeftButton = 1,
  kRightButton = 2,
  kOtherButton = 4
};
}  // namespace cubeflip

namespace cubeflip::cmd {

// The pointer as the front end reports it: where it is in the view's logical pixels (y down), the
// buttons held, the modifier keys (commandtable.h's bits) and the cell the front end picked there,
// or none. The core decides what each means: a drag with the right button alone turns the box, a
// left press presses the hovered cell, any other motion hovers the picked cell.
struct PointerMove {
  double x = 0.0;
  double y = 0.0;
  unsigned buttons = kNoButton;
  unsigned modifiers = 0;
  std::optional<CellIndex> cell;
};
// Whether a motion turns the box rather than hovering.
inline bool TurnsTheBox(const PointerMove& move) {
  return move.buttons == kRightButton && move.modifiers == 0;
}
struct PointerDown {
  double x = 0.0;
  double y = 0.0;
  PointerButton button = kLeftButton;
};
struct PointerUp {
  double x = 0.0;
  double y = 0.0;
  PointerButton button = kLeftButton;
};
// A finger on the view, as the front end reports a touch: the browser's number for it, where it is
// in the view's logical pixels (y down) and the cell the front end picked there, or none. The core
// decides what the fingers mean (core/touchgesture.h): a tap presses, a drag turns, a pinch zooms.
struct Touch {
  std::int64_t id = 0;
  double x = 0.0;
  double y = 0.0;
  std::optional<CellIndex> cell;
};
struct TouchDown {
  Touch touch;
};
struct TouchMove {
  Touch touch;
};
// A finger lifted, or taken away by the browser (`cancelled`, a tap then presses nothing).
struct TouchUp {
  Touch touch;
  bool cancelled = false;
};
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
// F: the whole box framed in the view's free area, from the direction the camera looks in; it
// stays framed as the view changes, until the player turns, zooms or pans.
struct Frame {};
struct PeelLayer {};
struct PutLayerBack {};
struct Spread {};
struct CloseSpread {};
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
// P: the level picker, a list of the ladder's levels with this run's results, shown or hidden.
struct LevelPicker {};
// A row of the picker chosen: the level at that step of the ladder (boxladder.h's LadderSteps).
struct PickLevel {
  std::size_t step = 0;
};
// The board as it stands, written as a board code for the clipboard.
struct CopyCode {};
// Text from the clipboard: a board of this box begins a new session on it; anything else changes
// nothing and the card says why.
struct PasteCode {
  std::string text;
};
// The paste key: the front end reads the clipboard (Changes::readClipboard) and answers later with
// its text as a PasteCode.
struct ReadClipboard {};
// L: the layer map, the box's layers side by side at an edge of the view, a square a cell.
struct LayerMap {};
// F11: the game's view fills the screen, or is the window again.
struct FullView {};
// The view's size in logical pixels and its device pixels to one, as the front end lays it out;
// the layer map is laid out in it.
struct ViewSize {
  double width = 0.0;
  double height = 0.0;
  double deviceScale = 1.0;
};
// Esc and Enter, and every key the table has no row for: the game goes on (only the controls
// panel goes, as at any key).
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
// The game is in front of the player: the play clock runs and the par is worked out. On a touch
// screen, as the front end finds it, the texts name buttons rather than keys.
struct Shown {
  bool touchScreen = false;
};
// Boards set by other means than a press; each begins a new session and record. A new game has
// every lamp lit and no preview left; Fill and Clean light or put out every lamp.
struct NewGame {};
struct Fill {};
struct Clean {};
// A random board that can always be cleared, dealt as solver work: a newer board of any kind
// voids it. Without a seed, the clock's.
struct RandomGame {
  std::optional<std::uint32_t> seed;
};
// A board given whole, for tests and tools.
struct NewBoard {
  std::vector<std::uint8_t> board;  // one byte a cell in visiting order, 1 for lit
};

}  // namespace cubeflip::cmd

namespace cubeflip {

using Command = std::variant<
    cmd::PointerMove, cmd::PointerDown, cmd::PointerUp, cmd::TouchDown, cmd::TouchMove,
    cmd::TouchUp, cmd::Press, cmd::PointerOver, cmd::Undo, cmd::Redo, cmd::Restart, cmd::CursorStep,
    cmd::PressAtCursor, cmd::OrbitBy, cmd::Zoom, cmd::Home, cmd::Frame, cmd::PeelLayer, cmd::PutLayerBack,
    cmd::Spread, cmd::CloseSpread, cmd::Ghosts, cmd::Contrast, cmd::Hint, cmd::Solution, cmd::Card,
    cmd::Controls, cmd::NextLevel, cmd::PreviousLevel, cmd::LevelPicker, cmd::PickLevel,
    cmd::CopyCode, cmd::PasteCode, cmd::ReadClipboard, cmd::Nothing,
    cmd::Tick, cmd::Blink, cmd::EndPreview, cmd::Shown, cmd::NewGame, cmd::Fill, cmd::Clean,
    cmd::RandomGame, cmd::NewBoard, cmd::LayerMap, cmd::FullView, cmd::ViewSize, SolverAnswer>;

// What a command changed, for the window to follow.
struct Changes {
  // Cells whose look may have changed, possibly more than once; every cell when `allCells`.
  std::vector<CellIndex> cells;
  bool allCells = false;
  bool camera = false;  // the camera's place, its focal length, or its target (the spread, a pan)
  bool card = false;    // the card's lines, or whether it shows
  bool winMessage = false;
  // The layer map's layout or squares beyond `cells`: shown or hidden, scrolled, resized, turned.
  bool map = false;
  bool fullView = false;         // the view fills the screen or is the window again (ViewState)
  bool picker = false;           // the level picker shown or hidden, or its results changed
  std::string clipboard;         // a board code to put on the clipboard, when not empty
  bool readClipboard = false;    // the clipboard's text is asked for, as a PasteCode
  std::vector<SolverWork> work;  // to run off the window's thread, answered by a SolverAnswer
  // The box itself changed (the levels climbed to the ladder's next box): the scene is built
  // again for it, every cell as the core shows it.
  bool box = false;
  // The picture moved under a still pointer: the front end picks again where the pointer last was
  // (GameCore::Pointer) and sends what it finds as a PointerOver, so the hover stays the cube
  // under the pointer.
  bool repick = false;
  // A random deal came in and began its board, or failed with this reason: a game shown only once
  // its board is dealt shows now, or does not start.
  bool dealt = false;
  std::string dealFailure;
};

}  // namespace cubeflip
