// The level picker's rows from the ladder and this run's record.
#include "core/levelrecord.h"

#include <algorithm>

#include "puzzle/solver.h"
#include "view/statuscard.h"

namespace cubeflip {

// Keeps the fewest moves for each ladder step in slots that follow the order of LadderSteps(), and
// turns them into picker rows. A place becomes a slot number through LadderStepIndex, so a place
// off the ladder is ignored on writing and reads as empty. PickerRows walks the steps by the same
// numbers, which is why slots and steps must agree in count and order.
LevelRecord::LevelRecord() : best_(LadderSteps().size()) {}

void LevelRecord::NoteSolve(LadderPlace place, std::int64_t moves) {
  const std::optional<std::size_t> step = LadderStepIndex(place);
  if (!step) return;
  std::optional<std::int64_t>& best = best_[*step];
  // An empty slot takes any result; after that, with a best of 12, a solve in 14 changes nothing
  // and one in 10 replaces it.
  best = best ? std::min(*best, moves) : moves;
}

std::optional<std::int64_t> LevelRecord::BestAt(LadderPlace place) const {
  const std::optional<std::size_t> step = LadderStepIndex(place);
  return step ? best_[*step] : std::nullopt;
}

void LevelRecord::RestoreBestAt(LadderPlace place, std::optional<std::int64_t> moves) noexcept {
  // Overwrites without comparing, so a higher count or an empty slot can be put back.
  if (const std::optional<std::size_t> step = LadderStepIndex(place)) best_[*step] = moves;
}

std::vector<PickerRow> PickerRows(const LevelRecord& record) {
  const std::vector<LadderStep> steps = LadderSteps();
  std::vector<PickerRow> rows;
  rows.reserve(steps.size());
  for (std::size_t at = 0; at < steps.size(); ++at) {
    const LadderStep& step = steps[at];
    PickerRow row;
    row.place = step.place;
    row.title = BoxText(step.place.box) + ", level " + std::to_string(step.place.level);
    // The ladder's pars are its presses; where the solver cannot tell, at most.
    const bool exact = LightsOutSolver::Covers(step.place.box) &&
                       !(step.place.box == BoxLadder().back());
    row.par = std::string(exact ? "par " : "par \u2264 ").append(std::to_string(step.presses));
    if (const std::optional<std::int64_t> best = record.BestMoves(at)) {
      row.stars = StarsFor(*best, step.presses);
      row.result = StarsText(row.stars) + " " + std::to_string(*best) +
                   (*best == 1 ? " move" : " moves");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace cubeflip
