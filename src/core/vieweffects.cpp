// The view's effects: hover, preview, cursor, peel, spread, fades, celebration, hint marks.
#include "core/vieweffects.h"

#include <algorithm>
#include <iterator>

namespace cubeflip {

void ViewEffects::List(CellIndex cell) noexcept {
  // Past an eighth of the box (a new board on a large one), following every cell costs less than
  // listing the changed ones, at twelve bytes a cell.
  constexpr std::size_t kAlwaysListed = 4096;
  if (changes_.cells.size() >= kAlwaysListed &&
      changes_.cells.size() >= static_cast<std::size_t>(board_.Size().CellCount() / 8)) {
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

void ViewEffects::HoverOver(std::optional<CellIndex> after) {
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

void ViewEffects::HoverPointed(std::optional<CellIndex> cell, bool fromMap) {
  if (const std::optional<CellIndex> cursor = view_.cursor) {
    view_.cursor.reset();
    Changed(*cursor);
  }
  const bool inBox = cell && board_.Contains(*cell);
  HoverOver(inBox ? cell : std::nullopt);
  if (inBox && !fromMap) FocusMapOn(*cell);
}

void ViewEffects::RestorePreviewedCells(std::optional<CellIndex> keep) {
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

void ViewEffects::BlinkNeighbours(CellIndex centre) {
  for (const CellIndex& step : kFaceNeighbourSteps) {
    const CellIndex cell = centre + step;
    if (!board_.Contains(cell)) continue;
    view_.TogglePreview(cell);
    Changed(cell);
  }
}

void ViewEffects::MovedUnderPointer(bool pointerKnown) {
  if (!pointerKnown || view_.cursor) return;
  // The pick sees the cubes as drawn: a neighbour the preview has hidden would let it through to
  // a cube behind, which the restored neighbour then covers.
  RestorePreviewedCells(std::nullopt);
  changes_.repick = true;
}

void ViewEffects::SetCursor(std::optional<CellIndex> cell) {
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

void ViewEffects::StepCursor(CursorKey key, const CameraFrame& frame) {
  const GridSize size = board_.Size();
  if (size.CellCount() == 0) return;
  if (view_.cursor) {
    SetCursor(cubeflip::StepCursor(*view_.cursor, LatticeStepFor(key, frame), size, view_.peel));
  } else if (view_.hover && !view_.peel.Hides(size, *view_.hover)) {
    SetCursor(view_.hover);  // the first cursor key shows the cursor where the pointer was
  } else {
    SetCursor(FirstCursorCell(size, view_.peel, frame));
  }
}

void ViewEffects::FocusMapOn(CellIndex cell) {
  if (view_.mapFocus == cell) return;
  view_.mapFocus = cell;
  changes_.map = view_.map;
}

void ViewEffects::Peel(bool more, const CameraFrame& frame, bool pointerKnown) {
  const GridSize size = board_.Size();
  if (more && view_.peel.layers == 0) view_.peel = PeelFacing(frame);
  std::int32_t layer = 0;  // the one layer that comes or goes
  MovedUnderPointer(pointerKnown);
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

void ViewEffects::SetSpacing(float spacing, bool pointerKnown) {
  spacing = std::clamp(spacing, ViewState::kClosedSpacing, ViewState::kWidestSpacing);
  if (spacing == view_.spacing) return;
  view_.spacing = spacing;
  changes_.camera = true;
  MovedUnderPointer(pointerKnown);
}

void ViewEffects::ToggleGhosts() {
  view_.ghosts = !view_.ghosts;
  changes_.allCells = true;
}

void ViewEffects::ToggleContrast() {
  view_.contrast = !view_.contrast;
  if (view_.hover) Changed(*view_.hover);
  for (CellIndex cell : view_.hintMarks) Changed(cell);
}

// A cube switched again while it fades turns back from where its picture is, so it never jumps;
// switched back before any tick, its picture never left and there is nothing to fade.
void ViewEffects::StartFade(CellIndex cell) {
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
void ViewEffects::FollowFades(double seconds) {
  for (ViewState::Fade& fade : view_.fades) {
    fade.seconds += seconds;
    Changed(fade.cell);
  }
  std::erase_if(view_.fades, [](const ViewState::Fade& fade) {
    return fade.seconds >= ViewState::kFadeSeconds;
  });
}

void ViewEffects::EndFades() {
  for (const ViewState::Fade& fade : view_.fades) Changed(fade.cell);
  view_.fades.clear();
}

void ViewEffects::Celebrate(std::optional<CellIndex> from) {
  const GridSize size = board_.Size();
  const CellIndex middle{size.x / 2, size.y / 2, size.z / 2};
  view_.celebration = ViewState::Celebration{from && size.Contains(*from) ? *from : middle, 0.0};
  changes_.allCells = true;
}

// A solution shown on a large box has hundreds of thousands of marks, and a move changes few of
// them.
void ViewEffects::ShowHintMarks(std::vector<CellIndex> cells) {
  std::swap(cells, view_.hintMarks);
  std::set_symmetric_difference(cells.begin(), cells.end(), view_.hintMarks.begin(),
                                view_.hintMarks.end(), std::back_inserter(changes_.cells),
                                VisitingOrder());
}

}  // namespace cubeflip
