// A second, deliberately plain reading of the size-text grammar, for the fuzzer to compare with.
// It cuts the text into blanks, sign, prefix and digits, and decides whether the number fits by
// comparing digit strings with the limits' digit strings, never by arithmetic that could overflow.
#include "reference_sizetext.h"

#include <algorithm>
#include <cctype>

namespace reference {
namespace {

bool ConsumePrefix(std::string_view& rest, std::string_view prefix) {
  if (rest.substr(0, prefix.size()) != prefix) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

}  // namespace

Conversion ConvertSizeText(std::string_view text) {
  const Conversion rejected{std::nullopt,
                            "'" + std::string(text) + "' is not a valid integer value"};
  std::string_view rest = text;
  while (ConsumePrefix(rest, " ")) {
  }
  const bool negative = ConsumePrefix(rest, "-");
  if (!negative) ConsumePrefix(rest, "+");

  bool hexadecimal = false;
  for (const std::string_view prefix : {"$", "x", "X", "0x"}) {
    if (ConsumePrefix(rest, prefix)) {
      hexadecimal = true;
      break;
    }
  }
  const std::string_view digitSet = hexadecimal ? "0123456789abcdefABCDEF" : "0123456789";
  if (rest.empty() || rest.find_first_not_of(digitSet) != std::string_view::npos) return rejected;

  std::string digits(rest.substr(std::min(rest.find_first_not_of('0'), rest.size())));
  for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string limit =
      hexadecimal ? (negative ? "80000000" : "7FFFFFFF") : (negative ? "2147483648" : "2147483647");
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
    return rejected;
  }

  __int128 magnitude = 0;
  for (const char c : digits) {
    magnitude = magnitude * (hexadecimal ? 16 : 10) +
                static_cast<int>(std::string_view("0123456789ABCDEF").find(c));
  }
  return {static_cast<long long>(negative ? -magnitude : magnitude), {}};
}

}  // namespace reference
