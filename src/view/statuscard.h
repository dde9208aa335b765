// What the status and help card says: the game's numbers as lines of text, and every control,
// grouped. Plain text, so tests read the card from here rather than from its pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cubeflip {

// The shortest known number of moves for the start board, as far as it is known.
struct ParFacts {
  // Unchecked: the box is beyond the solver; Failed: the work failed (StatusFacts::parFailure).
  enum class State { Pending, Known, Unchecked, Failed };
  State state = State::Pending;
  std::int64_t moves = 0;
  bool exact = true;
};

struct StatusFacts {
  std::int64_t moves = 0;
  ParFacts par;
  std::int64_t hints = 0;
  double seconds = 0.0;  // since the window was shown, or until the first solve
  bool solved = false;   // the board has been solved: `seconds` and `moves` are from then
  std::int64_t solvedMoves = 0;
  // Why the par or the hints could not be worked out, as the solver's work reported it.
  std::string parFailure{};
  std::string hintFailure{};
  std::int64_t level = 0;  // the level played, 0 for a board of another kind
  std::string notice{};    // one line about the last board code read, or a level not dealt
};

// "5:07" style times: mm:ss, or h:mm:ss past an hour.
std::string ClockText(double seconds);
// The status card's lines, the last saying how to see the controls.
std::vector<std::string> StatusLines(const StatusFacts& facts);
inline constexpr const char* kControlsLine = "? for the controls";

// The card's controls, grouped: core/commandtable.h makes them from its rows.
struct ControlGroup {
  std::string title;
  std::vector<std::pair<std::string, std::string>> controls;  // what to press, what it does
};

}  // namespace cubeflip
