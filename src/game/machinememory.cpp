// The memory budget of a game, read from the kernel.
#include "game/machinememory.h"

#include <fstream>
#include <string>

namespace cubeflip {
namespace {

std::uint64_t MemAvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  return 0;
}

}  // namespace

StorageBudget MachineStorageBudget(std::uint64_t bytesPerCell) {
  return {bytesPerCell, MemAvailableBytes() / 2};
}

}  // namespace cubeflip
