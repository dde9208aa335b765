// The key codes of the toolkit and of the command table, side by side.
#include "desktop/gamekeys.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace cubeflip {
namespace {

// One table pairs each Qt key the game knows with its command-table input, and both directions of
// lookup scan it, so the two stay in step. KeyPressOfQt joins the input found there, or none, with
// the modifier bits and a flag for keys that are themselves modifiers. QtKeyOf and QtModifiersOf
// go the other way, from a table row to what must be pressed. Nothing here keeps state.
struct KeyPair {
  Qt::Key qt;
  Input input;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Escape, Input::Escape},
    {Qt::Key_Return, Input::Return},
    {Qt::Key_Enter, Input::Enter},
    {Qt::Key_Left, Input::Left},
    {Qt::Key_Right, Input::Right},
    {Qt::Key_Up, Input::Up},
    {Qt::Key_Down, Input::Down},
    {Qt::Key_PageUp, Input::PageUp},
    {Qt::Key_PageDown, Input::PageDown},
    {Qt::Key_Space, Input::Space},
    {Qt::Key_Home, Input::Home},
    {Qt::Key_F1, Input::F1},
    {Qt::Key_F5, Input::F5},
    {Qt::Key_F11, Input::F11},
    {Qt::Key_C, Input::C},
    {Qt::Key_F, Input::F},
    {Qt::Key_G, Input::G},
    {Qt::Key_H, Input::H},
    {Qt::Key_L, Input::L},
    {Qt::Key_N, Input::N},
    {Qt::Key_P, Input::P},
    {Qt::Key_R, Input::R},
    {Qt::Key_S, Input::S},
    {Qt::Key_U, Input::U},
    {Qt::Key_V, Input::V},
    {Qt::Key_Y, Input::Y},
    {Qt::Key_Z, Input::Z},
    {Qt::Key_BracketLeft, Input::BracketLeft},
    {Qt::Key_BracketRight, Input::BracketRight},
    {Qt::Key_Plus, Input::Plus},
    {Qt::Key_Equal, Input::Equal},
    {Qt::Key_Minus, Input::Minus},
    {Qt::Key_Question, Input::Question},
};

// These have no row in kKeys, so a press of one gives no input; the flag drawn from this list
// tells it from a key the table simply does not know.
constexpr Qt::Key kModifierKeys[] = {Qt::Key_Shift,   Qt::Key_Control, Qt::Key_Alt,
                                     Qt::Key_Meta,    Qt::Key_AltGr,   Qt::Key_CapsLock,
                                     Qt::Key_Super_L, Qt::Key_Super_R};

std::optional<Input> InputOfQt(int key) {
  for (const KeyPair& pair : kKeys) {
    if (pair.qt == key) return pair.input;
  }
  return std::nullopt;
}

}  // namespace

unsigned ModifiersOfQt(Qt::KeyboardModifiers modifiers) {
  unsigned held = kNoModifier;
  if (modifiers & Qt::ShiftModifier) held |= kShift;
  if (modifiers & Qt::ControlModifier) held |= kCtrl;
  if (modifiers & Qt::AltModifier) held |= kAlt;
  // Whatever bit is left counts, Qt::KeypadModifier included: Ctrl with a keypad key gives kCtrl |
  // kOtherModifier.
  if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
    held |= kOtherModifier;
  }
  return held;
}

KeyPress KeyPressOfQt(int key, Qt::KeyboardModifiers modifiers) {
  return {InputOfQt(key), ModifiersOfQt(modifiers),
          std::ranges::find(kModifierKeys, key) != std::end(kModifierKeys)};
}

Qt::Key QtKeyOf(Input input) {
  for (const KeyPair& pair : kKeys) {
    if (pair.input == input) return pair.qt;
  }
  // An input without a row in kKeys ends here.
  return Qt::Key_unknown;
}

// kOtherModifier stands for several Qt modifiers, so it cannot be turned back and is dropped:
// kCtrl | kOtherModifier gives Ctrl alone.
Qt::KeyboardModifiers QtModifiersOf(unsigned modifiers) {
  Qt::KeyboardModifiers held = Qt::NoModifier;
  if (modifiers & kShift) held |= Qt::ShiftModifier;
  if (modifiers & kCtrl) held |= Qt::ControlModifier;
  if (modifiers & kAlt) held |= Qt::AltModifier;
  return held;
}

}  // namespace cubeflip
