// How much memory this machine has at hand for a game.
#pragma once

#include <cstdint>
#include <string_view>

namespace cubeflip {

// Taken as at hand when the kernel's figures cannot be read: enough for every box up to a few
// million lamps, and little enough that a huge box is still refused before it is built.
inline constexpr std::uint64_t kUnknownAvailableBytes = std::uint64_t{1} << 30;

// What the text of /proc/meminfo says is at hand: MemAvailable; on a kernel too old to give it,
// MemFree with Cached (the page cache can be given back); with neither, kUnknownAvailableBytes.
std::uint64_t AvailableBytesFromMeminfo(std::string_view meminfo);
// The same, read from this machine's kernel.
std::uint64_t MachineAvailableBytes();

}  // namespace cubeflip
