// The game core's solver requests and what it takes of their answers: hints and the solution
// shown, par, and the deals of levels and random boards, the ladder's next box among them.
#include <algorithm>

#include "core/gamecore.h"
#include "puzzle/random.h"
#include "puzzle/solver.h"

namespace cubeflip {

bool GameCore::SolverCovers() const {
  return LightsOutSolver::Covers(Board().Size());
}

// Hints need the solver; on boxes beyond it the keys do nothing.
void GameCore::Do(const cmd::Hint&) {
  if (SolverCovers()) AskForHints(ViewState::Hints::NextMove);
}

void GameCore::Do(const cmd::Solution&) {
  if (state_.view.hints == ViewState::Hints::Solution) {
    TurnHintsOff();
  } else if (SolverCovers()) {
    session_.CountHint();
    AskForHints(ViewState::Hints::Solution);
    changes_.card = true;
  }
}

void GameCore::FollowBoardWithHints(std::optional<CellIndex> pressed) {
  switch (state_.view.hints) {
    case ViewState::Hints::Off:
      return;
    case ViewState::Hints::NextMove:
      TurnHintsOff();
      return;
    case ViewState::Hints::Solution:
      break;
  }
  // Pressing a cell of a solution leaves a solution without it; pressing another adds it.
  if (pressed) {
    std::vector<CellIndex> marks = state_.view.hintMarks;
    const auto at = std::lower_bound(marks.begin(), marks.end(), *pressed, VisitingOrder());
    if (at != marks.end() && *at == *pressed) {
      marks.erase(at);
    } else {
      marks.insert(at, *pressed);
    }
    Effects().ShowHintMarks(std::move(marks));
  }
  AskForHints(ViewState::Hints::Solution);
}

void GameCore::AskForHints(ViewState::Hints hints) {
  state_.view.hints = hints;
  state_.awaited.hints = ++lastGeneration_;
  const SolverPurpose purpose =
      hints == ViewState::Hints::NextMove ? SolverPurpose::NextMove : SolverPurpose::Solution;
  changes_.work.push_back({purpose, Board().Size(), Board().Board(), state_.awaited.hints});
}

void GameCore::TurnHintsOff() {
  state_.view.hints = ViewState::Hints::Off;
  state_.awaited.hints = 0;
  Effects().ShowHintMarks({});
}

// Par belongs to a game being played: it is worked out once the game shows, for the board the
// game starts from.
void GameCore::AskForPar() {
  if (!SolverCovers()) return;
  state_.awaited.par = ++lastGeneration_;
  changes_.work.push_back(
      {SolverPurpose::Par, Board().Size(), session_.StartBoard(), state_.awaited.par});
}

// Up and down the ladder: a box's levels, then the next box's (boxladder.h).
// At either end the step stays where it is: the card says so, and the level goes on untouched.
void GameCore::Do(const cmd::NextLevel&) {
  const std::int64_t level = state_.record.level;
  const LadderPlace place = NextLadderPlace(Board().Size(), level);
  if (place == LadderPlace{Board().Size(), level}) {
    Keeper().Notify(Board().Size() == BoxLadder().back() ? kLadderTopNotice : kLastLevelNotice);
    return;
  }
  AskForLevel(place);
}

void GameCore::Do(const cmd::PreviousLevel&) {
  const std::int64_t level = state_.record.level;
  const LadderPlace place = PreviousLadderPlace(Board().Size(), level);
  if (place == LadderPlace{Board().Size(), level}) {
    if (level > 0) Keeper().Notify(kFirstLevelNotice);
    return;
  }
  AskForLevel(place);
}

void GameCore::Do(const cmd::PickLevel& pick) {
  const std::vector<LadderStep> steps = LadderSteps();
  if (pick.step >= steps.size()) return;
  state_.view.picker = false;
  changes_.picker = true;
  AskForLevel(steps[pick.step].place);
}

void GameCore::AskForLevel(LadderPlace place) {
  if (place.box.CellCount() == 0) return;
  state_.awaited.deal = ++lastGeneration_;
  changes_.work.push_back({SolverPurpose::Level, place.box, {}, state_.awaited.deal, place.level});
}

// An empty box is dealt too: a game waiting for its board shows once it is in.
void GameCore::Do(const cmd::RandomGame& random) {
  state_.awaited.deal = ++lastGeneration_;
  changes_.work.push_back({SolverPurpose::Random,
                           Board().Size(),
                           {},
                           state_.awaited.deal,
                           0,
                           random.seed.value_or(FreshSeed())});
}

void GameCore::Do(const SolverAnswer& answer) {
  if (const auto refused = RefusedAnswer(answer, Board().Size())) return Do(*refused);
  if (WorkerFor(answer.purpose) == SolverWorker::Deal) {
    TakeDeal(answer);
    return;
  }
  GameRecord& record = state_.record;
  if (answer.purpose == SolverPurpose::Par) {
    if (!state_.awaited.Take(answer)) return;
    record.parFailure = answer.failure;
    if (answer.solution) {
      session_.SetStartPar(
          {static_cast<std::int64_t>(answer.solution->presses.size()), answer.solution->exact});
    }
    changes_.card = true;
    return;
  }
  const ViewState::Hints asked = answer.purpose == SolverPurpose::NextMove
                                     ? ViewState::Hints::NextMove
                                     : ViewState::Hints::Solution;
  if (state_.view.hints != asked || !state_.awaited.Take(answer)) return;
  changes_.card = true;
  record.hintFailure = record.startSolution ? std::string() : answer.failure;
  if (!record.hintFailure.empty()) {
    TurnHintsOff();
    return;
  }
  std::vector<CellIndex> marks = ShortestMarks(
      answer, KnownSolution(record.startSolution.get(), session_.PressesSinceRestart()));
  if (asked == ViewState::Hints::NextMove) {
    if (marks.empty()) {
      TurnHintsOff();
      return;
    }
    marks.resize(1);
    // Asked again on the same board, the same mark is no new hint.
    if (!state_.view.IsHintMarked(marks.front())) session_.CountHint();
  }
  Effects().ShowHintMarks(std::move(marks));
}

// A level is a board with its par known from the deal: exact where every press was checked to
// count, "at most" elsewhere. A random board's par is worked out as any other board's.
void GameCore::TakeDeal(const SolverAnswer& answer) {
  if (!state_.awaited.Take(answer)) return;
  const bool level = answer.purpose == SolverPurpose::Level;
  // A level on the ladder's next box brings that box.
  if (level && answer.failure.empty() && answer.size != Board().Size() &&
      answer.board.size() == static_cast<std::size_t>(answer.size.CellCount())) {
    ChangeBox(answer.size, true);
  }
  if (!answer.failure.empty() ||
      answer.board.size() != static_cast<std::size_t>(Board().Size().CellCount())) {
    changes_.dealFailure = answer.failure.empty() ? "no board" : answer.failure;
    state_.record.notice = std::string(level ? "Level unavailable: " : "Random game not dealt: ")
                               .append(changes_.dealFailure);
    changes_.card = true;
    return;
  }
  BeginBoard(answer.board, !level);
  changes_.dealt = true;
  if (!level) return;
  state_.record.level = answer.level;
  state_.framedStart = true;
  FrameBox();
  Keeper().ShowCardForLevel();
  if (answer.solution) {
    session_.SetStartPar(
        {static_cast<std::int64_t>(answer.solution->presses.size()), answer.solution->exact});
    std::vector<CellIndex> presses = answer.solution->presses;
    std::sort(presses.begin(), presses.end(), VisitingOrder());
    state_.record.startSolution =
        std::make_shared<const std::vector<CellIndex>>(std::move(presses));
  }
}

}  // namespace cubeflip
