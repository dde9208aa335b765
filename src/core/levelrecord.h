// This run's record of the ladder's levels: the fewest moves each level was solved in, for the
// level picker. Nothing of it is kept between runs; the front end hands one record to every game
// it starts, so the picker remembers the run across games.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/boxladder.h"

namespace cubeflip {

class LevelRecord {
 public:
  LevelRecord();

  // A solve of the level at `place` in `moves` (since its deal or last restart); off the ladder,
  // nothing is noted.
  void NoteSolve(LadderPlace place, std::int64_t moves);
  std::optional<std::int64_t> BestMoves(std::size_t step) const { return best_.at(step); }
  // The best of the step at `place` as it stands, and putting it back: what a command that fails
  // after a solve takes back.
  std::optional<std::int64_t> BestAt(LadderPlace place) const;
  void RestoreBestAt(LadderPlace place, std::optional<std::int64_t> moves) noexcept;

 private:
  std::vector<std::optional<std::int64_t>> best_;  // a slot per ladder step
};

// One row of the level picker: its place and words, and this run's result on it.
struct PickerRow {
  LadderPlace place;
  std::string title;   // "3 × 3 × 4, level 2"
  std::string par;     // "par 12", or "par ≤ 80" where par is the presses alone
  std::string result;  // "★★★ 12 moves", empty while not solved in this run
  int stars = 0;
};
std::vector<PickerRow> PickerRows(const LevelRecord& record);

}  // namespace cubeflip
