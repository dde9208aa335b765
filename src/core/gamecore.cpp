// The game core's dispatch with its rollback, and the board: moves, history steps, new boards and
// boxes, board codes. The other jobs have files of their own: the view's effects and the card
// (gamecoreview.cpp, vieweffects, gamerecord), the pointer's, fingers' and map's input
// (gamecoreinput.cpp), and solver requests and deals (gamecoresolver.cpp, solverrequests).
#include "core/gamecore.h"

#include <algorithm>
#include <stdexcept>

#include "core/commandtable.h"
#include "puzzle/boardcode.h"

namespace cubeflip {

GameCore::GameCore() {
  // A changed cell shows its new state, whatever the preview had made of it; in a level it fades
  // there. A new board (BeginBoard) shows at once. A failed command taken back redraws every cell
  // and puts the fades back as they were: it starts none.
  session_.SetCellChangedHandler([this](CellIndex cell, bool) {
    ViewEffects effects = Effects();
    effects.EndCelebration();
    state_.view.DropPreview(cell);
    if (state_.record.level > 0 && !reverting_) effects.StartFade(cell);
    effects.Changed(cell);
  });
}

void GameCore::SetGridSize(GridSize size, const StorageBudget& budget) {
  session_.SetGridSize(size, budget);
  ResetForBox(budget);
}

Changes GameCore::BeginLitBox(GridSize size, const StorageBudget& budget,
                              SlicedFill<std::uint8_t> board, SlicedFill<std::uint8_t> startBoard) {
  if (board.Value() != 1) throw std::invalid_argument("a new game's board has every lamp lit");
  session_.SetGridSize(size, budget, std::move(board), std::move(startBoard));
  changes_ = Changes{};
  ResetForBox(budget);
  BeginRecord(true);
  return std::move(changes_);
}

void GameCore::ResetForBox(const StorageBudget& budget) {
  state_.budget = budget;
  // Nothing may still point into the old box; the card, the map and the full view stay as the
  // player left them, and a touch screen stays one.
  ViewState view;
  view.card = state_.view.card;
  view.map = state_.view.map;
  view.fullView = state_.view.fullView;
  view.touch = state_.view.touch;
  state_.view = std::move(view);
  state_.awaited.hints = 0;
  state_.awaited.deal = 0;
  GameRecord& record = state_.record;
  record.boxFromLadder = false;
  record.level = 0;
  record.startSolution.reset();
  record.notice.clear();
  record.noticeSeconds = 0.0;
  Keeper().Start(shown_);
  state_.awaited.par = 0;
  KeepFramed();
}

// The session keeps the new box whatever follows (PlaySession::SetGridSize keeps its changes), so
// the rest of the command is marked again from here: a failure after it leaves the new box as it
// was just made, its view with it, never the old box's view over the new box's board.
void GameCore::ChangeBox(GridSize size, bool fromLadder) {
  SetGridSize(size, state_.budget);
  state_.record.boxFromLadder = fromLadder;
  boxChanged_ = true;
  session_.Mark();
  rollback_.emplace(state_, *record_, Board().Size());
  changes_.box = true;
  changes_.allCells = true;
  changes_.camera = true;
}

bool HidesControls(const Command& command) {
  return !std::holds_alternative<cmd::PointerOver>(command) &&
         !std::holds_alternative<cmd::PointerMove>(command) &&
         !std::holds_alternative<cmd::PointerUp>(command) &&
         !std::holds_alternative<cmd::TouchMove>(command) &&
         !std::holds_alternative<cmd::TouchUp>(command) &&
         !std::holds_alternative<cmd::OrbitBy>(command) &&
         !std::holds_alternative<cmd::Zoom>(command) &&
         !std::holds_alternative<cmd::Tick>(command) &&
         !std::holds_alternative<cmd::Blink>(command) &&
         !std::holds_alternative<cmd::EndPreview>(command) &&
         !std::holds_alternative<cmd::Shown>(command) &&
         !std::holds_alternative<cmd::NewBoard>(command) &&
         !std::holds_alternative<cmd::NewGame>(command) &&
         !std::holds_alternative<cmd::Fill>(command) &&
         !std::holds_alternative<cmd::Clean>(command) &&
         !std::holds_alternative<cmd::RandomGame>(command) &&
         !std::holds_alternative<cmd::ViewSize>(command) &&
         !std::holds_alternative<SolverAnswer>(command);
}

Changes GameCore::Apply(const Command& command, const Show& show) {
  changes_ = Changes{};
  boxChanged_ = false;
  try {
    rollback_.emplace(state_, *record_, Board().Size());
    session_.Mark();
    Carry(command);
    if (fault_) fault_(command);
    if (show) show(changes_);
    session_.Keep();
  } catch (const std::bad_alloc&) {
    Fail(kNotEnoughMemory);
  } catch (const std::exception& failure) {
    Fail(failure.what());
  }
  rollback_.reset();
  return std::move(changes_);
}

void GameCore::Fail(const std::string& reason) noexcept {
  changes_ = Changes{};
  // Every cell is drawn again: named first, the cells the session takes back are not listed.
  changes_.allCells = true;
  if (rollback_) {
    reverting_ = true;
    session_.Revert();
    reverting_ = false;
    rollback_->Restore(state_, *record_);
    rollback_.reset();
    changes_.box = boxChanged_;
    changes_.map = true;
    changes_.fullView = true;
    changes_.picker = true;
  }
  changes_.camera = true;
  Keeper().SayNotDone(reason);
}

void GameCore::Carry(const Command& command) {
  NotePointer(command);
  if (state_.view.controls && HidesControls(command)) {
    state_.view.controls = false;
    changes_.card = true;
  } else {
    std::visit([this](const auto& value) { Do(value); }, command);
  }
}

Changes GameCore::NoteFailure(const std::string& reason) {
  changes_ = Changes{};
  Fail(reason);
  return std::move(changes_);
}

std::vector<std::uint8_t> GameCore::EveryLamp(std::uint8_t lit) const {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(Board().Size().CellCount()), lit);
}

