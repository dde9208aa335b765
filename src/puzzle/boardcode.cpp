// Writing a board as a code and reading it back (the format is described in boardcode.h).
#include "puzzle/boardcode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace cubeflip {
namespace {

constexpr std::string_view kAlphabet = "0123456789abcdefghjkmnpqrstvwxyz";
constexpr std::int64_t kBitsPerChar = 5;
constexpr std::size_t kCheckChars = 4;
constexpr int kCheckBits = 20;
constexpr std::uint32_t kCheckMask = (std::uint32_t{1} << kCheckBits) - 1;
constexpr std::uint32_t kCheckPolynomial = 0x9;  // x^3 + 1; the x^20 term is the bit shifted out
// Sizes of up to nine digits fit 32 bits; a longer one is no size of a box.
constexpr std::size_t kMostSizeDigits = 9;

// The value of each character as read in the cells and the check, or -1.
constexpr std::array<std::int8_t, 256> kSymbolValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t v = 0; v < kAlphabet.size(); ++v) {
    const char c = kAlphabet[v];
    values[static_cast<unsigned char>(c)] = static_cast<std::int8_t>(v);
    if (c >= 'a' && c <= 'z') values[static_cast<unsigned char>(c - 'a' + 'A')] = values[c];
  }
  for (const char zero : {'o', 'O'}) values[static_cast<unsigned char>(zero)] = 0;
  for (const char one : {'i', 'I', 'l', 'L'}) values[static_cast<unsigned char>(one)] = 1;
  return values;
}();

int SymbolValue(char c) {
  return kSymbolValues[static_cast<unsigned char>(c)];
}

// What eight more bits do to the CRC, by the value of its top eight bits XORed with theirs: the
// register shifted left a bit at a time, the polynomial XORed in whenever a one is shifted out.
constexpr std::array<std::uint32_t, 256> kCheckSteps = [] {
  std::array<std::uint32_t, 256> steps{};
  for (std::uint32_t top = 0; top < 256; ++top) {
    std::uint32_t check = top << (kCheckBits - 8);
    for (int bit = 0; bit < 8; ++bit) {
      const bool out = (check >> (kCheckBits - 1)) & 1u;
      check = (check << 1) & kCheckMask;
      if (out) check ^= kCheckPolynomial;
    }
    steps[top] = check;
  }
  return steps;
}();

// One byte more of the CRC, highest bit first.
std::uint32_t CheckStep(std::uint32_t check, char c) {
  const auto byte = static_cast<unsigned char>(c);
  return ((check << 8) & kCheckMask) ^ kCheckSteps[((check >> (kCheckBits - 8)) ^ byte) & 0xFFu];
}

// The same CRC kept in the top 20 bits of 32 (times x^12), so that four bytes go in at once: the
// step for byte k of four is the one-byte step followed by 3 - k zero bytes. A 100 x 100 x 100
// board's code has 200,000 characters, and Ctrl+C writes it while the game waits.
using WordSteps = std::array<std::array<std::uint32_t, 256>, 4>;
constexpr WordSteps kWordSteps = [] {
  constexpr int kAlign = 32 - kCheckBits;
  WordSteps steps{};
  for (std::size_t top = 0; top < 256; ++top) steps[0][top] = kCheckSteps[top] << kAlign;
  for (std::size_t k = 1; k < steps.size(); ++k)
    for (std::size_t top = 0; top < 256; ++top) {
      const std::uint32_t before = steps[k - 1][top];
      steps[k][top] = (before << 8) ^ steps[0][before >> 24];
    }
  return steps;
}();

std::uint32_t CheckOf(std::string_view canonical) {
  constexpr int kAlign = 32 - kCheckBits;
  std::uint32_t aligned = 0;
  std::size_t at = 0;
  for (; at + 4 <= canonical.size(); at += 4) {
    const auto byte = [&](std::size_t n) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(canonical[at + n]));
    };
    const std::uint32_t in = aligned ^ (byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
    aligned = kWordSteps[3][in >> 24] ^ kWordSteps[2][(in >> 16) & 0xFFu] ^
              kWordSteps[1][(in >> 8) & 0xFFu] ^ kWordSteps[0][in & 0xFFu];
  }
  std::uint32_t check = aligned >> kAlign;
  for (; at < canonical.size(); ++at) check = CheckStep(check, canonical[at]);
  return check;
}

// Forty cells make eight characters. Eight cells at a time are read as one little-endian word,
// each byte made 0 or 1, and one multiplication moves byte i to bit 63 - i: every other product
// lands a multiple of nine bits away from there, so nothing carries into the top byte.
constexpr std::size_t kCellsPerBlock = 40;
constexpr std::size_t kCharsPerBlock = 8;

std::uint64_t EightCellsByte(const std::uint8_t* cells) {
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kGather = 0x8040201008040201ULL;
  std::uint64_t word = 0;
  std::memcpy(&word, cells, sizeof word);
  const std::uint64_t lit = ((((word & kLowBits) + kLowBits) | word) >> 7) & 0x0101010101010101ULL;
  return (lit * kGather) >> 56;
}

