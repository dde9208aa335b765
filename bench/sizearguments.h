// Box sizes named on a benchmark's command line ("5x5x5 2x3x9"), or its defaults when none are.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "puzzle/gridsize.h"

namespace benchsupport {

// Runs `measure` for each size; returns the program's exit code (2 for a text that is no size).
template <typename Measure>
int ForEachSizeArgument(int argc, char** argv, std::vector<std::string> defaults, Measure measure) {
  std::vector<std::string> sizes(argv + 1, argv + argc);
  if (sizes.empty()) sizes = std::move(defaults);
  for (const std::string& text : sizes) {
    cubeflip::GridSize size;
    char x = 0;
    char y = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c%d", &size.x, &x, &size.y, &y, &size.z) != 5 ||
        x != 'x' || y != 'x' || size.x < 0 || size.y < 0 || size.z < 0) {
      std::fprintf(stderr, "not a size: %s (expected e.g. 5x5x5)\n", text.c_str());
      return 2;
    }
    measure(size);
  }
  return 0;
}

}  // namespace benchsupport
