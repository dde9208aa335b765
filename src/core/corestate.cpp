// The rollback's copy of the core's state.
#include "core/corestate.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace cubeflip {

namespace {

// The view's lists of cells, held aside while the state is copied and given back after, even when
// the copy fails; the copy sees them empty, with no hints awaited. One exchange both takes them
// aside and gives them back, so the two can never pair the lists differently.
class CellListsAside {
 public:
  explicit CellListsAside(CoreState& state) : state_(state) { Exchange(); }
  ~CellListsAside() { Exchange(); }
  CellListsAside(const CellListsAside&) = delete;
  CellListsAside& operator=(const CellListsAside&) = delete;

 private:
  void Exchange() noexcept {
    std::swap(previewInverted_, state_.view.previewInverted);
    std::swap(hintMarks_, state_.view.hintMarks);
    std::swap(fades_, state_.view.fades);
    std::swap(hints_, state_.view.hints);
    std::swap(awaitedHints_, state_.awaited.hints);
  }

  CoreState& state_;
  std::vector<CellIndex> previewInverted_;
  std::vector<CellIndex> hintMarks_;
  std::vector<ViewState::Fade> fades_;
  ViewState::Hints hints_ = ViewState::Hints::Off;
  std::uint64_t awaitedHints_ = 0;
};

CoreState CopyWithoutCellLists(CoreState& state) {
  const CellListsAside aside(state);
  return state;
}

}  // namespace

Rollback::Rollback(CoreState& state, const LevelRecord& levels, GridSize box)
    : saved_(CopyWithoutCellLists(state)),
      place_{box, state.record.level},
      best_(levels.BestAt(place_)) {}

static_assert(std::is_nothrow_move_assignable_v<CoreState>,
              "putting the state back must not fail in its turn");

void Rollback::Restore(CoreState& state, LevelRecord& levels) noexcept {
  state = std::move(saved_);
  levels.RestoreBestAt(place_, best_);
}

}  // namespace cubeflip
