// Times the par of the all-lit board, its shortest known solution, with the size's solver built
// beforehand: `bench_par [XxYxZ ...]`.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/grid.h"
#include "puzzle/solver.h"

namespace {

using cubeflip::GridSize;

bool ParseSize(const char* text, GridSize& size) {
  char x = 0;
  char y = 0;
  return std::sscanf(text, "%d%c%d%c%d", &size.x, &x, &size.y, &y, &size.z) == 5 && x == 'x' &&
         y == 'x' && size.x >= 0 && size.y >= 0 && size.z >= 0;
}

void Measure(GridSize size) {
  const cubeflip::LightsOutSolver solver(size);
  cubeflip::PuzzleGrid grid;
  grid.SetGridSize(size, {1, std::uint64_t{1} << 40});
  grid.SetAllCells(true);
  const auto start = std::chrono::steady_clock::now();
  const std::optional<cubeflip::ShortestSolution> par = solver.ShortestKnownSolution(grid);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!par) {
    std::printf("par %dx%dx%d d=%d all-lit board cannot be cleared ms=%.1f\n", size.x, size.y,
                size.z, solver.KernelDimension(), took.count());
  } else {
    std::printf("par %dx%dx%d d=%d exact=%d moves=%zu ms=%.1f\n", size.x, size.y, size.z,
                solver.KernelDimension(), par->exact ? 1 : 0, par->presses.size(), took.count());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sizes(argv + 1, argv + argc);
  if (sizes.empty()) sizes = {"5x5x5", "6x6x6", "8x8x8", "9x9x9"};
  for (const std::string& text : sizes) {
    GridSize size;
    if (!ParseSize(text.c_str(), size)) {
      std::fprintf(stderr, "not a size: %s (expected e.g. 5x5x5)\n", text.c_str());
      return 2;
    }
    Measure(size);
  }
  return 0;
}
