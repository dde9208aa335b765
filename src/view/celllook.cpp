// The look of a cell: a lit cell shows its cube, the preview inverts that, the hovered one is red;
// the extras add ghosts, marks on top, and peeled layers that show nothing; a fading cube goes from
// what it showed towards what it shows now.
//
// The hovered cell's cube is not drawn once a click put it out; where an extra lets the pointer
// reach unlit cells (a hint mark, a square of the layer map), its outline shows what a click
// presses. Without those extras the game keeps its own picture: a cube put out is gone.
#include "view/celllook.h"

#include "puzzle/grid.h"
#include "view/viewstate.h"

namespace cubeflip {

CellLook LookOf(const CellFacts& facts) {
  CellLook look;
  look.tint = facts.hovered ? CellTint::Highlight : CellTint::Normal;
  if (facts.peeled) return look;
  const bool shown = facts.lit != facts.previewInverted;
  if (shown) {
    look.shape = CellShape::Cube;
  } else if (facts.ghosts) {
    look.shape = CellShape::Ghost;
  }
  if (facts.fading) {
    const auto progress = static_cast<float>(facts.fadeProgress);
    look.fading = true;
    look.fadeOpacity = shown ? progress : 1.0f - progress;
  }
  if (facts.cursor) look.marks |= kCursorMark;
  if (facts.hinted) look.marks |= facts.contrast ? kHintMark | kHintCross : kHintMark;
  if (facts.hovered && facts.contrast) look.marks |= kContrastOutline;
  const bool reachedUnlit = facts.hinted || facts.mapShown;
  if (facts.hovered && !facts.contrast && !facts.cursor && reachedUnlit &&
      look.shape == CellShape::Hidden) {
    look.marks |= kHoverOutline;
  }
  return look;
}

CellFacts FactsOf(const PuzzleGrid& grid, const ViewState& view, CellIndex cell) {
  CellFacts facts;
  facts.lit = grid.IsLit(cell);
  facts.previewInverted = view.IsPreviewInverted(cell);
  facts.hovered = view.hover == cell;
  facts.cursor = view.cursor == cell;
  facts.hinted = view.IsHintMarked(cell);
  facts.peeled = view.peel.Hides(grid.Size(), cell);
  facts.ghosts = view.ghosts;
  facts.contrast = view.contrast;
  facts.mapShown = view.map;
  if (!view.fades.empty()) {
    if (const std::optional<double> progress = view.FadeProgress(cell)) {
      facts.fading = true;
      facts.fadeProgress = *progress;
    }
  }
  return facts;
}

}  // namespace cubeflip
