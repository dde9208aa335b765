// A second, deliberately plain reading of the size-text grammar, for the fuzzer to compare with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reference {

struct Conversion {
  std::optional<long long> value;
  std::string message;
};

Conversion ConvertSizeText(std::string_view text);

}  // namespace reference
