// Seeding the game's generator from the clock.
#include "puzzle/random.h"

#include <chrono>

namespace cubeflip {

std::uint32_t FreshSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks);
}

}  // namespace cubeflip
