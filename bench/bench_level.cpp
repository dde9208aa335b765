// Times dealing levels, with the box's solver built beforehand as the game has it by then:
// `bench_level [--ladder] [XxYxZ ...] [--levels a..b]` (levels 1, 10 and 30 unless given). Each
// `level` line gives the deal's presses (its par), the par ShortestKnownSolution finds for the
// dealt board (the deal's presses, not exact, on boxes beyond the solver), the best of three
// deals in milliseconds, and the level's board code. `--ladder` (alone: only that), and a run with
// no arguments, first climb the ladder step by step (`ladder` lines, MeasureLadder).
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

// Up the ladder as N climbs it: each step's deal timed as the game meets it (the first level of a
// box builds that box's solver within the deal), then the par the solver finds for the dealt board.
// The last line names the slowest step.
void MeasureLadder() {
  double slowest = 0.0;
  std::size_t slowestStep = 0;
  const std::vector<cubeflip::LadderStep> steps = cubeflip::LadderSteps();
  for (std::size_t at = 0; at < steps.size(); ++at) {
    const cubeflip::LadderPlace& place = steps[at].place;
    const auto start = std::chrono::steady_clock::now();
    const cubeflip::LevelDeal deal = cubeflip::DealLevel(place.box, place.level);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Par par = ParOf(place.box, deal);
    // Where the solver cannot tell, the game's par is the shorter of its answer and the deal.
    if (!par.exact) par.presses = std::min(par.presses, deal.presses);
    std::printf("ladder step=%zu box=%dx%dx%d level=%lld presses=%lld par=%lld exact=%d ms=%.1f\n",
                at + 1, place.box.x, place.box.y, place.box.z,
                static_cast<long long>(place.level), static_cast<long long>(deal.presses),
                static_cast<long long>(par.presses), par.exact ? 1 : 0, ms);
    std::fflush(stdout);
    if (ms > slowest) {
      slowest = ms;
      slowestStep = at + 1;
    }
  }
  std::printf("ladder slowest step=%zu ms=%.1f\n", slowestStep, slowest);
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
