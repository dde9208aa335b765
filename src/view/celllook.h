// How one cell is drawn, decided from the board and the view's state alone: the lattice of cubes is
// only a cache of this function.
#pragma once

#include <cstdint>

#include "puzzle/gridsize.h"
#include "view/viewstate.h"

namespace cubeflip {

class PuzzleGrid;

// A translucent cube, the edges of the cube (a ghost of an unlit cell), or nothing.
enum class CellShape : std::uint8_t { Hidden, Cube, Ghost };
// Red for the hovered cell, else the shape's own colour.
enum class CellTint : std::uint8_t { Normal, Highlight };

// Outlines drawn on top of every cube, as bits.
enum CellMark : std::uint8_t {
  kCursorMark = 1,       // the keyboard cursor's cell
  kHintMark = 2,         // a cell of a shortest solution
  kContrastOutline = 4,  // the hovered cell, told apart without colour
  kHintCross = 8,        // a hint mark, told apart without colour
  kHoverOutline = 16,    // the hovered cell where its cube is not drawn, in the hover's colour
};

struct CellLook {
  CellShape shape = CellShape::Hidden;
  CellTint tint = CellTint::Normal;
  std::uint8_t marks = 0;
  // While the cell fades, its cube is drawn `fadeOpacity` opaque, from 0 (not there) to 1 (as a
  // lit cube): rising as it fades in, falling as it fades out. The shape stays the cell's as it
  // now stands.
  bool fading = false;
  float fadeOpacity = 0.0f;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// What the look of a cell depends on.
struct CellFacts {
  bool lit = false;
  bool previewInverted = false;
  bool hovered = false;
  bool cursor = false;
  bool hinted = false;
  bool peeled = false;
  bool ghosts = false;
  bool contrast = false;
  bool mapShown = false;
  bool fading = false;
  double fadeProgress = 0.0;  // while the cell's cube fades: from 0 to below 1
  // How bright the celebration's wave makes the cell's cube, from 0 (not passing) to 1.
  double glow = 0.0;
};

// The celebration's wave at `cell`: 0 away from its front, 1 on it.
double CelebrationGlow(const ViewState::Celebration& celebration, GridSize box, CellIndex cell);

CellLook LookOf(const CellFacts& facts);
CellFacts FactsOf(const PuzzleGrid& grid, const ViewState& view, CellIndex cell);
inline CellLook LookOfCell(const PuzzleGrid& grid, const ViewState& view, CellIndex cell) {
  return LookOf(FactsOf(grid, view, cell));
}

}  // namespace cubeflip
