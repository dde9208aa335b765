// A large box's new game, made a slice at a time.
#include "scene/gamesetup.h"

#include <algorithm>

namespace cubeflip {
namespace {

constexpr std::uint8_t kLit = 1;

// CheckGridSize before the first allocation, so a box that can never be had is refused at once.
GridSize Checked(GridSize size, const StorageBudget& budget) {
  CheckGridSize(size, budget);
  return size;
}

}  // namespace

GameSetup::GameSetup(GridSize size, const StorageBudget& budget, GameScene& scene, const Pace& pace)
    : size_(Checked(size, budget)),
      budget_(budget),
      scene_(scene),
      cellsPerSlice_(std::max<std::int64_t>(pace.cellsPerSlice, 1)),
      board_(size.CellCount(), kLit),
      startBoard_(size.CellCount(), kLit),
      cubes_(scene.LitCubes(size)) {}

// The three fills go one after the other; a slice writes at most its share of cells, across them.
bool GameSetup::Step() {
  std::int64_t left = cellsPerSlice_;
  for (SlicedFill<std::uint8_t>* fill : {&board_, &startBoard_}) {
    const std::int64_t before = fill->Filled();
    fill->Fill(left);
    left -= fill->Filled() - before;
  }
  cubes_.Fill(left);
  return cubes_.Full();
}

double GameSetup::Progress() const {
  const std::int64_t cells = size_.CellCount();
  if (cells == 0) return 1.0;
  const double made = static_cast<double>(board_.Filled() + startBoard_.Filled() + cubes_.Filled());
  return made / (3.0 * static_cast<double>(cells));
}

Changes GameSetup::Finish(GameCore& core) {
  Changes changes = core.BeginLitBox(size_, budget_, std::move(board_), std::move(startBoard_));
  scene_.Build(size_, std::move(cubes_));
  scene_.FollowCamera(core);
  return changes;
}

}  // namespace cubeflip
