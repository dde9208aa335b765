// The game's start, its commands behind one failure barrier, its input rules and its work routing.
#include "driver/gamedriver.h"

#include <exception>
#include <utility>
#include <variant>

#include "puzzle/boxladder.h"

namespace cubeflip {
namespace {

// What a failure whose own drawing failed draws at the next frame.
const Changes& WholePicture() {
  static const Changes kWhole = [] {
    Changes whole;
    whole.allCells = whole.camera = whole.card = whole.map = whole.picker = true;
    return whole;
  }();
  return kWhole;
}

}  // namespace

// An empty box until the first Start, so that a front end may read the board from the first.
GameDriver::GameDriver(GamePlatform& platform) : platform_(&platform) {
  core_.emplace();
  core_->ShareLevelRecord(record_);
}

void GameDriver::ShareLevelRecord(std::shared_ptr<LevelRecord> record) {
  record_ = std::move(record);
  if (core_) core_->ShareLevelRecord(record_);
}

// Every large allocation (the board, the session's copy, the cubes) is made beside the game
// played, so a box refused, or memory running out, leaves that game as it was.
bool GameDriver::Start(GridSize size, const StorageBudget& budget, const GameSetup::Pace& pace) {
  CheckGridSize(size, budget);
  auto setUp = std::make_unique<GameSetup>(size, budget, scene_, pace);
  if (GameSetup::IsSliced(size, pace)) {
    setUp_ = std::move(setUp);
    return true;
  }
  while (!setUp->Step()) {
  }
  setUp_ = std::move(setUp);
  FinishSetUp();
  return false;
}

bool GameDriver::SetUpStep() {
  try {
    if (!setUp_->Step()) return false;
  } catch (...) {
    setUp_.reset();
    throw;
  }
  FinishSetUp();
  return true;
}

double GameDriver::SetUpProgress() const {
  return setUp_ ? setUp_->Progress() : 1.0;
}

void GameDriver::FinishSetUp() {
  const std::unique_ptr<GameSetup> setUp = std::move(setUp_);
  const bool hadGame = game_;
  const bool wasFullView = hadGame && core_->View().fullView;
  EndGame();
  try {
    Changes changes = setUp->Finish(*core_);
    game_ = true;
    // What the old game showed beyond the scene goes with it.
    if (hadGame) changes.card = changes.map = changes.picker = true;
    if (wasFullView) platform_->ShowFullView(false);
    DrawChanges(changes);
    ActOn(changes);
  } catch (...) {
    EndGame();
    throw;
  }
  // The new game's map is laid out in the view the old one had.
  if (viewSize_) Apply(*viewSize_);
}

void GameDriver::EndGame() {
  platform_->CancelWork();
  for (Awaited& slot : awaited_) slot.ticket = 0;
  game_ = false;
  shown_ = false;
  awaitingDeal_ = false;
  if (winMessage_) {
    winMessage_ = false;
    platform_->ShowWinMessage(false);
  }
  // An empty box again, for the front end to read until the next game.
  core_.reset();
  core_.emplace();
  core_->ShareLevelRecord(record_);
}

bool GameDriver::Begin(Pattern pattern) {
  if (pattern == Pattern::kAllLit) return true;
  awaitingDeal_ = true;
  Apply(cmd::RandomGame{});
  return false;
}

void GameDriver::Shown(bool touchScreen) {
  if (!game_) return;
  shown_ = true;
  Apply(cmd::Shown{touchScreen});
}

void GameDriver::Apply(const Command& command) {
  if (!game_) return;
  try {
    bool drawn = false;
    const Changes changes = core_->Apply(command, [&](const Changes& made) {
      DrawChanges(made);
      drawn = true;
    });
    if (!drawn) DrawChanges(changes);
    ActOn(changes);
  } catch (...) {
    FollowFailure(std::current_exception());
  }
}

void GameDriver::FollowFailure(std::exception_ptr failure) noexcept {
  if (!game_) return;
  try {
    DrawChanges(core_->NoteFailure(ReasonOfFailure(std::move(failure))));
  } catch (...) {
    // Memory short again: the next frame draws the picture, the card and the map whole.
    wholePictureDue_ = true;
  }
}

void GameDriver::DrawChanges(const Changes& changes) {
  const Changes& shown = wholePictureDue_ ? WholePicture() : changes;
  scene_.Follow(shown, *core_);
  Redraw redraw;
  redraw.card = shown.card;
  const bool mapMoved = shown.map || shown.camera || shown.allCells || !shown.cells.empty();
  redraw.map = mapMoved && (core_->View().map || mapShown_);
  redraw.picker = shown.picker;
  redraw.playedLevel = !shown.picker && shown.card && pickerShown_;
  platform_->Draw(redraw);
  mapShown_ = core_->View().map;
  pickerShown_ = core_->View().picker;
  wholePictureDue_ = false;
}

void GameDriver::ActOn(const Changes& changes) {
  if (changes.repick) {
    const GameCore::PointerPlace& pointer = core_->Pointer();
    Apply(cmd::PointerOver{platform_->CellAt(pointer.x, pointer.y)});
  }
  if (awaitingDeal_ && !changes.dealFailure.empty()) {
    EndGame();
    platform_->StartFailed(DealFailureMessage(changes.dealFailure));
    return;
  }
  if (awaitingDeal_ && changes.dealt) {
    awaitingDeal_ = false;
    platform_->ShowGame();
  }
  if (!game_) return;
  if (changes.fullView) platform_->ShowFullView(core_->View().fullView);
  for (const SolverWork& work : changes.work) StartWork(work);
  if (!changes.clipboard.empty()) platform_->WriteClipboard(changes.clipboard);
  if (changes.readClipboard) platform_->ReadClipboard();
  if (changes.winMessage) {
    winMessage_ = true;
    platform_->ShowWinMessage(true);
  }
}

// A newer piece of work takes its slot's ticket: the older one's answer, whenever it comes, is
// stale. Work the platform cannot even start is answered as failed at once.
void GameDriver::StartWork(const SolverWork& work) {
  const SolverWorker slot = WorkerFor(work.purpose);
  Awaited& awaited = awaited_[static_cast<std::size_t>(slot)];
  awaited.ticket = ++lastTicket_;
  awaited.failed = FailedAnswer(work, {});
  try {
    platform_->RunWork(slot, awaited.ticket, work);
  } catch (...) {
    WorkFailed(awaited.ticket, ReasonOfFailure(std::current_exception()));
  }
}

std::optional<SolverAnswer> GameDriver::Answered(std::uint64_t ticket) {
  for (Awaited& slot : awaited_) {
    if (ticket == 0 || slot.ticket != ticket) continue;
    slot.ticket = 0;
    return std::move(slot.failed);
  }
  return std::nullopt;
}

void GameDriver::TakeAnswer(std::uint64_t ticket, SolverAnswer answer) {
  if (Answered(ticket)) Apply(answer);
}

void GameDriver::WorkFailed(std::uint64_t ticket, const std::string& reason) {
  std::optional<SolverAnswer> failed = Answered(ticket);
  if (!failed) return;
  failed->failure = reason.empty() ? "the solver stopped" : reason;
  Apply(*failed);
}

bool GameDriver::PointerMove(double x, double y, unsigned buttons, unsigned modifiers) {
  if (!TakesInput()) return false;
  const cmd::PointerMove move{x, y, buttons, modifiers, platform_->CellAt(x, y)};
  Apply(move);
  return cmd::TurnsTheBox(move);
}

bool GameDriver::PointerDown(double x, double y, PointerButton button) {
  if (!TakesInput()) return false;
  Apply(cmd::PointerDown{x, y, button});
  return true;
}

bool GameDriver::PointerUp(double x, double y, PointerButton button) {
  if (!TakesInput()) return false;
  Apply(cmd::PointerUp{x, y, button});
  return true;
}

bool GameDriver::Wheel(double notches) {
  if (!TakesInput()) return false;
  if (notches != 0.0) Apply(cmd::Zoom{notches});
  return true;
}

// A finger lifted while the win message shows still ends its gesture, so none stays down.
bool GameDriver::Touch(TouchPhase phase, std::int64_t finger, double x, double y) {
  if (!Playing() || (phase == TouchPhase::Down && winMessage_)) return false;
  const cmd::Touch touch{finger, x, y, platform_->CellAt(x, y)};
  switch (phase) {
    case TouchPhase::Down:
      Apply(cmd::TouchDown{touch});
      break;
    case TouchPhase::Move:
      Apply(cmd::TouchMove{touch});
      break;
    case TouchPhase::Up:
    case TouchPhase::Cancel:
      Apply(cmd::TouchUp{touch, phase == TouchPhase::Cancel});
      break;
  }
  return true;
}

bool GameDriver::Key(const KeyPress& key) {
  if (!TakesInput() || key.modifierAlone) return false;
  const CommandRow* row = key.input ? RowFor(*key.input, key.modifiers) : nullptr;
  Apply(row ? row->command : Command(cmd::Nothing{}));
  return row != nullptr;
}

void GameDriver::PressRow(std::size_t row) {
  const auto table = CommandTable();
  if (!TakesInput() || row >= table.size() || table[row].button.empty()) return;
  Apply(table[row].command);
}

void GameDriver::PickLevel(std::size_t step) {
  if (TakesInput()) Apply(cmd::PickLevel{step});
}

void GameDriver::Paste(const std::string& text) {
  if (TakesInput()) Apply(cmd::PasteCode{text});
}

void GameDriver::CloseWinMessage() {
  if (!winMessage_) return;
  winMessage_ = false;
  platform_->ShowWinMessage(false);
}

void GameDriver::FullViewEnded() {
  if (game_ && core_->View().fullView) Apply(cmd::FullView{});
}

void GameDriver::ViewSize(double width, double height, double deviceScale) {
  viewSize_ = cmd::ViewSize{width, height, deviceScale};
  Apply(*viewSize_);
}

void GameDriver::Frame(double seconds) {
  if (!Playing()) return;
  Apply(cmd::Tick{seconds});
  try {
    platform_->DrawFrame();
  } catch (...) {
    FollowFailure(std::current_exception());
  }
}

LayerMapDrawing GameDriver::MapDrawing() const {
  return DrawingOf(PictureOfLayerMap(core_->Map(), core_->Board(), core_->View()));
}

GameDriver::PickerShown GameDriver::Picker(bool withRows) const {
  PickerShown picker;
  picker.shown = core_->View().picker;
  if (picker.shown && withRows) picker.rows = core_->Picker();
  const std::int64_t level = core_->Status().level;
  if (level > 0) picker.played = LadderStepIndex({core_->Board().Size(), level});
  return picker;
}

}  // namespace cubeflip
