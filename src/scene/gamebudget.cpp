// The game's memory budget, from what a cell costs.
#include "scene/gamebudget.h"

#include "scene/cubelattice.h"

namespace cubeflip {

StorageBudget GameStorageBudget(std::uint64_t availableBytes) {
  constexpr std::uint64_t kBytesPerCell = 2 + TGLCubeLattice::kBytesPerCube;
  return {kBytesPerCell, availableBytes / 4};
}

}  // namespace cubeflip
