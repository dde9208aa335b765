// What the status and help card says: the game's numbers as lines of text, and every control,
// grouped. Plain text, so tests read the card from here rather than from its pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/gridsize.h"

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
  // The level's box, named on the top line when the ladder brought the player to it.
  GridSize box{};
  bool boxFromLadder = false;
  // Where N leads once the level is solved (NextLadderPlace); a nextBox without cells is the same
  // box, and nextLevel 0 leaves the line out.
  GridSize nextBox{};
  std::int64_t nextLevel = 0;
  std::string notice{};  // one line about the last board code read, or a level not dealt
  // How the lines ask for the next level and for the controls: the keys unless the core says
  // otherwise (on a touch screen, its buttons' words, from the command table).
  std::string nextLevelAsk = "N";
  std::string controlsAsk = "?";
};

// The notice the card shows for a moment after Ctrl+C put the board code on the clipboard.
inline constexpr const char* kCodeCopiedNotice = "Board code copied";
inline constexpr const char* kLevelCodeCopiedNotice = "Level code copied";
// What the card says when a pasted code brought a box of its own: "A 5 × 5 × 5 box, from the code".
std::string NewBoxNotice(GridSize box);
// What the card says for a moment when a step through the levels has nowhere to go.
inline constexpr const char* kFirstLevelNotice = "This is the first level";
inline constexpr const char* kLastLevelNotice = "This is the last level";
inline constexpr const char* kLadderTopNotice = "This is the top of the ladder";

// "5 × 5 × 6".
std::string BoxText(GridSize box);
// How a solve stands against par: 3 stars in or under it, 2 within two over, 1 further over.
int StarsFor(std::int64_t moves, std::int64_t par);
std::string StarsText(int stars);

// "5:07" style times: mm:ss, or h:mm:ss past an hour.
std::string ClockText(double seconds);
// One line on the game as it goes, for a page's status line under the game: the level with its
// moves and par, or how a level or a board was cleared; empty while a game of no level is played.
std::string PlayLine(const StatusFacts& facts);
// The status line of a game just started from the menu, until the game writes its own.
std::string NewGameLine(GridSize box, bool random);
// The status card's lines, the last saying how to see the controls: kControlsLine with the keys.
std::vector<std::string> StatusLines(const StatusFacts& facts);
inline constexpr const char* kControlsLine = "? for the controls";

// The card's controls, grouped: core/commandtable.h makes them from its rows.
struct ControlGroup {
  std::string title;
  std::vector<std::pair<std::string, std::string>> controls;  // what to press, what it does
};

}  // namespace cubeflip
