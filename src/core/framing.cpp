// The framing distance in closed form: for each corner, the least distance at which it lies
// within the free area.
#include "core/framing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "view/lens.h"
#include "view/viewstate.h"

namespace cubeflip {
namespace {

double Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Plus(Vector3 a, Vector3 b, double times = 1.0) {
  return {a.x + b.x * times, a.y + b.y * times, a.z + b.z * times};
}

std::array<Vector3, 8> CornersOf(const BoxBounds& box) {
  std::array<Vector3, 8> corners;
  for (int n = 0; n < 8; ++n) {
    corners[n] = {(n & 1) ? box.greatest.x : box.least.x, (n & 2) ? box.greatest.y : box.least.y,
                  (n & 4) ? box.greatest.z : box.least.z};
  }
  return corners;
}

}  // namespace

BoxBounds BoundsOf(GridSize size, float spacing) {
  const double half = ViewState::kCubeEdge / 2.0;
  const auto last = [&](std::int32_t count) { return spacing * (count - 1.0) + half; };
  return {{-half, -half, -half}, {last(size.x), last(size.y), last(size.z)}};
}

Rect FreeArea(const LayerMapLayout& map, double viewWidth, double viewHeight) {
  if (map.layers.empty()) return {0.0, 0.0, viewWidth, viewHeight};
  if (map.edge == LayerMapEdge::Bottom) return {0.0, 0.0, viewWidth, map.panel.y};
  return {0.0, 0.0, map.panel.x, viewHeight};
}

// With the camera at distance D before the middle M along `forward`, shifted across so that M
// shows p pixels from the free area's middle (o from the view's centre), a corner at a across, c
// up and b deeper than M shows (k a - o.x b + p.x D) / (b + D) pixels right of the area's middle
// and (-k c - o.y b + p.y D) / (b + D) below it: for a given p each bound holds from one least D
// on. A deep box's picture is not centred on M's, so p is then moved until the picture is.
namespace {

struct Corner {
  double across = 0.0;  // k a - o.x b: pixels right, times depth
  double down = 0.0;    // -k c - o.y b: pixels down, times depth
  double deeper = 0.0;  // b
};

// The least distance at which every corner lies within half the given width and height of the
// area's middle with M shown `p` from it, and beyond `nearest`.
double LeastDistance(const std::array<Corner, 8>& corners, double px, double py, double halfWidth,
                     double halfHeight, double nearest) {
  double distance = 0.0;
  for (const Corner& corner : corners) {
    const double b = corner.deeper;
    distance = std::max({distance, (corner.across - halfWidth * b) / (halfWidth - px),
                         (-corner.across - halfWidth * b) / (halfWidth + px),
                         (corner.down - halfHeight * b) / (halfHeight - py),
                         (-corner.down - halfHeight * b) / (halfHeight + py), nearest - b});
  }
  return distance;
}

// The move of p along one axis that brings the middle of the corners' extent there to the area's
// middle, as far as the two extreme corners tell: each moves D / (b + D) pixels a pixel of p.
double CentringStep(const std::array<Corner, 8>& corners, double Corner::*along, double p,
                    double distance) {
  double least = 1e300;
  double most = -1e300;
  double leastRate = 1.0;
  double mostRate = 1.0;
  for (const Corner& corner : corners) {
    const double depth = corner.deeper + distance;
    const double at = (corner.*along + p * distance) / depth;
    if (at < least) {
      least = at;
      leastRate = distance / depth;
    }
    if (at > most) {
      most = at;
      mostRate = distance / depth;
    }
  }
  return -(least + most) / (leastRate + mostRate);
}

}  // namespace

CameraPlace Framed(const CameraPlace& from, const FramingRequest& request) {
  CameraPlace place = from;
  const Rect& free = request.free;
  const double shorter = std::max(std::min(free.width, free.height), 1.0);
  place.focalLength =
      std::clamp(shorter * kMillimetresPerInch / (4.0 * kDotsPerInch * kFramedHalfTangent),
                 CameraPlace::kShortestFocalLength, CameraPlace::kLongestFocalLength);
  const double k = PixelsAtUnitDepth(place.focalLength);
  const CameraFrame frame = from.Frame();
  const double ox = free.x + free.width / 2.0 - request.viewWidth / 2.0;
  const double oy = free.y + free.height / 2.0 - request.viewHeight / 2.0;
  const double halfWidth = std::max(kFramedFill * free.width / 2.0, 1.0);
  const double halfHeight = std::max(kFramedFill * free.height / 2.0, 1.0);
  // In front of the near plane with room to spare, as a long box's nearest cubes are often there.
  const double nearest =
      2.0 * NearPlaneDistance(place.focalLength, static_cast<int>(request.viewWidth),
                              static_cast<int>(request.viewHeight));

  const BoxBounds box = BoundsOf(request.size, request.spacing);
  const Vector3 middle = Plus(box.least, Plus(box.greatest, box.least, -1.0), 0.5);
  const std::array<Vector3, 8> points = CornersOf(box);
  std::array<Corner, 8> corners;
  for (std::size_t n = 0; n < points.size(); ++n) {
    const Vector3 rel = Plus(points[n], middle, -1.0);
    const double b = Dot(rel, frame.forward);
    corners[n] = {k * Dot(rel, frame.right) - ox * b, -k * Dot(rel, frame.up) - oy * b, b};
  }
  // M stays well inside the area, where every bound has a least distance.
  const auto within = [](double p, double half) { return std::clamp(p, -0.8 * half, 0.8 * half); };
  double px = 0.0;
  double py = 0.0;
  constexpr int kCentringSteps = 16;
  for (int step = 0; step < kCentringSteps; ++step) {
    const double distance = LeastDistance(corners, px, py, halfWidth, halfHeight, nearest);
    px = within(px + CentringStep(corners, &Corner::across, px, distance), halfWidth);
    py = within(py + CentringStep(corners, &Corner::down, py, distance), halfHeight);
  }
  const double distance = LeastDistance(corners, px, py, halfWidth, halfHeight, nearest);

  // The target stands at the middle's depth, shifted across with the camera.
  const double x = ox + px;
  const double y = oy + py;
  const Vector3 shift =
      Plus(Vector3{frame.right.x * -x, frame.right.y * -x, frame.right.z * -x}, frame.up, y);
  const Vector3 target = Plus(middle, shift, distance / k);
  const Vector3 boxTarget = CameraTarget(request.size, request.spacing);
  place.pan = Plus(target, boxTarget, -1.0);
  place.offset = {-frame.forward.x * distance, -frame.forward.y * distance,
                  -frame.forward.z * distance};
  double farthest = 0.0;
  for (const Vector3& point : points) {
    const Vector3 rel = Plus(point, target, -1.0);
    farthest = std::max(farthest, std::sqrt(Dot(rel, rel)));
  }
  // Beyond the box's farthest corner from wherever the camera turns to around the target.
  place.depthOfView = std::max(CameraPlace::kStartDepthOfView, 1.1 * (distance + farthest));
  place.framed = true;
  return place;
}

}  // namespace cubeflip
