// The game core's view commands and its clock: the cursor, the camera, peel and spread, the card,
// the controls and the picker, the blink, the fades and a level's celebration.
#include "core/gamecore.h"

#include "core/framing.h"

namespace cubeflip {

void GameCore::Do(const cmd::CursorStep& step) {
  Effects().StepCursor(step.key, state_.camera.Frame());
}

void GameCore::Do(const cmd::OrbitBy& orbit) {
  // Dragging left (dx < 0) turns the box as the pointer goes: counter-clockwise seen from above.
  state_.camera.Orbit(-orbit.dy, -orbit.dx);
  changes_.camera = true;
  MovedUnderPointer();
}

void GameCore::Do(const cmd::Home&) {
  state_.camera = CameraPlace{};
  if (state_.framedStart) FrameBox();
  changes_.camera = true;
  MovedUnderPointer();
}

void GameCore::Do(const cmd::Frame&) {
  FrameBox();
  MovedUnderPointer();
}

cmd::ViewSize GameCore::ViewOrStart() const {
  const cmd::ViewSize& viewSize = state_.input.viewSize;
  if (viewSize.width > 0.0 && viewSize.height > 0.0) return viewSize;
  return {kStartViewWidth, kStartViewHeight, 1.0};
}

void GameCore::FrameBox() {
  const cmd::ViewSize view = ViewOrStart();
  state_.camera = Framed(state_.camera, {Board().Size(), state_.view.spacing, view.width,
                                         view.height, FreeArea(Map(), view.width, view.height)});
  changes_.camera = true;
}

void GameCore::KeepFramed() {
  if (state_.camera.framed) FrameBox();
}

void GameCore::Do(const cmd::PeelLayer&) {
  Effects().Peel(true, state_.camera.Frame(), state_.input.pointer.known);
}

void GameCore::Do(const cmd::PutLayerBack&) {
  Effects().Peel(false, state_.camera.Frame(), state_.input.pointer.known);
}

void GameCore::Do(const cmd::Spread&) {
  const float before = state_.view.spacing;
  Effects().SetSpacing(before + ViewState::kSpacingStep, state_.input.pointer.known);
  if (state_.view.spacing != before) KeepFramed();
}

void GameCore::Do(const cmd::CloseSpread&) {
  const float before = state_.view.spacing;
  Effects().SetSpacing(before - ViewState::kSpacingStep, state_.input.pointer.known);
  if (state_.view.spacing != before) KeepFramed();
}

void GameCore::Do(const cmd::Controls&) {
  state_.view.controls = true;
  changes_.card = true;
}

void GameCore::Do(const cmd::LevelPicker&) {
  state_.view.picker = !state_.view.picker;
  changes_.picker = true;
}

std::vector<PickerRow> GameCore::Picker() const {
  return PickerRows(*record_);
}

void GameCore::ShareLevelRecord(std::shared_ptr<LevelRecord> record) {
  if (record) record_ = std::move(record);
}

void GameCore::Do(const cmd::FullView&) {
  state_.view.fullView = !state_.view.fullView;
  changes_.fullView = true;
}

void GameCore::Do(const cmd::EndPreview&) {
  state_.view.previewInverted.clear();
  changes_.allCells = true;
}

void GameCore::Do(const cmd::Tick& tick) {
  ViewEffects effects = Effects();
  effects.FollowFades(tick.seconds);
  ViewState& view = state_.view;
  if (view.celebration) {
    view.celebration->seconds += tick.seconds;
    if (view.celebration->seconds >= ViewState::kCelebrationSeconds) view.celebration.reset();
    changes_.allCells = true;
  }
  Keeper().Tick(tick.seconds);
  // Restarted from zero, not from the overshoot: the period is at least half a second. A level
  // cleared previews no more moves.
  state_.blinkTime += tick.seconds;
  if (state_.blinkTime >= kBlinkSeconds) {
    if (view.hover && !(state_.record.level > 0 && Board().IsSolved())) {
      effects.BlinkNeighbours(*view.hover);
    }
    state_.blinkTime = 0.0;
  }
}

// The wave runs out from the press that solved the level, or the box's middle; a box too large to
// redraw whole at every tick is not celebrated.
void GameCore::Celebrate() {
  if (Board().Size().CellCount() > kMostCelebratedCells) return;
  Effects().Celebrate(state_.record.lastPressed);
}

}  // namespace cubeflip
