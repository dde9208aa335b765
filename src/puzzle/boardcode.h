// Board codes: a board written as a short text a player can copy, paste and type, and read back.
//
// The format is <X>x<Y>x<Z>:<cells>:<check>, for example 2x2x2:t4:2zfa.
//  - <X>x<Y>x<Z>: the box's sizes in decimal, without leading zeros.
//  - <cells>: the cells in visiting order (i slowest, then j, then k fastest), one bit each, 1 for
//    lit; five bits a character, the first bit the highest, the last character padded with zero
//    bits. The alphabet has 32 characters, 0123456789abcdefghjkmnpqrstvwxyz, value 0 to 31.
//  - <check>: four characters of the same alphabet holding a 20-bit CRC, highest bits first, of
//    the text before the second colon, with its letters in lower case and o, i, l read as 0, 1, 1.
//    The generator polynomial is x^20 + x^3 + 1. A CRC of degree 20 whose polynomial has a
//    constant term notices every change confined to 20 consecutive bits of its input: that covers
//    a changed character (8 bits) and two neighbouring characters swapped (16 bits). A change to
//    the colons or the check itself upsets the fixed lengths or the comparison.
// Reading also takes the letters in upper case (and X between the sizes), o and O for 0, and i, I,
// l and L for 1; blanks around the code are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/gridsize.h"

namespace cubeflip {

// The canonical code of `board` (one byte a cell, 1 for lit, in visiting order, as
// PuzzleGrid::Board()) on `box`.
std::string EncodeBoardCode(GridSize box, const std::vector<std::uint8_t>& board);

// The board a code holds, or why it holds none for this box.
struct BoardCodeReading {
  std::optional<std::vector<std::uint8_t>> board;
  std::string message;  // one line for the player; empty exactly when board holds one
};

inline constexpr const char* kNotABoardCode = "This is not a board code";
inline constexpr const char* kCutShortBoardCode = "This code is cut short";
inline constexpr const char* kDamagedBoardCode = "This code is damaged or mistyped";
// "This code is for a 5 × 5 × 5 box", with the code's sizes.
std::string ForeignBoxMessage(GridSize codeBox);

// Reads `text` as a code of a board on `box`. Text that does not begin like a code ("<X>x<Y>x<Z>:")
// is not a board code; a code shorter than its own sizes need is cut short; a code longer than
// that, or with a character outside the alphabet, nonzero padding or a check that does not match,
// is damaged; a sound code of another box names that box. A text longer than `box`'s code is
// turned down after reading its sizes alone, so a huge paste costs no more than its blanks, and
// no memory in proportion to it is ever taken.
BoardCodeReading DecodeBoardCode(std::string_view text, GridSize box);

// The box a text names where it begins like a board code ("<X>x<Y>x<Z>:"), sound or not.
std::optional<GridSize> NamedBox(std::string_view text);

// The box a sound code of another box names, read in full: none for anything else (a code of
// `box` itself, or a text DecodeBoardCode turns down for another reason).
std::optional<GridSize> ForeignCodeBox(std::string_view text, GridSize box);

// Level codes name a level rather than a board: <X>x<Y>x<Z>/<L>:<check>, for example 3x3x4/5:....,
// with the same check over the text before the colon. The level is dealt from its box and number
// (level.h), so its board and par are the same for every player.
std::string EncodeLevelCode(GridSize box, std::int64_t level);
struct LevelCodeReading {
  GridSize box;
  std::int64_t level = 0;  // 0 when the code is damaged or mistyped: `message` says so
  std::string message;
};
// The level a code names; none for a text that does not begin like a level code ("<X>x<Y>x<Z>/").
std::optional<LevelCodeReading> DecodeLevelCode(std::string_view text);

// The longest text worth reading as a code for `box`: its own code with room for blanks around it
// and for the codes of boxes some thousands of cells larger, which the reader still names. A
// longer paste is cut to this before it is read, so that it is never copied whole.
std::size_t LongestBoardCodeText(GridSize box);

}  // namespace cubeflip
