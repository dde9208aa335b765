// The rows of the command table.
#include "core/commandtable.h"

#include <algorithm>
#include <utility>

#include "core/cameraplace.h"

namespace cubeflip {

namespace {

// Splits the groups over two columns in their given order, never dividing a group. No groups give
// two empty columns.
std::array<std::vector<ControlGroup>, 2> InColumns(const std::vector<ControlGroup>& groups) {
  // A group takes one line for its title and one for each control.
  const auto linesOf = [](const ControlGroup& group) { return 1 + group.controls.size(); };
  std::size_t total = 0;
  for (const ControlGroup& group : groups) total += linesOf(group);
  std::array<std::vector<ControlGroup>, 2> columns;
  std::size_t first = 0;
  // The test sets the first column with this group added against all lines not yet placed, this
  // group among them. Groups of 4, 3 and 3 lines (total 10): 8 <= 14 puts the first left, 14 <= 13
  // fails, so the columns get 4 and 6. Groups of 3, 4 and 3 pass twice (6 <= 13, 14 <= 14) and
  // give 7 and 3. Once the second column holds a group the rest follow it there, or a short later
  // group would jump ahead of it.
  for (const ControlGroup& group : groups) {
    // A group goes to the first column while that leaves it no longer than the second.
    const bool fitsFirst =
        columns[1].empty() && 2 * (first + linesOf(group)) <= total + linesOf(group);
    if (fitsFirst) first += linesOf(group);
    columns[fitsFirst ? 0 : 1].push_back(group);
  }
  return columns;
}

}  // namespace

// The order of the rows matters to the functions below. RowFor and AskFor take the first row that
// matches, so the key to name in the texts comes before its alternatives. The rows of a group must
// stand together, as a group's title is compared only with the one before it. The table is static,
// so spans, row pointers and views into it stay valid.
std::span<const CommandRow> CommandTable() {
  using enum Input;
  using K = CursorKey;
  constexpr double kTurn = CameraPlace::kOrbitKeyPixels;
  // input, modifiers, typed character, command, name, group, card keys, card action, documented as,
  // button.
  // The card's words are short, so that the card stays clear of the box in the middle of the view.
  static const CommandRow table[] = {
      {LeftClick, kNoModifier, false, cmd::PointerDown{0.0, 0.0, kLeftButton}, "press", "Mouse",
       "Left click", "switch a cube", "Left click", ""},
      {RightDrag, kNoModifier, false, cmd::PointerMove{0.0, 0.0, kRightButton, kNoModifier, {}},
       "drag", "Mouse", "Right drag", "turn", "Right drag", ""},
      {Wheel, kNoModifier, false, cmd::Zoom{}, "zoom", "Mouse", "Wheel", "zoom", "Wheel", ""},
      {Left, kNoModifier, false, cmd::CursorStep{K::Left}, "cursor-left", "Cursor",
       "Arrows, PgUp, PgDn", "move", "Arrows", ""},
      {Right, kNoModifier, false, cmd::CursorStep{K::Right}, "cursor-right", "Cursor",
       "Arrows, PgUp, PgDn", "move", "Arrows", ""},
      {Up, kNoModifier, false, cmd::CursorStep{K::Up}, "cursor-up", "Cursor", "Arrows, PgUp, PgDn",
       "move", "Arrows", ""},
      {Down, kNoModifier, false, cmd::CursorStep{K::Down}, "cursor-down", "Cursor",
       "Arrows, PgUp, PgDn", "move", "Arrows", ""},
      {PageUp, kNoModifier, false, cmd::CursorStep{K::Away}, "cursor-away", "Cursor",
       "Arrows, PgUp, PgDn", "move", "Page Up", ""},
      {PageDown, kNoModifier, false, cmd::CursorStep{K::Towards}, "cursor-towards", "Cursor",
       "Arrows, PgUp, PgDn", "move", "Page Down", ""},
      {Space, kNoModifier, false, cmd::PressAtCursor{}, "press-at-cursor", "Cursor", "Space",
       "switch", "Space", ""},
      // Dragging left turns the box as the pointer goes.
      {Left, kShift, false, cmd::OrbitBy{-kTurn, 0.0}, "turn-left", "Camera", "Shift+arrows",
       "turn", "Shift+arrows", ""},
      {Right, kShift, false, cmd::OrbitBy{kTurn, 0.0}, "turn-right", "Camera", "Shift+arrows",
       "turn", "Shift+arrows", ""},
      {Up, kShift, false, cmd::OrbitBy{0.0, -kTurn}, "turn-up", "Camera", "Shift+arrows", "turn",
       "Shift+arrows", ""},
      {Down, kShift, false, cmd::OrbitBy{0.0, kTurn}, "turn-down", "Camera", "Shift+arrows", "turn",
       "Shift+arrows", ""},
      {Home, kNoModifier, false, cmd::Home{}, "home", "Camera", "Home", "start view", "Home",
       "Home"},
      {F, kNoModifier, false, cmd::Frame{}, "frame", "Camera", "F", "fit the box", "F", "Fit"},
      {F11, kNoModifier, false, cmd::FullView{}, "full-view", "Camera", "F11", "full screen",
       "F11", "Full screen"},
      {U, kNoModifier, false, cmd::Undo{}, "undo", "History", "U, Ctrl+Z", "undo", "U", "Undo"},
      {Z, kCtrl, false, cmd::Undo{}, "undo", "History", "U, Ctrl+Z", "undo", "Ctrl+Z", ""},
      {R, kNoModifier, false, cmd::Redo{}, "redo", "History", "R, Ctrl+Y", "redo", "R", "Redo"},
      {Y, kCtrl, false, cmd::Redo{}, "redo", "History", "R, Ctrl+Y", "redo", "Ctrl+Y", ""},
      {Z, kCtrl | kShift, false, cmd::Redo{}, "redo", "History", "Ctrl+Shift+Z", "redo",
       "Ctrl+Shift+Z", ""},
      {F5, kNoModifier, false, cmd::Restart{}, "restart", "History", "F5", "restart", "F5",
       "Restart"},
      {H, kNoModifier, false, cmd::Hint{}, "hint", "Hints", "H", "next move", "H", "Hint"},
      {S, kNoModifier, false, cmd::Solution{}, "solution", "Hints", "S", "solution", "S",
       "Solution"},
      {BracketRight, kNoModifier, true, cmd::PeelLayer{}, "peel", "Inside the box", "] [",
       "peel, put back", "]", "Peel"},
      {BracketLeft, kNoModifier, true, cmd::PutLayerBack{}, "put-back", "Inside the box", "] [",
       "peel, put back", "[", "Put back"},
      {Plus, kNoModifier, true, cmd::Spread{}, "spread", "Inside the box", "+ -", "spread, close",
       "+", "Spread"},
      {Equal, kNoModifier, true, cmd::Spread{}, "spread", "Inside the box", "+ -", "spread, close",
       "=", ""},
      {Minus, kNoModifier, true, cmd::CloseSpread{}, "close-spread", "Inside the box", "+ -",
       "spread, close", "-", "Close up"},
      {G, kNoModifier, false, cmd::Ghosts{}, "ghosts", "Inside the box", "G", "ghosts", "G",
       "Ghosts"},
      {L, kNoModifier, false, cmd::LayerMap{}, "layer-map", "Inside the box", "L", "layer map",
       "L", "Map"},
      {N, kNoModifier, false, cmd::NextLevel{}, "next-level", "Levels", "N, Shift+N",
       "next, previous level", "N", "Next level"},
      {N, kShift, false, cmd::PreviousLevel{}, "previous-level", "Levels", "N, Shift+N",
       "next, previous level", "Shift+N", "Previous level"},
      {P, kNoModifier, false, cmd::LevelPicker{}, "level-picker", "Levels", "P", "pick a level",
       "P", "Levels"},
      // Ctrl+V asks the front end for the clipboard's text, which comes back as a PasteCode.
      {C, kCtrl, false, cmd::CopyCode{}, "copy-code", "Levels", "Ctrl+C, Ctrl+V",
       "copy, paste board", "Ctrl+C", "Copy code"},
      {V, kCtrl, false, cmd::ReadClipboard{}, "paste-code", "Levels", "Ctrl+C, Ctrl+V",
       "copy, paste board", "Ctrl+V", ""},
      {C, kNoModifier, false, cmd::Contrast{}, "contrast", "Help", "C", "contrast", "C",
       "Contrast"},
      {F1, kNoModifier, false, cmd::Card{}, "card", "Help", "F1", "status", "F1", "Card"},
      {Question, kNoModifier, true, cmd::Controls{}, "controls", "Help", "?", "controls", "?",
       "Controls"},
      // Only the close box or Alt+F4 end a game: a stray key never does.
      {Escape, kNoModifier, false, cmd::Nothing{}, "nothing", "", "", "", "Esc", ""},
      {Return, kNoModifier, false, cmd::Nothing{}, "nothing", "", "", "", "Enter", ""},
      {Enter, kNoModifier, false, cmd::Nothing{}, "nothing", "", "", "", "Enter", ""},
  };
  return table;
}

// Finds the row for an input with exactly these modifiers, or null when the table has none.
const CommandRow* RowFor(Input input, unsigned modifiers) {
  // Other modifier bits are dropped, or they would defeat the exact comparison below.
  modifiers &= kShift | kCtrl | kAlt;
  for (const CommandRow& row : CommandTable()) {
    if (row.input != input) continue;
    // A typed character may need Shift on some keyboards, so Shift alone is forgiven: ? matches
    // its row with or without it, but not with Ctrl. For N, Shift is not forgiven, which is how
    // Shift+N passes the next-level row and reaches previous-level.
    if (row.modifiers == modifiers || (row.typedCharacter && modifiers == kShift)) return &row;
  }
  return nullptr;
}

// The list is kept by hand, not drawn from the table: a new pointer input has to be added here as
// well as given a row.
bool IsPointerInput(Input input) {
  return input == Input::LeftClick || input == Input::RightDrag || input == Input::Wheel;
}

std::vector<ControlGroup> ControlGroups() {
  std::vector<ControlGroup> groups;
  for (const CommandRow& row : CommandTable()) {
    // Esc, Return and Enter have no group and so stay off the card.
    if (row.group.empty()) continue;
    if (groups.empty() || groups.back().title != row.group) {
      groups.push_back({std::string(row.group), {}});
    }
    const std::pair<std::string, std::string> line{row.cardKeys, row.cardAction};
    auto& controls = groups.back().controls;
    // Keys and action must both be equal for rows to share a line. The six cursor movement rows
    // become one line, while Ctrl+Shift+Z keeps its own beside "R, Ctrl+Y", though both redo.
    if (std::find(controls.begin(), controls.end(), line) == controls.end()) {
      controls.push_back(line);
    }
  }
  return groups;
}

// With the rows above there are 33 lines: Mouse to History take 17 on the left, Hints to Help 16
// on the right.
std::array<std::vector<ControlGroup>, 2> ControlColumns() {
  return InColumns(ControlGroups());
}

// Builds the touch screen's list from the same table: the gestures first, then the rows that have
// a button. A group without buttons, such as Cursor, does not appear.
std::vector<ControlGroup> TouchControlGroups() {
  // The mouse's rows, as a finger makes them.
  static constexpr std::pair<Input, std::string_view> kGestures[] = {
      {Input::LeftClick, "Tap"}, {Input::RightDrag, "Drag"}, {Input::Wheel, "Pinch"}};
  std::vector<ControlGroup> groups{{"Touch", {}}};
  for (const auto& [input, gesture] : kGestures) {
    // Each gesture's input must keep a row without modifiers in the table, as the row found is
    // used without a null check.
    groups.front().controls.emplace_back(gesture, RowFor(input, kNoModifier)->cardAction);
  }
  // The card line of each of the group's lines so far: buttons of one card line share a line.
  std::vector<std::string_view> cardLines;
  for (const CommandRow& row : CommandTable()) {
    if (row.group.empty() || row.button.empty()) continue;
    if (groups.back().title != row.group) {
      groups.push_back({std::string(row.group), {}});
      // Entry n of cardLines belongs to control n of the current group, so both start empty
      // together; keys left from the group before would give positions in the wrong list.
      cardLines.clear();
    }
    auto& controls = groups.back().controls;
    const auto same = std::find(cardLines.begin(), cardLines.end(), row.cardKeys);
    if (same != cardLines.end()) {
      // Only the button names grow; the action stays the first row's. Peel and Put back share the
      // keys "] [", so they become "Peel, Put back" with "peel, put back".
      controls[static_cast<std::size_t>(same - cardLines.begin())].first.append(", ").append(
          row.button);
      continue;
    }
    cardLines.push_back(row.cardKeys);
    controls.emplace_back(row.button, row.cardAction);
  }
  return groups;
}

std::array<std::vector<ControlGroup>, 2> TouchControlColumns() {
  return InColumns(TouchControlGroups());
}

// Words the way to give a named command: "undo" becomes "U" with a keyboard and "Tap Undo" on a
// touch screen.
std::string AskFor(std::string_view name, bool touchScreen) {
  const auto table = CommandTable();
  const auto row = std::find_if(table.begin(), table.end(), [&](const CommandRow& candidate) {
    // On a touch screen the rows without a button are passed over, so a command's button may stand
    // on any of its rows.
    return candidate.name == name && (!touchScreen || !candidate.button.empty());
  });
  // An unknown name, or on a touch screen one without a button such as "press-at-cursor", comes
  // back unchanged.
  if (row == table.end()) return std::string(name);
  if (!touchScreen) return std::string(row->documentedAs);
  return std::string("Tap ").append(row->button);
}

}  // namespace cubeflip
