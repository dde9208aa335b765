// Times the par of the all-lit board, its shortest known solution, with the size's solver built
// beforehand: `bench_par [XxYxZ ...]`.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/grid.h"
#include "puzzle/solver.h"
#include "sizearguments.h"

namespace {

using cubeflip::GridSize;

void Measure(GridSize size) {
  const cubeflip::LightsOutSolver solver(size);
  cubeflip::PuzzleGrid grid;
  grid.SetGridSize(size, {1, std::uint64_t{1} << 40});
  grid.SetAllCells(true);
  // The clock starts once solver and board are ready, so the time covers the search alone, from a
  // single run.
  const auto start = std::chrono::steady_clock::now();
  const std::optional<cubeflip::ShortestSolution> par = solver.ShortestKnownSolution(grid);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  // An empty result means no presses clear the board, so it must be tested before `par` is read.
  if (!par) {
    std::printf("par %dx%dx%d d=%d all-lit board cannot be cleared ms=%.1f\n", size.x, size.y,
                size.z, solver.KernelDimension(), took.count());
  } else {
    // exact=0 marks a move count the solver could not prove shortest.
    std::printf("par %dx%dx%d d=%d exact=%d moves=%zu ms=%.1f\n", size.x, size.y, size.z,
                solver.KernelDimension(), par->exact ? 1 : 0, par->presses.size(), took.count());
  }
  // Flushed per size, so finished lines show even through a pipe while a larger box runs.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // A malformed size ends the run with code 2, after earlier sizes have printed.
  return benchsupport::ForEachSizeArgument(argc, argv, {"5x5x5", "6x6x6", "8x8x8", "9x9x9"},
                                           Measure);
}
