// The look of a cell: a lit cell shows its cube, the preview inverts that, the hovered one is red;
// the extras add ghosts, marks on top, and peeled layers that show nothing.
#include "view/celllook.h"

#include "puzzle/grid.h"
#include "view/viewstate.h"

namespace cubeflip {

CellLook LookOf(const CellFacts& facts) {
  CellLook look;
  look.tint = facts.hovered ? CellTint::Highlight : CellTint::Normal;
  if (facts.peeled) return look;
  if (facts.lit != facts.previewInverted) {
    look.shape = CellShape::Cube;
  } else if (facts.ghosts) {
    look.shape = CellShape::Ghost;
  }
  if (facts.cursor) look.marks |= kCursorMark;
  if (facts.hinted) look.marks |= facts.contrast ? kHintMark | kHintCross : kHintMark;
  if (facts.hovered && facts.contrast) look.marks |= kContrastOutline;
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
  return facts;
}

}  // namespace cubeflip
