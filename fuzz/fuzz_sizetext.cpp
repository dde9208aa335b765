// libFuzzer target: the size-text conversion must agree with the reference on every input, in
// value and in message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "sizetext/sizetext.h"
#include "reference_sizetext.h"

namespace {

// Prints a text so that its exact bytes can be read back from the log: a newline shows as \x0A,
// and a quote or backslash inside the text is escaped too, so neither can be taken for the closing
// quote.
void PrintEscaped(const char* label, std::string_view text) {
  std::fprintf(stderr, "%s: \"", label);
  for (const char c : text) {
    // A plain char may be signed; byte 0xFF would then reach %02X as FFFFFFFF.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fprintf(stderr, "\"\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cubeflip::SizeTextValue got = cubeflip::ConvertSizeText(text);
  const reference::Conversion expected = reference::ConvertSizeText(text);
  // Presence is compared first, so both values are read only when both exist.
  const bool sameValue = got.value.has_value() == expected.value.has_value() &&
                         (!got.value || *got.value == *expected.value);
  if (sameValue && got.message == expected.message) return 0;
  PrintEscaped("text", text);
  std::fprintf(stderr, "converted: %s %lld, reference: %s %lld\n", got.value ? "value" : "none",
               got.value ? static_cast<long long>(*got.value) : 0LL,
               expected.value ? "value" : "none", expected.value ? *expected.value : 0LL);
  PrintEscaped("converted message", got.message);
  PrintEscaped("reference message", expected.message);
  // Aborting is what makes libFuzzer record the input as a failure; returning would count it as
  // passed.
  std::abort();
}
