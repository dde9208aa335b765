// Converting the text of a grid-size field into a number, or into the message the player sees.
#include "sizetext/sizetext.h"

namespace cubeflip {
namespace {

// The digit's value in `base` (10 or 16), or -1 when it is not one of its digits.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string NotAnIntegerMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value";
  return message;
}

SizeTextValue ConvertSizeText(std::string_view text) {
  const SizeTextValue invalid{std::nullopt, NotAnIntegerMessage(text)};
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;

  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }

  int base = 10;
  const std::string_view rest = text.substr(at);
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    base = 16;
    at += 1;
  } else if (rest.starts_with("0x")) {
    base = 16;
    at += 2;
  }
  if (at == text.size()) return invalid;

  // The magnitude is checked after every digit, so it never grows past 16 * 2^31 in 64 bits.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at], base);
    if (digit < 0) return invalid;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return invalid;
  }
  return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), {}};
}

SizeTextsValue ConvertSizeTexts(std::string_view x, std::string_view y, std::string_view z) {
  const SizeTextValue sizeZ = ConvertSizeText(z);
  if (!sizeZ.value) return {std::nullopt, sizeZ.message};
  const SizeTextValue sizeY = ConvertSizeText(y);
  if (!sizeY.value) return {std::nullopt, sizeY.message};
  const SizeTextValue sizeX = ConvertSizeText(x);
  if (!sizeX.value) return {std::nullopt, sizeX.message};
  return {GridSize{*sizeX.value, *sizeY.value, *sizeZ.value}, {}};
}

}  // namespace cubeflip
