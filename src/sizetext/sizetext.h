// Converting the text of a grid-size field into a number, or into the message the player sees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/gridsize.h"

namespace cubeflip {

// The number a field's text stands for, or why it stands for none.
struct SizeTextValue {
  std::optional<std::int32_t> value;
  std::string message;  // empty exactly when value holds one

  friend bool operator==(const SizeTextValue&, const SizeTextValue&) = default;
};

// "'<text>' is not a valid integer value", quoting the text as typed.
std::string NotAnIntegerMessage(std::string_view text);

// Accepts: any number of leading ASCII spaces (only spaces: a tab or other control character is
// not a blank), at most one "+" or "-", then either ASCII decimal digits or ASCII hexadecimal
// digits (either case) after one of the prefixes "$", "x", "X" or "0x", and nothing after the
// digits. Leading zeros are allowed. The signed value must fit a signed 32-bit integer, in either
// base: "$80000000" does not fit while "-$80000000" is the lowest value. Any other text, the empty
// text included, gives NotAnIntegerMessage(text). The text is UTF-8; non-ASCII characters are
// never digits, signs or blanks.
SizeTextValue ConvertSizeText(std::string_view text);

// The box the menu's X, Y and Z fields name, or the message of the first field that names no
// number, checking Z first, then Y, then X, as the menu always has.
struct SizeTextsValue {
  std::optional<GridSize> size;
  std::string message;  // empty exactly when size holds one
};
SizeTextsValue ConvertSizeTexts(std::string_view x, std::string_view y, std::string_view z);

}  // namespace cubeflip