std::size_t GameCore::LongestPaste() const {
  return std::max(LongestBoardCodeText(Board().Size()),
                  LongestBoardCodeText(kLargestBoxACodeOpens));
}

StatusFacts GameCore::Status() const {
  StatusFacts facts = StatusOf(state_.record, session_);
  facts.nextLevelAsk = AskFor("next-level", state_.view.touch);
  facts.controlsAsk = AskFor("controls", state_.view.touch);
  return facts;
}

GameCore::CardShows GameCore::Card() const {
  if (state_.view.controls) return CardShows::Controls;
  return state_.view.card ? CardShows::Status : CardShows::Nothing;
}

// Every click that leaves the board solved says so, even one beside the box; a level's win is
// said on the card instead (NoteIfSolved).
void GameCore::Do(const cmd::Press& press) {
  if (press.cell && Board().Contains(*press.cell)) PressCell(*press.cell);
  changes_.winMessage = Board().IsSolved() && state_.record.level == 0;
}

void GameCore::Do(const cmd::PressAtCursor&) {
  if (!state_.view.cursor) return;
  PressCell(*state_.view.cursor);
  changes_.winMessage = Board().IsSolved() && state_.record.level == 0;
}

void GameCore::PressCell(CellIndex cell) {
  state_.record.notice.clear();
  session_.Press(cell);
  state_.record.lastPressed = cell;
  FollowBoardWithHints(cell);
  NoteIfSolved();
}

// A restart is a retry: the moves count from it and a solve before it is forgotten, so the next
// solve is said with its own count; the clock goes on. Taking it back gives the count back, and a
// board solved before it is solved again.
void GameCore::Do(const cmd::Restart&) {
  GameRecord& record = state_.record;
  const std::optional<std::int64_t> solvedBefore = record.solvedInMoves;
  const bool clockBefore = record.clockRunning;
  record.solvedInMoves.reset();
  record.clockRunning = shown_;
  if (!StepHistory(&PlaySession::Restart)) {  // the board is the start board: nothing is retried
    record.solvedInMoves = solvedBefore;
    record.clockRunning = clockBefore;
  }
}

