// The game's memory budget, from what a cell costs.
#include "core/gamebudget.h"

namespace cubeflip {

StorageBudget GameStorageBudget(std::uint64_t availableBytes) {
  constexpr std::uint64_t kBytesPerCell = 2 + kBytesPerDrawnCube;
  return {kBytesPerCell, availableBytes / 4};
}

}  // namespace cubeflip
