// Dealing a level: distinct presses drawn from the level's own generator, drawn again until no
// fewer presses make the same board.
#include "puzzle/level.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "puzzle/boxladder.h"
#include "puzzle/grid.h"
#include "puzzle/solver.h"
#include "puzzle/solvercache.h"

namespace cubeflip {
namespace {

constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15u;
constexpr std::uint64_t kLevelSalt = 0x43756265666C6970u;  // "Cubeflip" in ASCII

std::vector<CellIndex> CellsAt(GridSize box, const std::vector<std::int64_t>& offsets) {
  std::vector<CellIndex> cells;
  cells.reserve(offsets.size());
  for (const std::int64_t offset : offsets) cells.push_back(box.CellAtOffset(offset));
  return cells;
}

// Each press is its own inverse: pressing the same cells again clears the board for the next
// draw without a pass over the whole box.
void PressAll(PuzzleGrid& grid, const std::vector<CellIndex>& cells) {
  for (const CellIndex& cell : cells) grid.ToggleCell(cell);
}

}  // namespace

LevelRandom LevelRandom::ForLevel(GridSize box, std::int64_t level) {
  std::uint64_t seed = kLevelSalt;
  for (const std::int64_t part :
       {std::int64_t{box.x}, std::int64_t{box.y}, std::int64_t{box.z}, level}) {
    seed = Mix(seed ^ static_cast<std::uint64_t>(part));
  }
  return LevelRandom(seed);
}

std::uint64_t LevelRandom::Next() {
  state_ += kGoldenGamma;
  return Mix(state_);
}

std::uint64_t LevelRandom::Below(std::uint64_t n) {
  const std::uint64_t unfair = (0 - n) % n;  // 2^64 mod n
  for (;;) {
    const std::uint64_t draw = Next();
    if (draw >= unfair) return draw % n;
  }
}

std::uint64_t LevelRandom::Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::vector<std::int64_t> DrawDistinctOffsets(LevelRandom& random, std::int64_t cells,
                                              std::int64_t count) {
  std::set<std::int64_t> chosen;
  for (std::int64_t top = cells - count; top < cells; ++top) {
    const auto pick = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(top) + 1));
    if (!chosen.insert(pick).second) chosen.insert(top);
  }
  return {chosen.begin(), chosen.end()};
}

std::int64_t LevelPresses(GridSize box, std::int64_t level) {
  const std::int64_t cells = box.CellCount();
  if (cells == 0) return 0;
  if (const std::optional<std::int64_t> onLadder = LadderPresses(box, level)) return *onLadder;
  const std::int64_t cap = std::max<std::int64_t>(1, cells / 2);
  return level >= cap - 2 ? cap : level + 2;
}

LevelDeal DealLevel(GridSize box, std::int64_t level, const CancelToken& cancel) {
  if (level < 1) throw std::invalid_argument("levels start at 1");
  PuzzleGrid grid;
  grid.SetGridSize(box, {1, std::numeric_limits<std::uint64_t>::max()});
  const std::shared_ptr<const LightsOutSolver> solver = SolverFor(box, cancel);  // none beyond Covers
  LevelRandom random = LevelRandom::ForLevel(box, level);

  std::int64_t presses = LevelPresses(box, level);
  std::vector<CellIndex> cells;
  for (int draw = 1;; ++draw) {
    cancel.ThrowIfCancelled();
    PressAll(grid, cells);
    cells = CellsAt(box, DrawDistinctOffsets(random, box.CellCount(), presses));
    PressAll(grid, cells);
    const std::optional<bool> shortest = solver ? solver->PressesAreShortest(cells) : std::nullopt;
    if (!shortest || *shortest) return {grid.Board(), presses, shortest.has_value(), cells};
    // Far above what the box allows, beaten draws are told fast, and a few rounds of an eighth
    // fewer come down to it.
    if (draw % kDrawsPerCount == 0) presses -= std::max<std::int64_t>(1, presses / 8);
  }
}

}  // namespace cubeflip
