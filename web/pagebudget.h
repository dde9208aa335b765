// The game's memory budget in a page, whose memory may grow to 2 GiB (the game takes a quarter of it).
#pragma once

#include <cstdint>

#include "core/gamebudget.h"

namespace cubeflip {

inline StorageBudget PageStorageBudget() {
  return GameStorageBudget(std::uint64_t{2} << 30);
}

}  // namespace cubeflip
