// The memory at hand, read from the kernel.
#include "desktop/machinememory.h"

#include <fstream>
#include <string>

namespace cubeflip {

std::uint64_t MachineAvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  return 0;
}

}  // namespace cubeflip
