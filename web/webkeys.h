// The browser's keys in the command table's terms (core/commandtable.h), as src/desktop/gamekeys.h
// has them for Qt: the page looks its keydown events up here.
#pragma once

#include <string_view>

#include "core/commandtable.h"

namespace cubeflip {

// The table's row for a keydown event: its `key` and `code` (KeyboardEvent.key and .code) and the
// modifiers held (kShift | kCtrl | kAlt), or none for keys the game leaves to the page.
const CommandRow* RowForDomKey(std::string_view key, std::string_view code, unsigned modifiers);

}  // namespace cubeflip