bool GameCore::StepHistory(bool (PlaySession::*step)()) {
  const bool changed = (session_.*step)();
  Effects().RestorePreviewedCells(std::nullopt);
  if (!changed) return false;
  FollowBoardWithHints(std::nullopt);
  NoteIfSolved();
  return true;
}

// A level cleared shows its record on the card, and its preview stops: the cubes show the board.
void GameCore::NoteIfSolved() {
  if (!Keeper().NoteIfSolved(session_)) return;
  Effects().RestorePreviewedCells(std::nullopt);
  record_->NoteSolve({Board().Size(), state_.record.level}, *state_.record.solvedInMoves);
  changes_.picker = true;
  Celebrate();
}

// As a new game starts: every lamp lit, and nothing left of a preview.
void GameCore::Do(const cmd::NewGame&) {
  BeginBoard(EveryLamp(1));
  state_.view.previewInverted.clear();
  changes_.allCells = true;
}

// A board set by other means than a move: a new session, and the record starts again with it.
void GameCore::Do(const cmd::NewBoard& board) {
  if (board.board.size() != static_cast<std::size_t>(Board().Size().CellCount())) return;
  BeginBoard(board.board);
}

void GameCore::BeginBoard(const std::vector<std::uint8_t>& board, bool askForPar) {
  state_.record.level = 0;
  ViewEffects effects = Effects();
  effects.EndCelebration();  // even where the new board changes no cell
  state_.record.startSolution.reset();
  effects.EndFades();
  session_.Begin(board);
  BeginRecord(askForPar);
}

void GameCore::BeginRecord(bool askForPar) {
  state_.awaited.deal = 0;
  state_.record.notice.clear();
  state_.record.noticeSeconds = 0.0;
  Keeper().Start(shown_);
  state_.awaited.par = 0;
  TurnHintsOff();
  if (shown_ && askForPar) AskForPar();
  changes_.card = true;
}

void GameCore::Do(const cmd::Shown& shown) {
  if (shown.touchScreen) NoteTouchScreen();
  shown_ = true;
  state_.record.clockRunning = !state_.record.solvedInMoves;
  if (!session_.StartPar() && state_.awaited.par == 0) AskForPar();
  changes_.card = true;
}

// A level on its first board is shared as the level itself: whoever pastes it plays the same
// board with the same par, at its place on the ladder.
void GameCore::Do(const cmd::CopyCode&) {
  const std::int64_t level = state_.record.level;
  const bool levelCode =
      level > 0 && session_.MoveCount() == 0 && Board().Board() == session_.StartBoard();
  changes_.clipboard = levelCode ? EncodeLevelCode(Board().Size(), level)
                                 : EncodeBoardCode(Board().Size(), Board().Board());
  Keeper().Notify(levelCode ? kLevelCodeCopiedNotice : kCodeCopiedNotice);
}

// A level code deals its level, on its own box; a board code begins its board, on its own box
// where that is another (within the memory budget, or the card says why not).
void GameCore::Do(const cmd::PasteCode& paste) {
  const std::string_view text = std::string_view(paste.text).substr(0, LongestPaste());
  if (const std::optional<LevelCodeReading> level = DecodeLevelCode(text)) {
    if (!level->message.empty() || level->level < 1 || level->box.CellCount() == 0) {
      Keeper().Refuse(level->message.empty() ? kDamagedBoardCode : level->message);
      return;
    }
    CheckGridSize(level->box, state_.budget);
    AskForLevel({level->box, level->level});
    return;
  }
  BoardCodeReading reading = DecodeBoardCode(text, Board().Size());
  if (!reading.board) {
    const std::optional<GridSize> box = ForeignCodeBox(text, Board().Size());
    if (!box || box->CellCount() > kLargestBoxACodeOpens.CellCount()) {
      Keeper().Refuse(reading.message);
      return;
    }
    reading = DecodeBoardCode(text, *box);
    ChangeBox(*box, false);
  }
  const bool newBox = changes_.box;
  BeginBoard(*reading.board);
  Keeper().ShowCardForLevel();
  if (newBox) state_.record.notice = NewBoxNotice(Board().Size());
}

}  // namespace cubeflip
