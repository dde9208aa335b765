// The browser's keys in the command table's terms (core/commandtable.h), as src/desktop/gamekeys.h
// has them for Qt: the page looks its keydown events up here.
#pragma once

#include <string>
#include <string_view>

#include "core/commandtable.h"
#include "driver/keypress.h"

namespace cubeflip {

// The table's row for a keydown event: its `key` and `code` (KeyboardEvent.key and .code) and the
// modifiers held (kShift | kCtrl | kAlt), or none for keys the game leaves to the page.
const CommandRow* RowForDomKey(std::string_view key, std::string_view code, unsigned modifiers);
// A keydown event as the game driver reads it.
KeyPress KeyPressOfDom(std::string_view key, std::string_view code, unsigned modifiers);

// A keydown event's `key` and `code`.
struct DomKey {
  std::string key;
  std::string code;
};
// The key that sends a keyboard input with these modifiers held, as a browser with a US layout
// reports it (a letter in upper case with Shift); empty for the mouse's inputs. The page's tests
// press the table's keys through it.
DomKey DomKeyOf(Input input, unsigned modifiers);

}  // namespace cubeflip
