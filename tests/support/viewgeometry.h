// Where a world point appears in the game's 632 x 446 view, worked out once from the camera's
// stated setup (eye, target, up (0, 1, 0), focal length 50 at 96 dpi) rather than taken from the
// code under test: at any depth z in front of the eye, one world unit sideways is 377.95 / z
// pixels. In a view of another size that scale stays (the near plane and the frustum both scale by
// the longer side), and only the centre moves.
#pragma once

#include <QPoint>
#include <QPointF>
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace testsupport {

inline constexpr int kViewWidth = 632;
inline constexpr int kViewHeight = 446;
// Focal length 50 mm at 96 dots per inch, times 2, as pixels at unit depth.
inline constexpr double kPixelsPerUnitAtUnitDepth = 50.0 * 2.0 * 96.0 / 25.4;

// The exact place, in logical pixels from the view's top-left corner.
inline QPointF ProjectToPoint(glm::vec3 eye, glm::vec3 target, glm::vec3 point,
                              int viewWidth = kViewWidth, int viewHeight = kViewHeight) {
  const glm::vec3 forward = glm::normalize(target - eye);
  const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
  const glm::vec3 up = glm::cross(right, forward);
  const glm::vec3 d = point - eye;
  const double depth = glm::dot(d, forward);
  const double x = viewWidth / 2.0 + kPixelsPerUnitAtUnitDepth * glm::dot(d, right) / depth;
  const double y = viewHeight / 2.0 - kPixelsPerUnitAtUnitDepth * glm::dot(d, up) / depth;
  return {x, y};
}

// The pixel holding that place.
inline QPoint ProjectToPixel(glm::vec3 eye, glm::vec3 target, glm::vec3 point,
                             int viewWidth = kViewWidth, int viewHeight = kViewHeight) {
  const QPointF at = ProjectToPoint(eye, target, point, viewWidth, viewHeight);
  return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

// The centre of the face of cube (i, j, k) that looks towards +x, where the game's camera starts,
// with cube centres `spacing` apart.
inline glm::vec3 FrontFaceCentre(int i, int j, int k, float spacing = 10.0f) {
  return glm::vec3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)) * spacing +
         glm::vec3(2.5f, 0.0f, 0.0f);
}

}  // namespace testsupport
