// The layer map as shapes to paint, in order: every size, inset and line width of its picture is
// decided here, so that each front end only paints what it is given, the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/layermappicture.h"

namespace cubeflip {

// In the panel's logical pixels, its top-left corner at the origin.
struct MapShape {
  enum class Kind : std::uint8_t {
    Fill,    // `rect` filled
    Stroke,  // a line of `size` along `rect`'s edges, centred on them; 0 is one device pixel
    Text,    // `text` of `size` pixels, centred in `rect` and free to spill beyond it
  };
  Kind kind = Kind::Fill;
  Rect rect;
  Rgba colour;
  double size = 0.0;
  std::string text;

  // What the shape may paint: a front end repaints these pixels when the shape changes.
  Rect Bounds() const;

  friend bool operator==(const MapShape&, const MapShape&) = default;
};

struct LayerMapDrawing {
  Rect panel;  // where the drawing lies in the view; empty when the map is hidden
  // Under every shape, to the edges of whatever whole pixels hold the panel.
  Rgba background;
  // Every square gives the same shapes whatever it shows, transparent where it shows nothing, so
  // that two drawings of one layout match shape for shape.
  std::vector<MapShape> shapes;
};

LayerMapDrawing DrawingOf(const LayerMapPicture& picture);

}  // namespace cubeflip
