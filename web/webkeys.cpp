// The DOM's key names and the command table's inputs, side by side.
#include "webkeys.h"

#include <optional>
#include <string>

namespace cubeflip {
namespace {

struct KeyPair {
  std::string_view key;  // KeyboardEvent.key, lower case for letters
  Input input;
};

// As Qt does, the character typed decides (so `+` and `?` typed with Shift count), letters in
// either case.
constexpr KeyPair kKeys[] = {
    {"Escape", Input::Escape},
    {"Enter", Input::Return},
    {"ArrowLeft", Input::Left},
    {"ArrowRight", Input::Right},
    {"ArrowUp", Input::Up},
    {"ArrowDown", Input::Down},
    {"PageUp", Input::PageUp},
    {"PageDown", Input::PageDown},
    {" ", Input::Space},
    {"Home", Input::Home},
    {"F1", Input::F1},
    {"F5", Input::F5},
    {"c", Input::C},
    {"g", Input::G},
    {"h", Input::H},
    {"n", Input::N},
    {"r", Input::R},
    {"s", Input::S},
    {"u", Input::U},
    {"v", Input::V},
    {"y", Input::Y},
    {"z", Input::Z},
    {"[", Input::BracketLeft},
    {"]", Input::BracketRight},
    {"+", Input::Plus},
    {"=", Input::Equal},
    {"-", Input::Minus},
    {"?", Input::Question},
};

// Letter keys by their place (KeyboardEvent.code), for layouts whose letters are not Latin; Qt
// likewise falls back to the Latin key there.
constexpr KeyPair kLetterCodes[] = {
    {"KeyC", Input::C}, {"KeyG", Input::G}, {"KeyH", Input::H}, {"KeyN", Input::N},
    {"KeyR", Input::R}, {"KeyS", Input::S}, {"KeyU", Input::U}, {"KeyV", Input::V},
    {"KeyY", Input::Y}, {"KeyZ", Input::Z},
};

std::optional<Input> InputOf(std::string_view key, std::string_view code) {
  if (code == "NumpadEnter") return Input::Enter;
  std::string lowered(key);
  if (lowered.size() == 1 && lowered[0] >= 'A' && lowered[0] <= 'Z') lowered[0] += 'a' - 'A';
  for (const KeyPair& pair : kKeys) {
    if (pair.key == lowered) return pair.input;
  }
  // Only a key that types no character of its own (or a letter of another script) falls back.
  const bool typesLatin = lowered.size() == 1 && static_cast<unsigned char>(lowered[0]) < 0x80;
  if (typesLatin) return std::nullopt;
  for (const KeyPair& pair : kLetterCodes) {
    if (pair.key == code) return pair.input;
  }
  return std::nullopt;
}

}  // namespace

const CommandRow* RowForDomKey(std::string_view key, std::string_view code, unsigned modifiers) {
  const std::optional<Input> input = InputOf(key, code);
  return input ? RowFor(*input, modifiers) : nullptr;
}

}  // namespace cubeflip
