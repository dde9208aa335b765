// The six planes bounding what a view-projection matrix can show, for testing boxes against them.
#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>
#include <array>

namespace cubeflip {

class Frustum {
 public:
  explicit Frustum(const QMatrix4x4& viewProjection);

  // False only when the axis-aligned box lies wholly outside one of the planes: a cheap, safe test
  // that may keep a few boxes that end up drawing nothing.
  bool MayContainBox(QVector3D centre, QVector3D halfSize) const;

  // The smallest axis-aligned box holding the whole frustum.
  QVector3D BoundsMin() const { return boundsMin_; }
  QVector3D BoundsMax() const { return boundsMax_; }

 private:
  std::array<QVector4D, 6> planes_;  // inside where dot((x, y, z, 1), plane) >= 0
  QVector3D boundsMin_;
  QVector3D boundsMax_;
};

}  // namespace cubeflip
