// The record's rules: the clock, the first solve, the card's notices.
#include "core/gamerecord.h"

#include "puzzle/boxladder.h"
#include "puzzle/solver.h"

namespace cubeflip {

// Clears the last game's clock, solve and solver failures; the level, the notice and the card's
// flags stay as they are. The clock runs at once only when shown is true.
void RecordKeeper::Start(bool shown) {
  record_.playSeconds = 0.0;
  record_.solvedInMoves.reset();
  record_.clockRunning = shown;
  record_.parFailure.clear();
  record_.hintFailure.clear();
}

// True only for the first solve of a level: solvedInMoves, once set, blocks a second report until
// Start clears it. A board with level 0 still records its moves and stops the clock, but returns
// false and doesn't open the card.
bool RecordKeeper::NoteIfSolved(const PlaySession& session) {
  changes_.card = true;
  if (record_.solvedInMoves || !session.Grid().IsSolved()) return false;
  record_.solvedInMoves = session.MoveCount();
  record_.clockRunning = false;
  if (record_.level == 0) return false;
  view_.card = true;
  record_.cardForNotice = false;
  return true;
}

void RecordKeeper::Tick(double seconds) {
  if (record_.clockRunning) {
    // The card changes only when the whole second does: 3.9 plus 0.2 gives 4.1 and marks it, 3.2
    // plus 0.2 doesn't.
    const auto shownSecond = static_cast<std::int64_t>(record_.playSeconds);
    record_.playSeconds += seconds;
    if (static_cast<std::int64_t>(record_.playSeconds) != shownSecond) changes_.card = true;
  }
  // Zero means no countdown, so a line set by Refuse or SayNotDone isn't cleared here.
  if (record_.noticeSeconds > 0.0) {
    record_.noticeSeconds -= seconds;
    if (record_.noticeSeconds <= 0.0) {
      record_.noticeSeconds = 0.0;
      record_.notice.clear();
      if (record_.cardForNotice) view_.card = false;
      record_.cardForNotice = false;
      changes_.card = true;
    }
  }
}

void RecordKeeper::Notify(std::string line) {
  record_.notice = std::move(line);
  record_.noticeSeconds = kPassingNoticeSeconds;
  // Set only if the card was hidden, and not cleared otherwise: a second notice over a card opened
  // by the first still lets Tick hide it.
  if (!view_.card) record_.cardForNotice = true;
  view_.card = true;
  changes_.card = true;
}

void RecordKeeper::Refuse(std::string line) {
  record_.notice = std::move(line);
  record_.noticeSeconds = 0.0;
  view_.card = true;  // the one line saying why must be seen
  record_.cardForNotice = false;
  changes_.card = true;
}

void RecordKeeper::ShowCardForLevel() {
  if (record_.cardHiddenByPlayer) return;
  view_.card = true;
  record_.cardForNotice = false;
}

void RecordKeeper::ToggleCard() {
  // A card up only for a notice stays up and becomes the player's own, so Tick no longer hides it.
  view_.card = !view_.card || record_.cardForNotice;
  record_.cardHiddenByPlayer = !view_.card;
  record_.cardForNotice = false;
  if (!view_.card) record_.notice.clear();
  record_.noticeSeconds = 0.0;
  changes_.card = true;
}

// Short of memory even for the line, the card shows without it rather than the failure failing.
void RecordKeeper::SayNotDone(const std::string& reason) noexcept {
  // Building the line may allocate and throw, which would end the program if it left a noexcept
  // function.
  try {
    record_.notice = std::string("Not done: ").append(reason);
  } catch (...) {
    record_.notice.clear();
  }
  record_.noticeSeconds = 0.0;
  view_.card = true;  // the line saying why must be seen
  record_.cardForNotice = false;
  changes_.card = true;
}

StatusFacts StatusOf(const GameRecord& record, const PlaySession& session) {
  const GridSize box = session.Grid().Size();
  StatusFacts facts;
  facts.moves = session.MoveCount();
  facts.hints = session.HintsUsed();
  if (!LightsOutSolver::Covers(box)) {
    facts.par.state = ParFacts::State::Unchecked;
  } else if (const auto& par = session.StartPar()) {
    facts.par = {ParFacts::State::Known, par->moves, par->exact};
  } else if (!record.parFailure.empty()) {
    facts.par.state = ParFacts::State::Failed;
    facts.parFailure = record.parFailure;
  }
  facts.hintFailure = record.hintFailure;
  facts.seconds = record.playSeconds;
  facts.solved = record.solvedInMoves.has_value();
  facts.solvedMoves = record.solvedInMoves.value_or(0);
  facts.level = record.level;
  facts.notice = record.notice;
  facts.box = box;
  facts.boxFromLadder = record.boxFromLadder;
  // At the ladder's top the next place equals the current box and level.
  if (record.level > 0) {
    const LadderPlace next = NextLadderPlace(box, record.level);
    facts.nextBox = next.box;
    facts.nextLevel = next.level;
  }
  return facts;
}

}  // namespace cubeflip
