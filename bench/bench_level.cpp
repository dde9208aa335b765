// Times dealing levels, with the box's solver built beforehand as the game has it by then:
// `bench_level [--ladder] [XxYxZ ...] [--levels a..b]` (levels 1, 10 and 30 unless given). Each
// `level` line gives the deal's presses (its par), the par ShortestKnownSolution finds for the
// dealt board (the deal's presses, not exact, on boxes beyond the solver), the best of three
// deals in milliseconds, and the level's board code. `--ladder` (alone: only that), and a run with
// no arguments, first climb the ladder of boxes (`ladder` lines, MeasureLadder).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/boardcode.h"
#include "puzzle/boxladder.h"
#include "puzzle/grid.h"
#include "puzzle/level.h"
#include "puzzle/solvercache.h"
#include "sizearguments.h"

namespace {

using cubeflip::GridSize;

struct Par {
  std::int64_t presses = 0;
  bool exact = false;
};

Par ParOf(GridSize size, const cubeflip::LevelDeal& deal) {
  const std::shared_ptr<const cubeflip::LightsOutSolver> solver = cubeflip::SolverFor(size);
  if (!solver) return {deal.presses, false};
  cubeflip::PuzzleGrid grid;
  grid.SetGridSize(size, {1, std::uint64_t{1} << 40});
  grid.SetBoard(deal.board);
  const std::optional<cubeflip::ShortestSolution> shortest = solver->ShortestKnownSolution(grid);
  return {static_cast<std::int64_t>(shortest->presses.size()), shortest->exact};
}

void Measure(GridSize size, const std::vector<std::int64_t>& levels) {
  cubeflip::SolverFor(size);
  for (const std::int64_t level : levels) {
    cubeflip::LevelDeal deal;
    double best = 0;
    for (int round = 0; round < 3; ++round) {
      const auto start = std::chrono::steady_clock::now();
      deal = cubeflip::DealLevel(size, level);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      best = round == 0 ? took.count() : std::min(best, took.count());
    }
    const Par par = ParOf(size, deal);
    std::printf("level %dx%dx%d L=%lld presses=%lld par=%lld exact=%d ms=%.1f code=%s\n", size.x,
                size.y, size.z, static_cast<long long>(level), static_cast<long long>(deal.presses),
                static_cast<long long>(par.presses), par.exact ? 1 : 0, best,
                cubeflip::EncodeBoardCode(size, deal.board).c_str());
    std::fflush(stdout);
  }
}

// Up the ladder of boxes as N climbs it: on each box its last level's deal (best of three, the
// box's solver built), then the step to the next box's level 1, once cold as the game first takes
// it (that box's solver built within the deal) and best of three warm.
void MeasureLadder() {
  const auto timed = [](cubeflip::GridSize box, std::int64_t level) {
    const auto start = std::chrono::steady_clock::now();
    cubeflip::DealLevel(box, level);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  const auto bestOfThree = [&](cubeflip::GridSize box, std::int64_t level) {
    return std::min({timed(box, level), timed(box, level), timed(box, level)});
  };
  for (const GridSize box : cubeflip::BoxLadder()) {
    const std::int64_t last = cubeflip::LevelCount(box);
    const cubeflip::LadderPlace next = cubeflip::NextLadderPlace(box, last);
    cubeflip::SolverFor(box);
    const double lastMs = bestOfThree(box, last);
    if (next.box == box) {
      std::printf("ladder %dx%dx%d last=%lld last_ms=%.1f top\n", box.x, box.y, box.z,
                  static_cast<long long>(last), lastMs);
      continue;
    }
    const double coldMs = timed(next.box, next.level);
    const double warmMs = bestOfThree(next.box, next.level);
    std::printf(
        "ladder %dx%dx%d last=%lld last_ms=%.1f next=%dx%dx%d L=%lld cold_ms=%.1f "
        "warm_ms=%.1f\n",
        box.x, box.y, box.z, static_cast<long long>(last), lastMs, next.box.x, next.box.y,
        next.box.z, static_cast<long long>(next.level), coldMs, warmMs);
    std::fflush(stdout);
  }
}

// Takes "--ladder" out of the arguments; whether it was there.
bool TakeLadder(int& argc, char** argv) {
  for (int n = 1; n < argc; ++n) {
    if (std::strcmp(argv[n], "--ladder") != 0) continue;
    std::copy(argv + n + 1, argv + argc, argv + n);
    --argc;
    return true;
  }
  return false;
}

// Takes "--levels a..b" out of the arguments; none when it is not there, empty when malformed.
std::optional<std::vector<std::int64_t>> TakeLevels(int& argc, char** argv) {
  for (int n = 1; n < argc; ++n) {
    if (std::strcmp(argv[n], "--levels") != 0) continue;
    long long first = 0;
    long long last = 0;
    char end = 0;
    std::vector<std::int64_t> levels;
    if (n + 1 < argc && std::sscanf(argv[n + 1], "%lld..%lld%c", &first, &last, &end) == 2 &&
        first >= 1 && first <= last) {
      for (long long level = first; level <= last; ++level) levels.push_back(level);
    }
    std::copy(argv + std::min(n + 2, argc), argv + argc, argv + n);
    argc -= std::min(2, argc - n);
    return levels;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // First, while no box's solver is built yet, so that each step's cold deal is one.
  const bool noArguments = argc == 1;
  const bool ladder = TakeLadder(argc, argv);
  if (ladder || noArguments) MeasureLadder();
  if (ladder && argc == 1) return 0;
  const std::vector<std::int64_t> levels =
      TakeLevels(argc, argv).value_or(std::vector<std::int64_t>{1, 10, 30});
  if (levels.empty()) {
    std::fprintf(stderr, "not a range of levels (expected e.g. --levels 1..5)\n");
    return 2;
  }
  return benchsupport::ForEachSizeArgument(argc, argv, {"3x3x3", "5x5x5", "6x6x6", "8x8x8"},
                                           [&](GridSize size) { Measure(size, levels); });
}
