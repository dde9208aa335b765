// The game's record and its card: the moves the board was solved in, the play clock, why par or
// the hints are missing, the level played, and the card's line about a code or a level. The rules
// here keep them; the core tells them what happened to the board.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/command.h"
#include "puzzle/playsession.h"
#include "view/statuscard.h"
#include "view/viewstate.h"

namespace cubeflip {

struct GameRecord {
  bool clockRunning = false;  // from the showing, or a new board since, to the first solve
  double playSeconds = 0.0;
  std::optional<std::int64_t> solvedInMoves;
  std::string parFailure;
  std::string hintFailure;
  std::int64_t level = 0;  // the level played, 0 for a board of another kind
  // The presses that clear the session's start board, in visiting order, where the game knows them
  // from the board's making (a level's deal). Shared, so that copying the record before each
  // command copies no presses.
  std::shared_ptr<const std::vector<CellIndex>> startSolution;
  std::optional<CellIndex> lastPressed;  // where a solving press's celebration starts
  bool boxFromLadder = false;            // the levels climbed to this box
  std::string notice;                    // the card's line about a code or a level not dealt
  double noticeSeconds = 0.0;            // left of a passing notice, 0 for one that stays
  bool cardForNotice = false;            // the card shows only for the passing notice
  bool cardHiddenByPlayer = false;       // F1 hid the card: levels do not show it again
};

// How long the card keeps a passing notice ("Board code copied").
inline constexpr double kPassingNoticeSeconds = 2.0;

// The record's rules over one game's record and the view's card, noting in `changes` when what
// the card shows changed.
class RecordKeeper {
 public:
  RecordKeeper(GameRecord& record, ViewState& view, Changes& changes)
      : record_(record), view_(view), changes_(changes) {}

  // A new board's record: no time played, not solved, par not yet known; the clock runs if the
  // game already shows.
  void Start(bool shown);
  // The play clock stops at the first solve, whichever way the board got there. Returns whether
  // that solve cleared a level: its card then shows.
  bool NoteIfSolved(const PlaySession& session);
  // The clock and a passing notice move on.
  void Tick(double seconds);
  // A passing line on the card that changes nothing else.
  void Notify(std::string line);
  // A line saying why something was refused, which stays until the next.
  void Refuse(std::string line);
  // A level, or a board from a code, shows its card unless the player hid the card in this game.
  void ShowCardForLevel();
  // The card key: shows or hides the card; a card shown only for a notice stays, for good.
  void ToggleCard();
  // "Not done: " and the reason, which stays; never throws.
  void SayNotDone(const std::string& reason) noexcept;

 private:
  GameRecord& record_;
  ViewState& view_;
  Changes& changes_;
};

// The card's facts for the record and the session.
StatusFacts StatusOf(const GameRecord& record, const PlaySession& session);

}  // namespace cubeflip
