// libFuzzer target: reading board codes never crashes or hangs, turns texts down with one of its
// lines, accepts only spellings of the canonical code of the board it gives, and reads back every
// board as written.
//
// The first byte of an input picks the box the code is read for (kBoxes, by its value modulo their
// number: the digits '0' to '5' pick them in order); the rest is the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/boardcode.h"

namespace {

using cubeflip::GridSize;

constexpr GridSize kBoxes[] = {{1, 1, 1}, {2, 2, 2}, {1, 1, 7}, {3, 4, 5}, {5, 5, 5}, {2, 3, 12}};

void Fail(const char* what, GridSize box, std::string_view text, std::string_view detail) {
  std::fprintf(stderr, "%s, box %dx%dx%d, text \"", what, box.x, box.y, box.z);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fprintf(stderr, "\": %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text as the canonical code would spell it: blanks around it dropped, letters in lower case,
// and after the sizes o for 0, i and l for 1. Written apart from the reader, as a second opinion.
std::string Canonical(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string canonical;
  bool afterSizes = false;
  for (const char c : text) {
    char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (afterSizes && lower == 'o') lower = '0';
    if (afterSizes && (lower == 'i' || lower == 'l')) lower = '1';
    afterSizes = afterSizes || c == ':';
    canonical += lower;
  }
  return canonical;
}

bool IsOneOfTheLines(const std::string& message) {
  const std::string foreignStart = "This code is for a ";
  const std::string foreignEnd = " box";
  const bool foreign =
      message.size() > foreignStart.size() + foreignEnd.size() &&
      message.compare(0, foreignStart.size(), foreignStart) == 0 &&
      message.compare(message.size() - foreignEnd.size(), foreignEnd.size(), foreignEnd) == 0;
  return foreign || message == cubeflip::kNotABoardCode ||
         message == cubeflip::kCutShortBoardCode || message == cubeflip::kDamagedBoardCode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const GridSize box = kBoxes[data[0] % (sizeof(kBoxes) / sizeof(kBoxes[0]))];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto cells = static_cast<std::size_t>(box.CellCount());

  const cubeflip::BoardCodeReading reading = cubeflip::DecodeBoardCode(text, box);
  if (reading.board) {
    if (!reading.message.empty()) Fail("a board and a message", box, text, reading.message);
    if (reading.board->size() != cells) Fail("a board of another size", box, text, "");
    for (const std::uint8_t cell : *reading.board) {
      if (cell > 1) Fail("a cell neither lit nor unlit", box, text, "");
    }
    const std::string code = cubeflip::EncodeBoardCode(box, *reading.board);
    if (Canonical(text) != code) Fail("accepted, but not a spelling of", box, text, code);
  } else if (!IsOneOfTheLines(reading.message)) {
    Fail("turned down with an unknown line", box, text, reading.message);
  }

  // The input's bits as a board of the box, written and read back.
  std::vector<std::uint8_t> board(cells);
  for (std::size_t n = 0; n < cells && n / 8 < text.size(); ++n) {
    board[n] = (static_cast<unsigned char>(text[n / 8]) >> (n % 8)) & 1u;
  }
  const std::string code = cubeflip::EncodeBoardCode(box, board);
  const cubeflip::BoardCodeReading back = cubeflip::DecodeBoardCode(code, box);
  if (!back.board || *back.board != board) Fail("written, not read back", box, code, back.message);
  return 0;
}
