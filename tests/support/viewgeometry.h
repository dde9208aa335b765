// Where a world point appears in the game's 632 x 446 view, worked out once from the camera's
// stated setup (eye, target, up (0, 1, 0), focal length 50 at 96 dpi) rather than taken from the
// code under test: at any depth z in front of the eye, one world unit sideways is 377.95 / z
// pixels.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QVector3D>
#include <algorithm>

namespace testsupport {

inline constexpr int kViewWidth = 632;
inline constexpr int kViewHeight = 446;
// Focal length 50 mm at 96 dots per inch, times 2, as pixels at unit depth.
inline constexpr double kPixelsPerUnitAtUnitDepth = 50.0 * 2.0 * 96.0 / 25.4;

// The exact place, in logical pixels from the view's top-left corner.
inline QPointF ProjectToPoint(QVector3D eye, QVector3D target, QVector3D point) {
  const QVector3D forward = (target - eye).normalized();
  const QVector3D right = QVector3D::crossProduct(forward, {0, 1, 0}).normalized();
  const QVector3D up = QVector3D::crossProduct(right, forward);
  const QVector3D d = point - eye;
  const double depth = QVector3D::dotProduct(d, forward);
  const double x =
      kViewWidth / 2.0 + kPixelsPerUnitAtUnitDepth * QVector3D::dotProduct(d, right) / depth;
  const double y =
      kViewHeight / 2.0 - kPixelsPerUnitAtUnitDepth * QVector3D::dotProduct(d, up) / depth;
  return {x, y};
}

// The pixel holding that place.
inline QPoint ProjectToPixel(QVector3D eye, QVector3D target, QVector3D point) {
  const QPointF at = ProjectToPoint(eye, target, point);
  return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

// The centre of the face of cube (i, j, k) that looks towards +x, where the game's camera starts,
// with cube centres `spacing` apart.
inline QVector3D FrontFaceCentre(int i, int j, int k, float spacing = 10.0f) {
  return QVector3D(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)) * spacing +
         QVector3D(2.5f, 0.0f, 0.0f);
}

}  // namespace testsupport
