// Times building the solver for a size, split into chasing the face system and eliminating it, and
// solving one board of it: `bench_solver [XxYxZ ...]`.
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bestof.h"
#include "puzzle/gf2system.h"
#include "puzzle/grid.h"
#include "puzzle/lightchase.h"
#include "puzzle/solver.h"
#include "sizearguments.h"

namespace {

using benchsupport::BestMilliseconds;
using cubeflip::CellIndex;
using cubeflip::GridSize;

void Measure(GridSize size) {
  const cubeflip::ChaseLayout layout = cubeflip::ChaseLayout::For(size);
  cubeflip::BitMatrix faceSystem;
  const double chaseMs = BestMilliseconds([&] { faceSystem = cubeflip::FaceSystem(layout); });
  const double factorMs = BestMilliseconds([&] { cubeflip::Gf2System system(faceSystem); });

  std::optional<cubeflip::LightsOutSolver> solver;
  const double eliminateMs = BestMilliseconds([&] {
    solver.reset();
    solver.emplace(size);
  });

  // A board that can be cleared: random presses on an empty box.
  cubeflip::PuzzleGrid grid;
  grid.SetGridSize(size, {1, std::uint64_t{1} << 40});
  std::mt19937 random(size.x * 10007 + size.y * 101 + size.z);
  cubeflip::ForEachCell(size, [&](CellIndex c) {
    if (random() % 2 != 0) grid.ToggleCell(c);
  });
  const double solveMs = BestMilliseconds([&] { solver->Solve(grid); });

  std::printf("%dx%dx%d d=%d eliminate_ms=%.3f solve_ms=%.3f chase_ms=%.3f factor_ms=%.3f\n",
              size.x, size.y, size.z, solver->KernelDimension(), eliminateMs, solveMs, chaseMs,
              factorMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::ForEachSizeArgument(
      argc, argv, {"20x20x20", "32x32x32", "64x64x64", "84x84x84", "100x100x100", "100x100x20"},
      Measure);
}
