// The one table of the game's controls: every key (and the mouse's inputs), its modifiers, the
// command it sends, the group and words of the status card, and how the README and the manual page
// name it. The window's key handling, the card's list of controls, the documents' check and the
// soak all read this table, so a row added here is handled, shown, checked and soaked.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "view/statuscard.h"

namespace cubeflip {

// The inputs of the table, in our own terms: the window maps its toolkit's keys to these. The
// mouse's three come last; their commands take their numbers (place, cell, notches) from the
// event.
enum class Input {
  Escape,
  Return,
  Enter,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Space,
  Home,
  F1,
  F5,
  F11,
  C,
  F,
  G,
  H,
  L,
  N,
  P,
  R,
  S,
  U,
  V,
  Y,
  Z,
  BracketLeft,
  BracketRight,
  Plus,
  Equal,
  Minus,
  Question,
  LeftClick,
  RightDrag,
  Wheel,
};

// Modifier keys held with an input, as bits.
// kOtherModifier (Meta, say) sends no row, but a right-button drag with it held does not turn.
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4, kOtherModifier = 8 };

struct CommandRow {
  Input input = Input::Escape;
  unsigned modifiers = kNoModifier;
  // A character that some keyboard layouts type with Shift (+, ?, ]): Shift held counts as none.
  bool typedCharacter = false;
  Command command;
  std::string_view name;  // the command's name, shared by the rows that send it
  // The card's group and words; rows with the same words share one line of the card. Rows without
  // a group are not on the card.
  std::string_view group;
  std::string_view cardKeys;
  std::string_view cardAction;
  // How README's controls table and the manual page name the input.
  std::string_view documentedAs;
  // The label of the row's button in the browser page's bar, or empty for no button: one row of a
  // command has it.
  std::string_view button;
};

std::span<const CommandRow> CommandTable();
// The row of a key with these modifiers held (kShift | kCtrl | kAlt; others ignored), or none.
const CommandRow* RowFor(Input input, unsigned modifiers);
// Whether a row's input is the mouse's, whose command takes its numbers from the event.
bool IsPointerInput(Input input);
// The card's controls: the table's groups in order, each with its lines.
std::vector<ControlGroup> ControlGroups();
// The same groups in two columns of about as many lines each (a group's title counts as one),
// so that the controls panel fits the game's view.
std::array<std::vector<ControlGroup>, 2> ControlColumns();
// The controls as a touch screen offers them: first the fingers' gestures with the words of the
// mouse's rows they stand for, then the table's groups with the words of their rows' buttons
// (buttons on one card line share a line), in two columns as above.
std::vector<ControlGroup> TouchControlGroups();
std::array<std::vector<ControlGroup>, 2> TouchControlColumns();
// How the card asks for the command `name`: its key as the documents name it, or on a touch
// screen, a tap on its button.
std::string AskFor(std::string_view name, bool touchScreen);

}  // namespace cubeflip
