// The lens every view of the game shares, the scene's camera and the framing alike: a focal length
// in millimetres at a fixed 96 dots per inch. The frustum scales with the view's longer side, so
// one world unit across at depth z is PixelsAtUnitDepth / z logical pixels in a view of any size.
#pragma once

#include <algorithm>

namespace cubeflip {

inline constexpr double kDotsPerInch = 96.0;
inline constexpr double kMillimetresPerInch = 25.4;

// Logical pixels from the view's centre of a point one unit across at unit depth.
constexpr double PixelsAtUnitDepth(double focalLength) {
  return focalLength * 2.0 * kDotsPerInch / kMillimetresPerInch;
}

// The near plane's distance for a view of width x height logical pixels.
constexpr double NearPlaneDistance(double focalLength, int width, int height) {
  const double longest = std::max({width, height, 1});
  return focalLength * 2.0 * kDotsPerInch / (kMillimetresPerInch * longest);
}

}  // namespace cubeflip
