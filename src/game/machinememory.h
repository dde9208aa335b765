// How much memory a game may take on this machine.
#pragma once

#include <cstdint>

#include "puzzle/gridsize.h"

namespace cubeflip {

// Half of what the kernel reports as available: the rest is left to the GL driver, Qt and the
// desktop, so that a large game is refused up front rather than killed by the kernel later.
StorageBudget MachineStorageBudget(std::uint64_t bytesPerCell);

}  // namespace cubeflip
