// How one cell is drawn, decided from the board and the view's state alone: the lattice of cubes is
// only a cache of this function.
#pragma once

#include <cstdint>

#include "puzzle/gridsize.h"

namespace cubeflip {

class PuzzleGrid;
struct ViewState;

enum class CellShape : std::uint8_t { Hidden, Cube };
enum class CellTint : std::uint8_t { Normal, Highlight };

struct CellLook {
  CellShape shape = CellShape::Hidden;
  CellTint tint = CellTint::Normal;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// What the look of a cell depends on.
struct CellFacts {
  bool lit = false;
  bool previewInverted = false;
  bool hovered = false;
};

CellLook LookOf(const CellFacts& facts);
CellFacts FactsOf(const PuzzleGrid& grid, const ViewState& view, CellIndex cell);
inline CellLook LookOfCell(const PuzzleGrid& grid, const ViewState& view, CellIndex cell) {
  return LookOf(FactsOf(grid, view, cell));
}

}  // namespace cubeflip
