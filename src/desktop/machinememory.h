// How much memory this machine has at hand for a game.
#pragma once

#include <cstdint>

namespace cubeflip {

// What the kernel reports as available (MemAvailable), or 0 when it cannot be read.
std::uint64_t MachineAvailableBytes();

}  // namespace cubeflip
