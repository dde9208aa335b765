// Where the layer map goes: the box as its layers side by side in a panel at one edge of the view,
// one square a cell, and the way back from a point to its cell; arithmetic only, no drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/gridsize.h"
#include "view/cameraframe.h"

namespace cubeflip {

// In the view's logical pixels, y down; a point on the right or bottom edge lies outside.
struct Rect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  bool Contains(double px, double py) const {
    return px >= x && px < Right() && py >= y && py < Bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Which layers the map shows first and how a layer's squares lie: the two steps go one each along
// the two axes within a layer, as Seen makes them. The defaults are the start view's: layers
// across i from its high side, k falling to the right, j falling downwards.
struct LayerMapFacing {
  int axis = 0;                   // across the layers, as Peel::axis
  bool fromHigh = true;           // the front layer is the last along `axis`, as Peel::fromHigh
  CellIndex rightStep{0, 0, -1};  // from a square's cell to the cell of the square right of it
  CellIndex downStep{0, -1, 0};   // from a square's cell to the cell of the square below it

  // The box as `camera` sees it: the front layer is the one PeelFacing peels first, and within a
  // layer the squares run as the cubes do on the screen, so the arrow keys' LatticeStepFor moves
  // one square, wherever it stays within the layer.
  static LayerMapFacing Seen(const CameraFrame& camera);

  friend bool operator==(const LayerMapFacing&, const LayerMapFacing&) = default;
};

struct LayerMapRequest {
  GridSize size;
  LayerMapFacing facing;
  double width = 0.0;  // the view, in logical pixels
  double height = 0.0;
  // Device pixels per logical pixel: every edge of the map falls on a whole device pixel.
  double deviceScale = 1.0;
  // The index along the axis of the layer kept in the middle of those shown when not all fit
  // (the hovered or the cursor's cell's layer).
  std::int32_t focusLayer = 0;
  // The player uses fingers: every square, button and text is sized for one.
  bool touch = false;
};

enum class LayerMapEdge { Bottom, Right };

struct LayerMapLayer {
  std::int32_t layer = 0;  // index along the facing's axis
  Rect squares;            // the layer's squares and the gaps between them
  Rect label;              // just above `squares`, for a short text such as the layer's number
  CellIndex topLeft;       // the cell of the top-left square
};

// Along the top of the panel while some layers are hidden: a button either end that pages the
// layers shown towards the front or the back, and the caption between them.
struct LayerMapPager {
  Rect towardsFront;
  Rect towardsBack;
  Rect caption;
};

// Which way a pager button moves the layers shown: a page towards the front or the back.
enum class MapPage { TowardsFront = -1, TowardsBack = 1 };

struct LayerMapLayout {
  GridSize size;
  LayerMapFacing facing;
  LayerMapEdge edge = LayerMapEdge::Bottom;
  bool touch = false;                 // as requested
  Rect panel;                         // around everything shown; empty when nothing is
  double square = 0.0;                // a square's side
  double pitch = 0.0;                 // from one square to the next: the side and the gap
  std::int32_t across = 0;            // squares in a row of a layer
  std::int32_t down = 0;              // rows of a layer
  std::vector<LayerMapLayer> layers;  // those shown, front first, whole and consecutive
  std::int32_t hiddenBefore = 0;      // layers in front of the first shown
  std::int32_t hiddenAfter = 0;       // layers behind the last shown
  std::optional<LayerMapPager> pager;  // while some layers are hidden
};

// The map along the bottom of a view at least as wide as tall, else along its right edge; along
// the other edge when that alone has room for squares of the smallest size. Every layer is shown
// if its squares can be at least 8 logical pixels (up to 16; 32 up to 40 for a finger), else as
// many whole layers as fit around the focus layer, under the pager. Costs the layers shown, never
// the box's cells.
LayerMapLayout LayOutLayerMap(const LayerMapRequest& request);

// The cell whose square holds the point; none between squares or outside them.
std::optional<CellIndex> CellAt(const LayerMapLayout& layout, double x, double y);
// The square of `cell`; none when its layer is not shown.
std::optional<Rect> SquareOf(const LayerMapLayout& layout, CellIndex cell);

// The pager's button that holds the point; none elsewhere, and while the pager is not shown.
std::optional<MapPage> PageButtonAt(const LayerMapLayout& layout, double x, double y);

// The focus layer that moves the layers shown `steps` further back (forwards when negative), as
// far as the ends allow: laid out with it, the first shown is the old first plus `steps`, clamped.
std::int32_t ScrollLayers(const LayerMapRequest& request, std::int32_t steps);
// The focus layer that shows the page of layers before or after those shown.
std::int32_t TurnPage(const LayerMapRequest& request, MapPage page);

}  // namespace cubeflip
