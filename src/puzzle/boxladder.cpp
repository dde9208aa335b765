// Stepping through a box's levels and on along the ladder of boxes.
#include "puzzle/boxladder.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "puzzle/level.h"

namespace cubeflip {
namespace {

constexpr GridSize kLadder[] = {{3, 3, 3}, {3, 3, 4}, {3, 4, 4}, {4, 4, 4}, {4, 4, 5}, {4, 5, 5},
                                {5, 5, 5}, {5, 5, 6}, {5, 6, 6}, {6, 6, 6}, {6, 6, 7}, {6, 7, 7},
                                {7, 7, 7}, {7, 7, 8}, {7, 8, 8}, {8, 8, 8}};

}  // namespace

std::int64_t LevelCount(GridSize box) {
  if (box.CellCount() == 0) return 0;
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
