// The memory at hand, read from the kernel.
#include "desktop/machinememory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace cubeflip {
namespace {

// The value of a line "<key> <number> kB", in bytes; none when the line is missing or unreadable.
std::optional<std::uint64_t> FieldBytes(std::string_view meminfo, std::string_view key) {
  while (!meminfo.empty()) {
    const std::size_t end = meminfo.find('\n');
    std::string_view line = meminfo.substr(0, end);
    // A last line without a newline takes all that is left, which ends the loop.
    meminfo.remove_prefix(end == std::string_view::npos ? meminfo.size() : end + 1);
    // The colon must follow the key at once, so a longer name that merely begins with the key is
    // passed over.
    if (!line.starts_with(key) || line.substr(key.size(), 1) != ":") continue;
    line.remove_prefix(key.size() + 1);
    // With nothing but spaces left, the search gives npos; the minimum empties the line instead,
    // and the number then fails to parse.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    std::uint64_t kilobytes = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    if (error != std::errc{} || std::string_view(rest, line.data() + line.size()) != " kB") {
      return std::nullopt;
    }
    return kilobytes * 1024;
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t AvailableBytesFromMeminfo(std::string_view meminfo) {
  if (const auto available = FieldBytes(meminfo, "MemAvailable")) return *available;
  const auto free = FieldBytes(meminfo, "MemFree");
  const auto cached = FieldBytes(meminfo, "Cached");
  // Both are needed: one figure alone counts as unreadable.
  if (free && cached) return *free + *cached;
  return kUnknownAvailableBytes;
}

// A file that cannot be opened leaves the text empty, which gives kUnknownAvailableBytes.
std::uint64_t MachineAvailableBytes() {
  std::ifstream file("/proc/meminfo");
  std::ostringstream text;
  text << file.rdbuf();
  return AvailableBytesFromMeminfo(text.str());
}

}  // namespace cubeflip
