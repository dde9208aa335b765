// The framing view: the camera placed, from the direction it looks in, so that the whole box,
// its middle at the middle of the view's free area, fills most of that area; arithmetic only.
#pragma once

#include "core/cameraplace.h"
#include "puzzle/gridsize.h"
#include "view/layermap.h"

namespace cubeflip {

struct FramingRequest {
  GridSize size;
  float spacing = 0.0f;    // between cube centres
  double viewWidth = 0.0;  // logical pixels
  double viewHeight = 0.0;
  Rect free;  // the part of the view the box may take
};

// The box's bounds across its cubes' faces, least and greatest corner.
struct BoxBounds {
  Vector3 least;
  Vector3 greatest;
};
BoxBounds BoundsOf(GridSize size, float spacing);

// The view less the layer map's panel, where the map shows.
Rect FreeArea(const LayerMapLayout& map, double viewWidth, double viewHeight);

// The box's widest extent across the free area, as a share of it, that framing reaches.
inline constexpr double kFramedFill = 0.9;
// The angle framing gives the free area's shorter side: a normal lens on any screen, rather than
// the wide angle a large view would have at the start's focal length.
inline constexpr double kFramedHalfTangent = 0.5;

// `from` looking in the same direction, framing the box as asked: the focal length for the free
// area's size, the pan that puts the box's middle at the area's middle, the distance that fits its
// every corner, in front of the near plane, and a depth of view that holds it from any turn.
CameraPlace Framed(const CameraPlace& from, const FramingRequest& request);

}  // namespace cubeflip
