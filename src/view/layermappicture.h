// What the layer map shows in each square, decided from the board and the view's state alone, as
// rectangles and texts with their colours: each front end only paints them.
#pragma once

#include <cstdint>
#include <optional>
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

// A short text in the middle of its rectangle.
struct MapLabel {
  Rect rect;
  std::string text;
  Rgba colour;
  double pixels = 0.0;  // the font's size, in logical pixels

  friend bool operator==(const MapLabel&, const MapLabel&) = default;
};

// A pager's button: its face, outline and arrow, greyed where there is no page its way.
struct MapButton {
  Rect rect;
  Rgba face;
  Rgba outline;
  MapLabel arrow;

  friend bool operator==(const MapButton&, const MapButton&) = default;
};

struct MapPager {
  MapButton towardsFront;
  MapButton towardsBack;
  MapLabel caption;  // which layers show, of how many

  friend bool operator==(const MapPager&, const MapPager&) = default;
};

struct LayerMapPicture {
  Rect panel;  // empty when the map is hidden
  Rgba panelFill;
  Rgba panelOutline;
  std::vector<MapSquare> squares;
  std::vector<MapLabel> labels;  // a layer's number from the front, or "peeled", above it
  std::optional<MapPager> pager;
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