void WriteBlock(const std::uint8_t* cells, char* out, std::size_t chars) {
  std::uint64_t bits = 0;  // the forty cells, the first the highest of 40 bits
  for (std::size_t byte = 0; byte < kCellsPerBlock / 8; ++byte) {
    bits = bits << 8 | EightCellsByte(cells + 8 * byte);
  }
  for (std::size_t c = 0; c < chars; ++c) {
    const std::size_t shift = kCellsPerBlock - static_cast<std::size_t>(kBitsPerChar) * (c + 1);
    out[c] = kAlphabet[(bits >> shift) & 31u];
  }
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The cells of a box whose sizes were read from a code, unless their product overflows.
std::optional<std::int64_t> CellsIn(GridSize box) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t cells = 1;
  for (const std::int64_t size : {box.x, box.y, box.z}) {
    if (size != 0 && cells > kMost / size) return std::nullopt;
    cells *= size;
  }
  return cells;
}

std::int64_t CellChars(std::int64_t cells) {
  return (cells + kBitsPerChar - 1) / kBitsPerChar;
}

std::string SizesText(GridSize box) {
  return std::to_string(box.x) + 'x' + std::to_string(box.y) + 'x' + std::to_string(box.z);
}

std::size_t DigitsOf(std::int32_t size) {
  std::size_t digits = 1;
  for (; size >= 10; size /= 10) ++digits;
  return digits;
}

// The length of a code of `box`, sizes and colons included; none when its cells overflow.
std::optional<std::size_t> CodeLength(GridSize box) {
  const std::optional<std::int64_t> cells = CellsIn(box);
  if (!cells) return std::nullopt;
  const std::size_t sizes = DigitsOf(box.x) + 1 + DigitsOf(box.y) + 1 + DigitsOf(box.z);
  return sizes + 1 + static_cast<std::size_t>(CellChars(*cells)) + 1 + kCheckChars;
}

// Reads one size at `at`: decimal digits, no leading zero, at most kMostSizeDigits of them.
bool ReadSize(std::string_view text, std::size_t& at, std::int32_t& size) {
  const std::size_t start = at;
  std::int32_t value = 0;
  while (at < text.size() && at - start < kMostSizeDigits && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  const std::size_t digits = at - start;
  if (digits == 0 || (digits > 1 && text[start] == '0')) return false;
  if (at < text.size() && text[at] >= '0' && text[at] <= '9') return false;  // too many digits
  size = value;
  return true;
}

bool ReadSeparator(std::string_view text, std::size_t& at, bool colon) {
  if (at >= text.size()) return false;
  const char c = text[at];
  if (colon ? c != ':' : (c != 'x' && c != 'X')) return false;
  ++at;
  return true;
}

// Reads "<X>x<Y>x<Z>:", leaving `at` just past the colon.
std::optional<GridSize> ReadSizes(std::string_view text, std::size_t& at) {
  GridSize box;
  if (ReadSize(text, at, box.x) && ReadSeparator(text, at, false) && ReadSize(text, at, box.y) &&
      ReadSeparator(text, at, false) && ReadSize(text, at, box.z) &&
      ReadSeparator(text, at, true)) {
    return box;
  }
  return std::nullopt;
}

BoardCodeReading Refused(std::string message) {
  return {std::nullopt, std::move(message)};
}

}  // namespace

std::string EncodeBoardCode(GridSize box, const std::vector<std::uint8_t>& board) {
  std::string code = SizesText(box) + ':';
  const std::size_t sizesLength = code.size();
  const std::size_t cells = board.size();
  const auto cellChars = static_cast<std::size_t>(CellChars(static_cast<std::int64_t>(cells)));
  code.reserve(sizesLength + cellChars + 1 + kCheckChars);  // written once, never moved
  code.resize(sizesLength + cellChars);
  char* out = code.data() + sizesLength;
  // Whole blocks straight from the board; the last, padded with unlit cells, from a copy.
  std::size_t done = 0;
  for (; done + kCellsPerBlock <= cells; done += kCellsPerBlock, out += kCharsPerBlock) {
    WriteBlock(board.data() + done, out, kCharsPerBlock);
  }
  if (done < cells) {
    std::array<std::uint8_t, kCellsPerBlock> last{};
    std::copy(board.begin() + static_cast<std::ptrdiff_t>(done), board.end(), last.begin());
    WriteBlock(last.data(), out, static_cast<std::size_t>(code.data() + code.size() - out));
  }
  const std::uint32_t check = CheckOf(code);
  code += ':';
  for (std::size_t c = kCheckChars; c-- > 0;) {
    code += kAlphabet[(check >> (c * kBitsPerChar)) & 31u];
  }
  return code;
}

std::string ForeignBoxMessage(GridSize codeBox) {
  const std::string times = " \u00D7 ";
  return "This code is for a " + std::to_string(codeBox.x) + times + std::to_string(codeBox.y) +
         times + std::to_string(codeBox.z) + " box";
}

