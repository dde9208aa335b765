// The game's rules beyond the single move: history steps, hover and preview, the cursor, the
// extras for seeing inside, hints and par, and the record.
#include "core/gamecore.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/commandtable.h"
#include "puzzle/boardcode.h"
#include "puzzle/random.h"
#include "puzzle/solver.h"

namespace cubeflip {

GameCore::GameCore() {
  // A changed cell shows its new state, whatever the preview had made of it; in a level it fades
  // there. A new board (BeginBoard) shows at once.
  session_.SetCellChangedHandler([this](CellIndex cell, bool) {
    EndCelebration();
    view_.DropPreview(cell);
    if (level_ > 0) StartFade(cell);
    Changed(cell);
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
  budget_ = budget;
  boxFromLadder_ = false;
  // Nothing may still point into the old box; the card, the map and the full view stay as the
  // player left them.
  const ViewState before = view_;
  view_ = ViewState{};
  view_.card = before.card;
  view_.map = before.map;
  view_.fullView = before.fullView;
  hintGeneration_ = 0;
  dealGeneration_ = 0;
  level_ = 0;
  startSolution_.reset();
  notice_.clear();
  noticeSeconds_ = 0.0;
  StartRecord();
}

void GameCore::ChangeBox(GridSize size, bool fromLadder) {
  const PointerPlace pointer = pointer_;
  const bool hidden = cardHiddenByPlayer_;
  SetGridSize(size, budget_);
  pointer_ = pointer;
  cardHiddenByPlayer_ = hidden;
  boxFromLadder_ = fromLadder;
  changes_.box = true;
  changes_.allCells = true;
  changes_.camera = true;
}

void GameCore::StartRecord() {
  playSeconds_ = 0.0;
  solvedInMoves_.reset();
  clockRunning_ = shown_;
  parFailure_.clear();
  hintFailure_.clear();
  parGeneration_ = 0;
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

// Everything a command may change beyond the session, which keeps its own mark. The hint marks and
// the preview are not kept: a failed command turns them off.
struct GameCore::Saved {
  std::optional<CellIndex> hover;
  std::optional<CellIndex> cursor;
  cubeflip::Peel peel;
  bool ghosts = false;
  bool contrast = false;
  bool card = false;
  bool controls = false;
  bool map = false;
  std::optional<CellIndex> mapFocus;
  bool fullView = false;
  float spacing = ViewState::kClosedSpacing;
  cmd::ViewSize viewSize;
  CameraPlace camera;
  bool clockRunning = false;
  double playSeconds = 0.0;
  std::optional<std::int64_t> solvedInMoves;
  std::string parFailure;
  std::string hintFailure;
  std::uint64_t parGeneration = 0;
  std::uint64_t dealGeneration = 0;
  std::int64_t level = 0;
  std::shared_ptr<const std::vector<CellIndex>> startSolution;
  bool picker = false;
  std::optional<ViewState::Celebration> celebration;
  // The one result a command may note: the level played's, as it stood.
  LadderPlace place;
  std::optional<std::int64_t> best;
  PointerPlace pointer;
  PointerPlace dragFrom;
  TouchGesture touch;
};

GameCore::Saved GameCore::Save() const {
  return {view_.hover,    view_.cursor,   view_.peel,   view_.ghosts,   view_.contrast,
          view_.card,     view_.controls, view_.map,    view_.mapFocus, view_.fullView,
          view_.spacing,  viewSize_,      camera_,      clockRunning_,  playSeconds_,
          solvedInMoves_, parFailure_,    hintFailure_, parGeneration_, dealGeneration_,
          level_,         startSolution_, view_.picker, view_.celebration,
          LadderPlace{Board().Size(), level_}, record_->BestAt({Board().Size(), level_}),
          pointer_,       dragFrom_,      touch_};
}

void GameCore::Restore(const Saved& saved, const std::string& reason) {
  changes_ = Changes{};
  session_.Revert();
  view_.hover = saved.hover;
  view_.cursor = saved.cursor;
  view_.peel = saved.peel;
  view_.ghosts = saved.ghosts;
  view_.contrast = saved.contrast;
  view_.controls = saved.controls;
  view_.map = saved.map;
  view_.mapFocus = saved.mapFocus;
  view_.fullView = saved.fullView;
  view_.spacing = saved.spacing;
  viewSize_ = saved.viewSize;
  view_.previewInverted.clear();
  view_.fades.clear();
  view_.hints = ViewState::Hints::Off;
  view_.hintMarks.clear();
  view_.hintMarks.shrink_to_fit();
  hintGeneration_ = 0;
  camera_ = saved.camera;
  clockRunning_ = saved.clockRunning;
  playSeconds_ = saved.playSeconds;
  solvedInMoves_ = saved.solvedInMoves;
  parFailure_ = saved.parFailure;
  hintFailure_ = saved.hintFailure;
  parGeneration_ = saved.parGeneration;
  dealGeneration_ = saved.dealGeneration;
  level_ = saved.level;
  startSolution_ = saved.startSolution;
  view_.picker = saved.picker;
  view_.celebration = saved.celebration;
  record_->RestoreBestAt(saved.place, saved.best);
  pointer_ = saved.pointer;
  dragFrom_ = saved.dragFrom;
  touch_ = saved.touch;
  changes_ = Changes{};
  changes_.allCells = true;
  changes_.camera = true;
  changes_.card = true;
  changes_.map = true;
  changes_.fullView = true;
  changes_.picker = true;
  notice_ = "Not done: " + reason;
  noticeSeconds_ = 0.0;
  view_.card = true;  // the line saying why must be seen
  cardForNotice_ = false;
}

Changes GameCore::Apply(const Command& command, const Show& show) {
  changes_ = Changes{};
  std::optional<Saved> saved;
  try {
    saved = Save();
    session_.Mark();
    Carry(command);
    if (fault_) fault_(command);
    if (show) show(changes_);
    session_.Keep();
  } catch (const std::bad_alloc&) {
    Fail(saved, kNotEnoughMemory);
  } catch (const std::exception& failure) {
    Fail(saved, failure.what());
  }
  return std::move(changes_);
}

// Without a copy of the state to go back to, nothing was changed yet: the card only says why.
void GameCore::Fail(const std::optional<Saved>& saved, const std::string& reason) {
  if (saved) {
    Restore(*saved, reason);
  } else {
    changes_ = NoteFailure(reason);
  }
}

void GameCore::Carry(const Command& command) {
  NotePointer(command);
  if (view_.controls && HidesControls(command)) {
    view_.controls = false;
    changes_.card = true;
  } else {
    std::visit([this](const auto& value) { Do(value); }, command);
  }
}

Changes GameCore::NoteFailure(const std::string& reason) {
  changes_ = Changes{};
  notice_ = "Not done: " + reason;
  view_.card = true;
  changes_.allCells = true;
  changes_.camera = true;
  changes_.card = true;
  return std::move(changes_);
}

void GameCore::Changed(CellIndex cell) noexcept {
  if (changes_.allCells) return;
  // Past an eighth of the box (a new board on a large one), following every cell costs less than
  // listing the changed ones, at twelve bytes a cell.
  constexpr std::size_t kAlwaysListed = 4096;
  if (changes_.cells.size() >= kAlwaysListed &&
      changes_.cells.size() >= static_cast<std::size_t>(Board().Size().CellCount() / 8)) {
    changes_.allCells = true;
    changes_.cells = {};
    return;
  }
  try {
    changes_.cells.push_back(cell);
  } catch (const std::bad_alloc&) {
    changes_.allCells = true;
  }
}

std::vector<std::uint8_t> GameCore::EveryLamp(std::uint8_t lit) const {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(Board().Size().CellCount()), lit);
}

std::size_t GameCore::LongestPaste() const {
  return std::max(LongestBoardCodeText(Board().Size()),
                  LongestBoardCodeText(kLargestBoxACodeOpens));
}

// Where the pointer is, and where a right-button drag starts, whatever else the command does: a
// press that only hides the controls still starts the drag that may follow it.
void GameCore::NotePointer(const Command& command) {
  if (const auto* move = std::get_if<cmd::PointerMove>(&command)) {
    pointer_ = {move->x, move->y, true};
  } else if (const auto* down = std::get_if<cmd::PointerDown>(&command)) {
    pointer_ = {down->x, down->y, true};
    if (down->button == kRightButton) dragFrom_ = pointer_;
  } else if (const auto* up = std::get_if<cmd::PointerUp>(&command)) {
    pointer_ = {up->x, up->y, true};
  }
}

// Only the right button held, and no modifier key: the drag turns the box, a degree a pixel, from
// where the drag last turned it; the hover stays where it was. Any other motion hovers.
void GameCore::Do(const cmd::PointerMove& move) {
  if (move.buttons == kRightButton && move.modifiers == 0) {
    camera_.Orbit(-(move.y - dragFrom_.y), -(move.x - dragFrom_.x));
    dragFrom_ = pointer_;
    changes_.camera = true;
    return;
  }
  Do(cmd::PointerOver{move.cell});
}

// A left press makes the move at the cube the last pointer motion hovered, not at a fresh pick.
void GameCore::Do(const cmd::PointerDown& down) {
  if (down.button == kLeftButton) Do(cmd::Press{view_.hover});
}

// The fingers as the mouse: a tap hovers and presses as the pointer does, and is where the picture
// is picked again when it moves; a drag turns as the right button's does, a pinch zooms as the
// wheel. Only a tap hovers, and once the last finger lifts nothing stays red or blinking, unless
// the keyboard cursor shows.
void GameCore::FollowTouch(const TouchGesture::Meaning& meaning) {
  if (meaning.followed) {
    if (meaning.press) Do(cmd::Press{meaning.press});
    const std::optional<cmd::Touch> tap = touch_.Tapping();
    HoverPointed(meaning.hover, tap && OnMap(tap->x, tap->y));
    if (meaning.turnX != 0.0 || meaning.turnY != 0.0) {
      camera_.Orbit(-meaning.turnY, -meaning.turnX);
      changes_.camera = true;
    }
    if (meaning.zoomNotches != 0.0) {
      camera_.Zoom(meaning.zoomNotches);
      changes_.camera = true;
    }
  }
  if (const std::optional<cmd::Touch> tap = touch_.Tapping()) {
    pointer_ = {tap->x, tap->y, true};
  } else if (meaning.followed || (touch_.Idle() && !view_.cursor)) {
    pointer_.known = false;
    if (!view_.cursor) HoverOver(std::nullopt);
  }
}

void GameCore::MovedUnderPointer() {
  if (!pointer_.known || view_.cursor) return;
  // The pick sees the cubes as drawn: a neighbour the preview has hidden would let it through to
  // a cube behind, which the restored neighbour then covers.
  RestorePreviewedCells(std::nullopt);
  changes_.repick = true;
}

StatusFacts GameCore::Status() const {
  StatusFacts facts;
  facts.moves = session_.MoveCount();
  facts.hints = session_.HintsUsed();
  if (!SolverCovers()) {
    facts.par.state = ParFacts::State::Unchecked;
  } else if (const auto& par = session_.StartPar()) {
    facts.par = {ParFacts::State::Known, par->moves, par->exact};
  } else if (!parFailure_.empty()) {
    facts.par.state = ParFacts::State::Failed;
    facts.parFailure = parFailure_;
  }
  facts.hintFailure = hintFailure_;
  facts.seconds = playSeconds_;
  facts.solved = solvedInMoves_.has_value();
  facts.solvedMoves = solvedInMoves_.value_or(0);
  facts.level = level_;
  facts.notice = notice_;
  facts.box = Board().Size();
  facts.boxFromLadder = boxFromLadder_;
  facts.nextLevelAsk = AskFor("next-level", touchScreen_);
  facts.controlsAsk = AskFor("controls", touchScreen_);
  if (level_ > 0) {
    const LadderPlace next = NextLadderPlace(Board().Size(), level_);
    facts.nextBox = next.box;
    facts.nextLevel = next.level;
  }
  return facts;
}

GameCore::CardShows GameCore::Card() const {
  if (view_.controls) return CardShows::Controls;
  return view_.card ? CardShows::Status : CardShows::Nothing;
}

bool GameCore::SolverCovers() const {
  return LightsOutSolver::Covers(Board().Size());
}

// Every click that leaves the board solved says so, even one beside the box; a level's win is
// said on the card instead (NoteIfSolved).
void GameCore::Do(const cmd::Press& press) {
  if (press.cell && Board().Contains(*press.cell)) PressCell(*press.cell);
  changes_.winMessage = Board().IsSolved() && level_ == 0;
}

void GameCore::Do(const cmd::PressAtCursor&) {
  if (!view_.cursor) return;
  PressCell(*view_.cursor);
  changes_.winMessage = Board().IsSolved() && level_ == 0;
}

void GameCore::PressCell(CellIndex cell) {
  notice_.clear();
  session_.Press(cell);
  lastPressed_ = cell;
  FollowBoardWithHints(cell);
  NoteIfSolved();
}

// A restart is a retry: the moves count from it and a solve before it is forgotten, so the next
// solve is said with its own count; the clock goes on. Taking it back gives the count back, and a
// board solved before it is solved again.
void GameCore::Do(const cmd::Restart&) {
  const std::optional<std::int64_t> solvedBefore = solvedInMoves_;
  const bool clockBefore = clockRunning_;
  solvedInMoves_.reset();
  clockRunning_ = shown_;
  if (!StepHistory(&PlaySession::Restart)) {  // the board is the start board: nothing is retried
    solvedInMoves_ = solvedBefore;
    clockRunning_ = clockBefore;
  }
}

bool GameCore::StepHistory(bool (PlaySession::*step)()) {
  const bool changed = (session_.*step)();
  RestorePreviewedCells(std::nullopt);
  if (!changed) return false;
  FollowBoardWithHints(std::nullopt);
  NoteIfSolved();
  return true;
}

// A level cleared shows its record on the card, and its preview stops: the cubes show the board.
void GameCore::NoteIfSolved() {
  if (!solvedInMoves_ && Board().IsSolved()) {
    solvedInMoves_ = session_.MoveCount();
    clockRunning_ = false;
    if (level_ > 0) {
      view_.card = true;
      cardForNotice_ = false;
      RestorePreviewedCells(std::nullopt);
      record_->NoteSolve({Board().Size(), level_}, *solvedInMoves_);
      changes_.picker = true;
      Celebrate();
    }
  }
  changes_.card = true;
}

// Over the layer map the pointer hovers the cell of the square under it, whatever lies beneath.
void GameCore::Do(const cmd::PointerOver& pointer) {
  const bool onMap = PointerOnMap();
  HoverPointed(onMap ? CellAt(Map(), pointer_.x, pointer_.y) : pointer.cell, onMap);
}

void GameCore::HoverPointed(std::optional<CellIndex> cell, bool fromMap) {
  // The pointer takes the hover back from the keyboard cursor.
  if (const std::optional<CellIndex> cursor = view_.cursor) {
    view_.cursor.reset();
    Changed(*cursor);
  }
  const bool inBox = cell && Board().Contains(*cell);
  HoverOver(inBox ? cell : std::nullopt);
  if (inBox && !fromMap) FocusMapOn(*cell);
}

void GameCore::HoverOver(std::optional<CellIndex> after) {
  const std::optional<CellIndex> before = view_.hover;
  // Every small move over the same cube lands here; nothing changes.
  if (after && after == before) return;
  view_.hover = after;
  // Moving straight from cube to cube must not leave the old cube's neighbours inverted. The new
  // cube itself stays as it is, even when the preview is showing it, so it does not vanish from
  // under the pointer. Only previewed cells can differ from their cells' state, so restoring them
  // brings every cell back without visiting the whole box.
  RestorePreviewedCells(after);
  if (before) Changed(*before);
  if (after) Changed(*after);
}

void GameCore::RestorePreviewedCells(std::optional<CellIndex> keep) {
  std::vector<CellIndex> restored;
  std::swap(restored, view_.previewInverted);
  for (CellIndex cell : restored) {
    if (cell == keep) {
      view_.previewInverted.push_back(cell);
    } else {
      Changed(cell);
    }
  }
}

void GameCore::BlinkNeighbours(CellIndex centre) {
  for (const CellIndex& step : kFaceNeighbourSteps) {
    const CellIndex cell = centre + step;
    if (!Board().Contains(cell)) continue;
    view_.TogglePreview(cell);
    Changed(cell);
  }
}

// A cube switched again while it fades turns back from where its picture is, so it never jumps;
// switched back before any tick, its picture never left and there is nothing to fade.
void GameCore::StartFade(CellIndex cell) {
  const auto fading = std::find_if(view_.fades.begin(), view_.fades.end(),
                                   [&](const ViewState::Fade& fade) { return fade.cell == cell; });
  if (fading == view_.fades.end()) {
    view_.fades.push_back({.cell = cell, .seconds = 0.0});
  } else if (fading->seconds > 0.0) {
    fading->seconds = ViewState::kFadeSeconds - fading->seconds;
  } else {
    view_.fades.erase(fading);
  }
}

// Each tick moves every fade on and redraws its cell; a fade that has run its time ends.
void GameCore::FollowFades(double seconds) {
  for (ViewState::Fade& fade : view_.fades) {
    fade.seconds += seconds;
    Changed(fade.cell);
  }
  std::erase_if(view_.fades, [](const ViewState::Fade& fade) {
    return fade.seconds >= ViewState::kFadeSeconds;
  });
}

void GameCore::EndFades() {
  for (const ViewState::Fade& fade : view_.fades) Changed(fade.cell);
  view_.fades.clear();
}

void GameCore::Do(const cmd::EndPreview&) {
  view_.previewInverted.clear();
  changes_.allCells = true;
}

void GameCore::Do(const cmd::Tick& tick) {
  FollowFades(tick.seconds);
  if (view_.celebration) {
    view_.celebration->seconds += tick.seconds;
    if (view_.celebration->seconds >= ViewState::kCelebrationSeconds) view_.celebration.reset();
    changes_.allCells = true;
  }
  if (clockRunning_) {
    const auto shownSecond = static_cast<std::int64_t>(playSeconds_);
    playSeconds_ += tick.seconds;
    if (static_cast<std::int64_t>(playSeconds_) != shownSecond) changes_.card = true;
  }
  if (noticeSeconds_ > 0.0) {
    noticeSeconds_ -= tick.seconds;
    if (noticeSeconds_ <= 0.0) {
      noticeSeconds_ = 0.0;
      notice_.clear();
      if (cardForNotice_) view_.card = false;
      cardForNotice_ = false;
      changes_.card = true;
    }
  }
  // Restarted from zero, not from the overshoot: the period is at least half a second. A level
  // cleared previews no more moves.
  blinkTime_ += tick.seconds;
  if (blinkTime_ >= kBlinkSeconds) {
    if (view_.hover && !(level_ > 0 && Board().IsSolved())) BlinkNeighbours(*view_.hover);
    blinkTime_ = 0.0;
  }
}

void GameCore::Do(const cmd::CursorStep& step) {
  const GridSize size = Board().Size();
  if (size.CellCount() == 0) return;
  const CameraFrame frame = camera_.Frame();
  if (view_.cursor) {
    SetCursor(StepCursor(*view_.cursor, LatticeStepFor(step.key, frame), size, view_.peel));
  } else if (view_.hover && !view_.peel.Hides(size, *view_.hover)) {
    SetCursor(view_.hover);  // the first cursor key shows the cursor where the pointer was
  } else {
    SetCursor(FirstCursorCell(size, view_.peel, frame));
  }
}

void GameCore::SetCursor(std::optional<CellIndex> cell) {
  const std::optional<CellIndex> before = view_.cursor;
  if (cell == before) return;
  view_.cursor = cell;
  if (before) Changed(*before);
  HoverOver(cell);
  if (cell) {
    Changed(*cell);
    FocusMapOn(*cell);
  }
}

void GameCore::Peel(bool more) {
  const GridSize size = Board().Size();
  if (more && view_.peel.layers == 0) view_.peel = PeelFacing(camera_.Frame());
  std::int32_t layer = 0;  // the one layer that comes or goes
  MovedUnderPointer();
  if (more) {
    if (!view_.peel.PeelOneMore(size)) return;
    layer = view_.peel.InnermostLayer(size);
  } else {
    if (view_.peel.layers == 0) return;
    layer = view_.peel.InnermostLayer(size);
    view_.peel.PutOneBack();
  }
  // The cursor may not stay in a peeled layer: it moves inwards to the first layer left.
  if (view_.cursor && view_.peel.Hides(size, *view_.cursor)) {
    SetCursor(view_.peel.FirstLeftFrom(size, *view_.cursor));
  }
  ForEachCellInLayer(size, view_.peel.axis, layer, [this](CellIndex cell) { Changed(cell); });
}

void GameCore::Do(const cmd::OrbitBy& orbit) {
  // Dragging left (dx < 0) turns the box as the pointer goes: counter-clockwise seen from above.
  camera_.Orbit(-orbit.dy, -orbit.dx);
  changes_.camera = true;
  MovedUnderPointer();
}

void GameCore::Do(const cmd::Zoom& zoom) {
  if (PointerOnMap()) {
    ScrollMap(zoom.notches);
    return;
  }
  camera_.Zoom(zoom.notches);
  changes_.camera = true;
  MovedUnderPointer();
}

void GameCore::Do(const cmd::Home&) {
  camera_ = CameraPlace{};
  changes_.camera = true;
  MovedUnderPointer();
}

void GameCore::SetSpacing(float spacing) {
  spacing = std::clamp(spacing, ViewState::kClosedSpacing, ViewState::kWidestSpacing);
  if (spacing == view_.spacing) return;
  view_.spacing = spacing;
  changes_.camera = true;
  MovedUnderPointer();
}

void GameCore::Do(const cmd::Ghosts&) {
  view_.ghosts = !view_.ghosts;
  changes_.allCells = true;
}

void GameCore::Do(const cmd::Contrast&) {
  view_.contrast = !view_.contrast;
  if (view_.hover) Changed(*view_.hover);
  for (CellIndex cell : view_.hintMarks) Changed(cell);
}

void GameCore::Do(const cmd::Card&) {
  view_.card = !view_.card || cardForNotice_;
  cardHiddenByPlayer_ = !view_.card;
  cardForNotice_ = false;
  if (!view_.card) notice_.clear();
  noticeSeconds_ = 0.0;
  changes_.card = true;
}

// A level, or a board from a code, shows its card unless the player hid the card in this game.
void GameCore::ShowCardForLevel() {
  if (cardHiddenByPlayer_) return;
  view_.card = true;
  cardForNotice_ = false;
}

void GameCore::Do(const cmd::Controls&) {
  view_.controls = true;
  changes_.card = true;
}

// Up and down the ladder: a box's levels, then the next box's (boxladder.h).
// At either end the step stays where it is: the card says so, and the level goes on untouched.
void GameCore::Do(const cmd::NextLevel&) {
  const LadderPlace place = NextLadderPlace(Board().Size(), level_);
  if (place == LadderPlace{Board().Size(), level_}) {
    Notify(Board().Size() == BoxLadder().back() ? kLadderTopNotice : kLastLevelNotice);
    return;
  }
  AskForLevel(place);
}

void GameCore::Do(const cmd::PreviousLevel&) {
  const LadderPlace place = PreviousLadderPlace(Board().Size(), level_);
  if (place == LadderPlace{Board().Size(), level_}) {
    if (level_ > 0) Notify(kFirstLevelNotice);
    return;
  }
  AskForLevel(place);
}

void GameCore::Do(const cmd::LevelPicker&) {
  view_.picker = !view_.picker;
  changes_.picker = true;
}

void GameCore::Do(const cmd::PickLevel& pick) {
  const std::vector<LadderStep> steps = LadderSteps();
  if (pick.step >= steps.size()) return;
  view_.picker = false;
  changes_.picker = true;
  AskForLevel(steps[pick.step].place);
}

std::vector<PickerRow> GameCore::Picker() const {
  return PickerRows(*record_);
}

void GameCore::ShareLevelRecord(std::shared_ptr<LevelRecord> record) {
  if (record) record_ = std::move(record);
}

// The wave runs out from the press that solved the level, or the box's middle; a box too large to
// redraw whole at every tick is not celebrated.
void GameCore::Celebrate() {
  const GridSize size = Board().Size();
  if (size.CellCount() > kMostCelebratedCells) return;
  const CellIndex middle{size.x / 2, size.y / 2, size.z / 2};
  const CellIndex from = lastPressed_ && size.Contains(*lastPressed_) ? *lastPressed_ : middle;
  view_.celebration = ViewState::Celebration{from, 0.0};
  changes_.allCells = true;
}

// Any change of the board ends the celebration: the cubes show the board as it now stands.
void GameCore::EndCelebration() noexcept {
  if (!view_.celebration) return;
  view_.celebration.reset();
  changes_.allCells = true;
}

void GameCore::Notify(std::string line) {
  notice_ = std::move(line);
  noticeSeconds_ = kNoticeSeconds;
  if (!view_.card) cardForNotice_ = true;
  view_.card = true;
  changes_.card = true;
}

void GameCore::AskForLevel(LadderPlace place) {
  if (place.box.CellCount() == 0) return;
  dealGeneration_ = ++lastGeneration_;
  changes_.work.push_back({SolverPurpose::Level, place.box, {}, dealGeneration_, place.level});
}

// An empty box is dealt too: a game waiting for its board shows once it is in.
void GameCore::Do(const cmd::RandomGame& random) {
  dealGeneration_ = ++lastGeneration_;
  changes_.work.push_back({SolverPurpose::Random,
                           Board().Size(),
                           {},
                           dealGeneration_,
                           0,
                           random.seed.value_or(FreshSeed())});
}

// As a new game starts: every lamp lit, and nothing left of a preview.
void GameCore::Do(const cmd::NewGame&) {
  BeginBoard(EveryLamp(1));
  view_.previewInverted.clear();
  changes_.allCells = true;
}

// A level on its first board is shared as the level itself: whoever pastes it plays the same
// board with the same par, at its place on the ladder.
void GameCore::Do(const cmd::CopyCode&) {
  const bool levelCode =
      level_ > 0 && session_.MoveCount() == 0 && Board().Board() == session_.StartBoard();
  changes_.clipboard = levelCode ? EncodeLevelCode(Board().Size(), level_)
                                 : EncodeBoardCode(Board().Size(), Board().Board());
  Notify(levelCode ? kLevelCodeCopiedNotice : kCodeCopiedNotice);
}

// A level code deals its level, on its own box; a board code begins its board, on its own box
// where that is another (within the memory budget, or the card says why not).
void GameCore::Do(const cmd::PasteCode& paste) {
  const std::string_view text = std::string_view(paste.text).substr(0, LongestPaste());
  if (const std::optional<LevelCodeReading> level = DecodeLevelCode(text)) {
    if (!level->message.empty() || level->level < 1 || level->box.CellCount() == 0) {
      RefusePaste(level->message.empty() ? kDamagedBoardCode : level->message);
      return;
    }
    CheckGridSize(level->box, budget_);
    AskForLevel({level->box, level->level});
    return;
  }
  BoardCodeReading reading = DecodeBoardCode(text, Board().Size());
  if (!reading.board) {
    const std::optional<GridSize> box = ForeignCodeBox(text, Board().Size());
    if (!box || box->CellCount() > kLargestBoxACodeOpens.CellCount()) {
      RefusePaste(reading.message);
      return;
    }
    reading = DecodeBoardCode(text, *box);
    ChangeBox(*box, false);
  }
  const bool newBox = changes_.box;
  BeginBoard(*reading.board);
  ShowCardForLevel();
  if (newBox) notice_ = NewBoxNotice(Board().Size());
}

void GameCore::RefusePaste(std::string line) {
  notice_ = std::move(line);
  noticeSeconds_ = 0.0;
  view_.card = true;  // the one line saying why must be seen
  cardForNotice_ = false;
  changes_.card = true;
}

// Hints need the solver; on boxes beyond it the keys do nothing.
void GameCore::Do(const cmd::Hint&) {
  if (SolverCovers()) AskForHints(ViewState::Hints::NextMove);
}

void GameCore::Do(const cmd::Solution&) {
  if (view_.hints == ViewState::Hints::Solution) {
    view_.hints = ViewState::Hints::Off;
    hintGeneration_ = 0;
    ShowHintMarks({});
  } else if (SolverCovers()) {
    session_.CountHint();
    AskForHints(ViewState::Hints::Solution);
    changes_.card = true;
  }
}

void GameCore::FollowBoardWithHints(std::optional<CellIndex> pressed) {
  switch (view_.hints) {
    case ViewState::Hints::Off:
      return;
    case ViewState::Hints::NextMove:
      view_.hints = ViewState::Hints::Off;
      hintGeneration_ = 0;
      ShowHintMarks({});
      return;
    case ViewState::Hints::Solution:
      break;
  }
  // Pressing a cell of a solution leaves a solution without it; pressing another adds it.
  if (pressed) {
    std::vector<CellIndex> marks = view_.hintMarks;
    const auto at = std::lower_bound(marks.begin(), marks.end(), *pressed, VisitingOrder());
    if (at != marks.end() && *at == *pressed) {
      marks.erase(at);
    } else {
      marks.insert(at, *pressed);
    }
    ShowHintMarks(std::move(marks));
  }
  AskForHints(ViewState::Hints::Solution);
}

void GameCore::AskForHints(ViewState::Hints hints) {
  view_.hints = hints;
  hintGeneration_ = ++lastGeneration_;
  const SolverPurpose purpose =
      hints == ViewState::Hints::NextMove ? SolverPurpose::NextMove : SolverPurpose::Solution;
  changes_.work.push_back({purpose, Board().Size(), Board().Board(), hintGeneration_});
}

// Par belongs to a game being played: it is worked out once the game shows, for the board the
// game starts from.
void GameCore::AskForPar() {
  if (!SolverCovers()) return;
  parGeneration_ = ++lastGeneration_;
  changes_.work.push_back(
      {SolverPurpose::Par, Board().Size(), session_.StartBoard(), parGeneration_});
}

// A solution shown on a large box has hundreds of thousands of marks, and a move changes few of
// them: only the cells whose mark comes or goes change.
void GameCore::ShowHintMarks(std::vector<CellIndex> cells) {
  std::swap(cells, view_.hintMarks);
  std::set_symmetric_difference(cells.begin(), cells.end(), view_.hintMarks.begin(),
                                view_.hintMarks.end(), std::back_inserter(changes_.cells),
                                VisitingOrder());
}

void GameCore::Do(const SolverAnswer& answer) {
  if (const auto refused = RefusedAnswer(answer, Board().Size())) return Do(*refused);
  if (WorkerFor(answer.purpose) == SolverWorker::Deal) {
    TakeDeal(answer);
    return;
  }
  if (answer.purpose == SolverPurpose::Par) {
    if (parGeneration_ == 0 || answer.generation != parGeneration_) return;
    parGeneration_ = 0;
    parFailure_ = answer.failure;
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
  if (hintGeneration_ == 0 || answer.generation != hintGeneration_ || view_.hints != asked) return;
  hintGeneration_ = 0;
  changes_.card = true;
  hintFailure_ = startSolution_ ? std::string() : answer.failure;
  if (!hintFailure_.empty()) {
    view_.hints = ViewState::Hints::Off;
    ShowHintMarks({});
    return;
  }
  std::vector<CellIndex> marks = ShortestMarks(answer);
  if (asked == ViewState::Hints::NextMove) {
    if (marks.empty()) {
      view_.hints = ViewState::Hints::Off;
      ShowHintMarks({});
      return;
    }
    marks.resize(1);
    // Asked again on the same board, the same mark is no new hint.
    if (!view_.IsHintMarked(marks.front())) session_.CountHint();
  }
  ShowHintMarks(std::move(marks));
}

std::vector<CellIndex> GameCore::ShortestMarks(const SolverAnswer& answer) const {
  std::optional<std::vector<CellIndex>> known = KnownSolution();
  if (known && (!answer.solution || known->size() < answer.solution->presses.size())) {
    return *std::move(known);
  }
  return answer.solution ? answer.solution->presses : std::vector<CellIndex>{};
}

std::optional<std::vector<CellIndex>> GameCore::KnownSolution() const {
  if (!startSolution_) return std::nullopt;
  std::vector<CellIndex> presses = session_.PressesSinceRestart();
  presses.insert(presses.end(), startSolution_->begin(), startSolution_->end());
  std::sort(presses.begin(), presses.end(), VisitingOrder());
  // A cell pressed an even number of times is not pressed at all.
  std::vector<CellIndex> solution;
  for (std::size_t at = 0; at < presses.size();) {
    std::size_t end = at;
    while (end < presses.size() && presses[end] == presses[at]) ++end;
    if ((end - at) % 2 == 1) solution.push_back(presses[at]);
    at = end;
  }
  return solution;
}

void GameCore::Do(const cmd::Shown& shown) {
  if (shown.touchScreen) NoteTouchScreen();
  shown_ = true;
  clockRunning_ = !solvedInMoves_;
  if (!session_.StartPar() && parGeneration_ == 0) AskForPar();
  changes_.card = true;
}

void GameCore::Do(const cmd::TouchDown& down) {
  NoteTouchScreen();
  FollowTouch(touch_.Down(OnMap(down.touch)));
}

void GameCore::NoteTouchScreen() {
  if (touchScreen_) return;
  touchScreen_ = true;
  changes_.card = true;
}

// A board set by other means than a move: a new session, and the record starts again with it.
void GameCore::Do(const cmd::NewBoard& board) {
  if (board.board.size() != static_cast<std::size_t>(Board().Size().CellCount())) return;
  BeginBoard(board.board);
}

// Hints belong to the board they were asked for: a new board starts without them.
void GameCore::TurnHintsOff() {
  view_.hints = ViewState::Hints::Off;
  hintGeneration_ = 0;
  ShowHintMarks({});
}

void GameCore::BeginBoard(const std::vector<std::uint8_t>& board, bool askForPar) {
  level_ = 0;
  EndCelebration();  // even where the new board changes no cell
  startSolution_.reset();
  EndFades();
  session_.Begin(board);
  BeginRecord(askForPar);
}

void GameCore::BeginRecord(bool askForPar) {
  dealGeneration_ = 0;
  notice_.clear();
  noticeSeconds_ = 0.0;
  StartRecord();
  TurnHintsOff();
  if (shown_ && askForPar) AskForPar();
  changes_.card = true;
}

// A level is a board with its par known from the deal: exact where every press was checked to
// count, "at most" elsewhere. A random board's par is worked out as any other board's.
void GameCore::TakeDeal(const SolverAnswer& answer) {
  if (dealGeneration_ == 0 || answer.generation != dealGeneration_) return;
  dealGeneration_ = 0;
  const bool level = answer.purpose == SolverPurpose::Level;
  // A level on the ladder's next box brings that box.
  if (level && answer.failure.empty() && answer.size != Board().Size() &&
      answer.board.size() == static_cast<std::size_t>(answer.size.CellCount())) {
    ChangeBox(answer.size, true);
  }
  if (!answer.failure.empty() ||
      answer.board.size() != static_cast<std::size_t>(Board().Size().CellCount())) {
    changes_.dealFailure = answer.failure.empty() ? "no board" : answer.failure;
    notice_ = (level ? "Level unavailable: " : "Random game not dealt: ") + changes_.dealFailure;
    changes_.card = true;
    return;
  }
  BeginBoard(answer.board, !level);
  changes_.dealt = true;
  if (!level) return;
  level_ = answer.level;
  ShowCardForLevel();
  if (answer.solution) {
    session_.SetStartPar(
        {static_cast<std::int64_t>(answer.solution->presses.size()), answer.solution->exact});
    std::vector<CellIndex> presses = answer.solution->presses;
    std::sort(presses.begin(), presses.end(), VisitingOrder());
    startSolution_ = std::make_shared<const std::vector<CellIndex>>(std::move(presses));
  }
}

LayerMapRequest GameCore::MapRequest() const {
  const LayerMapFacing facing = LayerMapFacing::Seen(camera_.Frame());
  const GridSize size = Board().Size();
  const std::int32_t front = facing.fromHigh ? Peel::Component(size, facing.axis) - 1 : 0;
  return {size,
          facing,
          viewSize_.width,
          viewSize_.height,
          viewSize_.deviceScale,
          view_.mapFocus ? Peel::Component(*view_.mapFocus, facing.axis) : front};
}

LayerMapLayout GameCore::Map() const {
  if (!view_.map) return {};
  return LayOutLayerMap(MapRequest());
}

bool GameCore::PointerOnMap() const {
  return pointer_.known && OnMap(pointer_.x, pointer_.y);
}

bool GameCore::OnMap(double x, double y) const {
  return view_.map && Map().panel.Contains(x, y);
}

cmd::Touch GameCore::OnMap(cmd::Touch touch) const {
  if (OnMap(touch.x, touch.y)) touch.cell = CellAt(Map(), touch.x, touch.y);
  return touch;
}

void GameCore::FocusMapOn(CellIndex cell) {
  if (view_.mapFocus == cell) return;
  view_.mapFocus = cell;
  changes_.map = view_.map;
}

// A notch forward shows the layers one further back.
void GameCore::ScrollMap(double notches) {
  if (notches == 0.0) return;
  const auto steps = static_cast<std::int32_t>(notches > 0.0 ? std::max(1.0, std::round(notches))
                                                             : std::min(-1.0, std::round(notches)));
  const LayerMapRequest request = MapRequest();
  const std::int32_t layer = ScrollLayers(request, steps);
  CellIndex focus = view_.mapFocus.value_or(CellIndex{});
  const int axis = request.facing.axis;
  (axis == 0 ? focus.i : axis == 1 ? focus.j : focus.k) = layer;
  FocusMapOn(focus);
  // The squares moved under the pointer: it hovers the one now there.
  Do(cmd::PointerOver{});
}

void GameCore::Do(const cmd::LayerMap&) {
  view_.map = !view_.map;
  changes_.map = true;
  if (view_.hover) Changed(*view_.hover);  // an unlit hovered cell shows its outline with the map
  MovedUnderPointer();
}

void GameCore::Do(const cmd::FullView&) {
  view_.fullView = !view_.fullView;
  changes_.fullView = true;
}

// A new size moves the picture, and the map with it, under the pointer.
void GameCore::Do(const cmd::ViewSize& size) {
  if (size.width == viewSize_.width && size.height == viewSize_.height &&
      size.deviceScale == viewSize_.deviceScale) {
    return;
  }
  viewSize_ = size;
  changes_.map = view_.map;
  MovedUnderPointer();
}

}  // namespace cubeflip
