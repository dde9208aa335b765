// The DOM's key names and the command table's inputs, side by side.
#include "webkeys.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace cubeflip {
namespace {

struct KeyPair {
  std::string_view key;   // KeyboardEvent.key, lower case for letters
  std::string_view code;  // KeyboardEvent.code: the key's place, whatever the layout types there
  Input input;
};

// As Qt does, the character typed decides (so `+` and `?` typed with Shift count), letters in
// either case; where two keys type the same (the two Enters), the place tells them apart.
constexpr KeyPair kKeys[] = {
    {"Escape", "Escape", Input::Escape},
    {"Enter", "Enter", Input::Return},
    {"Enter", "NumpadEnter", Input::Enter},
    {"ArrowLeft", "ArrowLeft", Input::Left},
    {"ArrowRight", "ArrowRight", Input::Right},
    {"ArrowUp", "ArrowUp", Input::Up},
    {"ArrowDown", "ArrowDown", Input::Down},
    {"PageUp", "PageUp", Input::PageUp},
    {"PageDown", "PageDown", Input::PageDown},
    {" ", "Space", Input::Space},
    {"Home", "Home", Input::Home},
    {"F1", "F1", Input::F1},
    {"F5", "F5", Input::F5},
    {"F11", "F11", Input::F11},
    {"c", "KeyC", Input::C},
    {"f", "KeyF", Input::F},
    {"g", "KeyG", Input::G},
    {"h", "KeyH", Input::H},
    {"l", "KeyL", Input::L},
    {"n", "KeyN", Input::N},
    {"p", "KeyP", Input::P},
    {"r", "KeyR", Input::R},
    {"s", "KeyS", Input::S},
    {"u", "KeyU", Input::U},
    {"v", "KeyV", Input::V},
    {"y", "KeyY", Input::Y},
    {"z", "KeyZ", Input::Z},
    {"[", "BracketLeft", Input::BracketLeft},
    {"]", "BracketRight", Input::BracketRight},
    {"+", "NumpadAdd", Input::Plus},
    {"=", "Equal", Input::Equal},
    {"-", "Minus", Input::Minus},
    {"?", "Slash", Input::Question},
};

constexpr std::string_view kModifierKeys[] = {"Shift",    "Control",  "Alt", "Meta",
                                              "AltGraph", "CapsLock", "OS"};

bool IsLetterCode(std::string_view code) {
  return code.size() == 4 && code.starts_with("Key");
}

std::optional<Input> InputOf(std::string_view key, std::string_view code) {
  std::string lowered(key);
  if (lowered.size() == 1 && lowered[0] >= 'A' && lowered[0] <= 'Z') lowered[0] += 'a' - 'A';
  const KeyPair* typed = nullptr;
  for (const KeyPair& pair : kKeys) {
    if (pair.key != lowered) continue;
    if (pair.code == code) return pair.input;
    if (!typed) typed = &pair;
  }
  if (typed) return typed->input;
  // Only a key that types no character of its own (or a letter of another script) falls back to
  // the letter at its place, as Qt falls back to the Latin key.
  const bool typesLatin = lowered.size() == 1 && static_cast<unsigned char>(lowered[0]) < 0x80;
  if (typesLatin || !IsLetterCode(code)) return std::nullopt;
  for (const KeyPair& pair : kKeys) {
    if (pair.code == code) return pair.input;
  }
  return std::nullopt;
}

}  // namespace

const CommandRow* RowForDomKey(std::string_view key, std::string_view code, unsigned modifiers) {
  const std::optional<Input> input = InputOf(key, code);
  return input ? RowFor(*input, modifiers) : nullptr;
}

KeyPress KeyPressOfDom(std::string_view key, std::string_view code, unsigned modifiers) {
  return {InputOf(key, code), modifiers,
          std::find(std::begin(kModifierKeys), std::end(kModifierKeys), key) !=
              std::end(kModifierKeys)};
}

DomKey DomKeyOf(Input input, unsigned modifiers) {
  for (const KeyPair& pair : kKeys) {
    if (pair.input != input) continue;
    DomKey dom{std::string(pair.key), std::string(pair.code)};
    if ((modifiers & kShift) && IsLetterCode(pair.code)) dom.key = pair.code.substr(3);
    return dom;
  }
  return {};
}

}  // namespace cubeflip
