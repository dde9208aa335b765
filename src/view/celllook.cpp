// The look of a cell: a lit cell shows its cube, the preview inverts that, the hovered one is red.
#include "view/celllook.h"

#include "puzzle/grid.h"
#include "view/viewstate.h"

namespace cubeflip {

CellLook LookOf(const CellFacts& facts) {
  CellLook look;
  look.shape = facts.lit != facts.previewInverted ? CellShape::Cube : CellShape::Hidden;
  look.tint = facts.hovered ? CellTint::Highlight : CellTint::Normal;
  return look;
}

CellFacts FactsOf(const PuzzleGrid& grid, const ViewState& view, CellIndex cell) {
  CellFacts facts;
  facts.lit = grid.IsLit(cell);
  facts.previewInverted = view.IsPreviewInverted(cell);
  facts.hovered = view.hover == cell;
  return facts;
}

}  // namespace cubeflip
