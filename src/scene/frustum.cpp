// Frustum planes taken from the rows of a view-projection matrix.
#include "scene/frustum.h"

#include <cmath>

namespace cubeflip {

Frustum::Frustum(const QMatrix4x4& viewProjection) {
  const QVector4D x = viewProjection.row(0);
  const QVector4D y = viewProjection.row(1);
  const QVector4D z = viewProjection.row(2);
  const QVector4D w = viewProjection.row(3);
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};

  const QMatrix4x4 inverse = viewProjection.inverted();
  bool first = true;
  for (float cx : {-1.0f, 1.0f})
    for (float cy : {-1.0f, 1.0f})
      for (float cz : {-1.0f, 1.0f}) {
        const QVector4D corner = inverse * QVector4D(cx, cy, cz, 1.0f);
        const QVector3D point = corner.toVector3DAffine();
        boundsMin_ = first ? point
                           : QVector3D(std::fmin(boundsMin_.x(), point.x()),
                                       std::fmin(boundsMin_.y(), point.y()),
                                       std::fmin(boundsMin_.z(), point.z()));
        boundsMax_ = first ? point
                           : QVector3D(std::fmax(boundsMax_.x(), point.x()),
                                       std::fmax(boundsMax_.y(), point.y()),
                                       std::fmax(boundsMax_.z(), point.z()));
        first = false;
      }
}

bool Frustum::MayContainBox(QVector3D centre, QVector3D halfSize) const {
  for (const QVector4D& plane : planes_) {
    const float reach = std::fabs(plane.x()) * halfSize.x() + std::fabs(plane.y()) * halfSize.y() +
                        std::fabs(plane.z()) * halfSize.z();
    const float distance = QVector4D::dotProduct(plane, QVector4D(centre, 1.0f));
    if (distance + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace cubeflip