BoardCodeReading DecodeBoardCode(std::string_view text, GridSize box) {
  text = Trimmed(text);
  std::size_t at = 0;
  const std::optional<GridSize> codeBox = ReadSizes(text, at);
  if (!codeBox) return Refused(kNotABoardCode);
  const std::optional<std::size_t> length = CodeLength(*codeBox);
  if (!length || text.size() < *length) return Refused(kCutShortBoardCode);
  if (text.size() > *length) return Refused(kDamagedBoardCode);
  // Longer than a code of this box: what it claims is all that is read of it.
  if (*codeBox != box && *length > CodeLength(box)) return Refused(ForeignBoxMessage(*codeBox));

  const std::int64_t cells = *CellsIn(*codeBox);
  const auto cellChars = static_cast<std::size_t>(CellChars(cells));
  const std::string_view cellText = text.substr(at, cellChars);
  const std::string_view checkText = text.substr(at + cellChars + 1);
  if (text[at + cellChars] != ':') return Refused(kDamagedBoardCode);

  // The sizes were read strictly, so their canonical form differs at most in the case of x.
  std::uint32_t check = 0;
  for (const char c : text.substr(0, at)) check = CheckStep(check, c == 'X' ? 'x' : c);
  for (const char c : cellText) {
    const int value = SymbolValue(c);
    if (value < 0) return Refused(kDamagedBoardCode);
    check = CheckStep(check, kAlphabet[static_cast<std::size_t>(value)]);
  }
  std::uint32_t written = 0;
  for (const char c : checkText) {
    const int value = SymbolValue(c);
    if (value < 0) return Refused(kDamagedBoardCode);
    written = (written << kBitsPerChar) | static_cast<std::uint32_t>(value);
  }
  const std::int64_t paddingBits = static_cast<std::int64_t>(cellChars) * kBitsPerChar - cells;
  const bool paddingClear =
      cellChars == 0 || (SymbolValue(cellText.back()) & ((1 << paddingBits) - 1)) == 0;
  if (written != check || !paddingClear) return Refused(kDamagedBoardCode);
  if (*codeBox != box) return Refused(ForeignBoxMessage(*codeBox));

  std::vector<std::uint8_t> board(static_cast<std::size_t>(cells));
  for (std::int64_t n = 0; n < cells; ++n) {
    const int value = SymbolValue(cellText[static_cast<std::size_t>(n / kBitsPerChar)]);
    board[static_cast<std::size_t>(n)] =
        static_cast<std::uint8_t>((value >> (kBitsPerChar - 1 - n % kBitsPerChar)) & 1);
  }
  return {std::move(board), {}};
}

std::optional<GridSize> NamedBox(std::string_view text) {
  std::size_t at = 0;
  return ReadSizes(Trimmed(text), at);
}

std::optional<GridSize> ForeignCodeBox(std::string_view text, GridSize box) {
  std::size_t at = 0;
  const std::optional<GridSize> codeBox = ReadSizes(Trimmed(text), at);
  if (!codeBox || *codeBox == box || !CellsIn(*codeBox)) return std::nullopt;
  if (!DecodeBoardCode(text, *codeBox).board) return std::nullopt;
  return codeBox;
}

std::string EncodeLevelCode(GridSize box, std::int64_t level) {
  std::string code = SizesText(box) + '/' + std::to_string(level);
  const std::uint32_t check = CheckOf(code);
  code += ':';
  for (std::size_t c = kCheckChars; c-- > 0;) {
    code += kAlphabet[(check >> (c * kBitsPerChar)) & 31u];
  }
  return code;
}

std::optional<LevelCodeReading> DecodeLevelCode(std::string_view text) {
  text = Trimmed(text);
  std::size_t at = 0;
  GridSize box;
  if (!(ReadSize(text, at, box.x) && ReadSeparator(text, at, false) && ReadSize(text, at, box.y) &&
        ReadSeparator(text, at, false) && ReadSize(text, at, box.z))) {
    return std::nullopt;
  }
  if (at >= text.size() || text[at] != '/') return std::nullopt;
  ++at;
  const LevelCodeReading damaged{box, 0, kDamagedBoardCode};
  std::int32_t level = 0;
  if (!ReadSize(text, at, level) || !ReadSeparator(text, at, true)) return damaged;
  if (text.size() - at != kCheckChars) return damaged;
  std::uint32_t written = 0;
  for (const char c : text.substr(at)) {
    const int value = SymbolValue(c);
    if (value < 0) return damaged;
    written = (written << kBitsPerChar) | static_cast<std::uint32_t>(value);
  }
  // The check is of the canonical text, as EncodeLevelCode writes it.
  const std::string canonical = SizesText(box) + '/' + std::to_string(level);
  if (written != CheckOf(canonical)) return damaged;
  return LevelCodeReading{box, level, {}};
}

std::size_t LongestBoardCodeText(GridSize box) {
  constexpr std::size_t kRoomBeyondTheCode = 1000;
  return CodeLength(box).value_or(0) + kRoomBeyondTheCode;
}

}  // namespace cubeflip
