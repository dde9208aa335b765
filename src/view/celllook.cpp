// The look of a cell: a lit cell shows its cube, the preview inverts that, the hovered one is red;
// the extras add ghosts, marks on top, and peeled layers that show nothing; a fading cube goes from
// what it showed towards what it shows now.
//
// The hovered cell's cube is not drawn once a click put it out; where an extra lets the pointer
// reach unlit cells (a hint mark, a square of the layer map), its outline shows what a click
// presses. Without those extras the game keeps its own picture: a cube put out is gone.
#include "view/celllook.h"

#include <algorithm>
#include <cmath>

#include "puzzle/grid.h"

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
  // The wave lights an unlit cube as it passes; a cube still fading out finishes first.
  if (facts.glow > 0.0 && !shown && !facts.fading) {
    look.fading = true;
    look.fadeOpacity = static_cast<float>(facts.glow);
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

// The front runs from the wave's start to past the farthest corner in kCelebrationSeconds, a
// couple of cells wide, and fades as it goes.
double CelebrationGlow(const ViewState::Celebration& celebration, GridSize box, CellIndex cell) {
  constexpr double kWidth = 1.5;  // cells either side of the front that still glow
  const auto span = [](std::int32_t from, std::int32_t size) {
    return static_cast<double>(std::max(from, size - 1 - from));
  };
  const double farthest = std::hypot(span(celebration.from.i, box.x), span(celebration.from.j, box.y),
                                     span(celebration.from.k, box.z));
  const double done = celebration.seconds / ViewState::kCelebrationSeconds;
  const double front = done * (farthest + kWidth);
  const double distance =
      std::hypot(double(cell.i - celebration.from.i), double(cell.j - celebration.from.j),
                 double(cell.k - celebration.from.k));
  const double glow = 1.0 - std::fabs(distance - front) / kWidth;
  return glow <= 0.0 ? 0.0 : glow * (1.0 - 0.5 * done);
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
  if (view.celebration) facts.glow = CelebrationGlow(*view.celebration, grid.Size(), cell);
  if (!view.fades.empty()) {
    if (const std::optional<double> progress = view.FadeProgress(cell)) {
      facts.fading = true;
      facts.fadeProgress = *progress;
    }
  }
  return facts;
}

}  // namespace cubeflip
