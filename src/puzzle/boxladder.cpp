// Stepping through a box's levels and on along the ladder of boxes.
#include "puzzle/boxladder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "puzzle/level.h"

namespace cubeflip {
namespace {

// The boxes chosen for the climb keep every press counting far past their presses here (3 x 4 x 4,
// 4 x 4 x 5, 5 x 5 x 5 and 6 x 6 x 6 do not: random sets of 17, 25, 36 and 70 presses there are
// often beaten), and the runs were chosen from the pars `bench_level --ladder` measures.
struct Rung {
  GridSize box;
  std::int64_t levels;
  std::int64_t firstPresses;
};
constexpr Rung kRungs[] = {{{3, 3, 3}, 11, 3},  {{3, 3, 4}, 8, 11},  {{4, 4, 4}, 10, 16},
                           {{4, 5, 5}, 10, 23}, {{5, 5, 6}, 10, 30}, {{5, 6, 6}, 10, 37},
                           {{6, 6, 7}, 10, 44}, {{6, 7, 7}, 10, 51}, {{7, 7, 7}, 10, 58},
                           {{7, 7, 8}, 10, 65}, {{7, 8, 8}, 10, 72}, {{8, 8, 8}, 10, 79}};

constexpr auto kLadder = [] {
  std::array<GridSize, std::size(kRungs)> boxes{};
  for (std::size_t at = 0; at < boxes.size(); ++at) boxes[at] = kRungs[at].box;
  return boxes;
}();

const Rung* RungOf(GridSize box) {
  const auto found = std::find_if(std::begin(kRungs), std::end(kRungs),
                                  [&](const Rung& rung) { return rung.box == box; });
  return found == std::end(kRungs) ? nullptr : found;
}

}  // namespace

std::optional<std::int64_t> LadderPresses(GridSize box, std::int64_t level) {
  const Rung* rung = RungOf(box);
  if (!rung) return std::nullopt;
  return rung->firstPresses + std::clamp<std::int64_t>(level, 1, rung->levels) - 1;
}

std::vector<LadderStep> LadderSteps() {
  std::vector<LadderStep> steps;
  for (const Rung& rung : kRungs) {
    for (std::int64_t level = 1; level <= rung.levels; ++level) {
      steps.push_back({{rung.box, level}, rung.firstPresses + level - 1});
    }
  }
  return steps;
}

std::optional<std::size_t> LadderStepIndex(LadderPlace place) {
  std::size_t before = 0;
  for (const Rung& rung : kRungs) {
    if (rung.box == place.box) {
      if (place.level < 1 || place.level > rung.levels) return std::nullopt;
      return before + static_cast<std::size_t>(place.level - 1);
    }
    before += static_cast<std::size_t>(rung.levels);
  }
  return std::nullopt;
}

std::int64_t LevelCount(GridSize box) {
  if (box.CellCount() == 0) return 0;
  if (const Rung* rung = RungOf(box)) return rung->levels;
  // However high the level, the presses are the cap; level + 2 reaches it at cap - 2.
  const std::int64_t cap = LevelPresses(box, std::numeric_limits<std::int64_t>::max());
  return std::max<std::int64_t>(1, cap - 2);
}

std::span<const GridSize> BoxLadder() {
  return kLadder;
}

LadderPlace NextLadderPlace(GridSize box, std::int64_t level) {
  const std::int64_t count = LevelCount(box);
  if (count == 0) return {box, level};
  if (level < count) return {box, std::max<std::int64_t>(level, 0) + 1};
  const auto on = std::find(std::begin(kLadder), std::end(kLadder), box);
  // The ladder's cell counts grow at every step, so the first larger box is the next one up.
  const auto larger =
      on != std::end(kLadder)
          ? on + 1
          : std::find_if(std::begin(kLadder), std::end(kLadder),
                         [&](GridSize rung) { return rung.CellCount() > box.CellCount(); });
  if (larger == std::end(kLadder)) return {box, count};
  return {*larger, 1};
}

LadderPlace PreviousLadderPlace(GridSize box, std::int64_t level) {
  const std::int64_t count = LevelCount(box);
  if (count == 0) return {box, level};
  if (level < 1) return {box, 1};
  if (level > 1) return {box, std::min(level - 1, count)};
  const auto on = std::find(std::begin(kLadder), std::end(kLadder), box);
  if (on == std::end(kLadder) || on == std::begin(kLadder)) return {box, 1};
  const GridSize below = *(on - 1);
  return {below, LevelCount(below)};
}

}  // namespace cubeflip
