// What the layer map shows in each square, decided from the board and the view's state alone, as
// rectangles and texts with their colours: each front end only paints them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/layermap.h"

namespace cubeflip {

class PuzzleGrid;
struct ViewState;

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// One square: filled where the lamp is lit, outlined always; a hint mark is an inner square.
struct MapSquare {
  Rect rect;
  CellIndex cell;
  bool filled = false;
  Rgba fill;
  Rgba outline;
  double outlineWidth = 1.0;  // logical pixels, drawn inside the square
  bool hinted = false;
  Rgba hint;

  friend bool operator==(const MapSquare&, const MapSquare&) = default;
};

struct MapLabel {
  Rect rect;
  std::string text;
  Rgba colour;

  friend bool operator==(const MapLabel&, const MapLabel&) = default;
};

struct LayerMapPicture {
  Rect panel;  // empty when the map is hidden
  Rgba panelFill;
  Rgba panelOutline;
  std::vector<MapSquare> squares;
  std::vector<MapLabel> labels;
};

// The cubes' colours, as the map shows them; a peeled layer's squares are faded.
inline constexpr Rgba kMapLit{0, 0, 255, 255};
inline constexpr Rgba kMapUnlitOutline{150, 150, 150, 255};
inline constexpr Rgba kMapHover{255, 0, 0, 255};
inline constexpr Rgba kMapContrastHover{0, 0, 0, 255};
inline constexpr Rgba kMapHint{0, 179, 0, 255};
inline constexpr std::uint8_t kMapPeeledAlpha = 70;

// Costs the squares shown, never the box's cells.
LayerMapPicture PictureOfLayerMap(const LayerMapLayout& layout, const PuzzleGrid& board,
                                  const ViewState& view);

}  // namespace cubeflip
