// Frustum planes taken from the rows of a view-projection matrix.
#include "scene/frustum.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/matrix.hpp>

namespace cubeflip {

glm::mat4 InverseOf(const glm::mat4& matrix) {
  return glm::mat4(glm::inverse(glm::dmat4(matrix)));
}

glm::vec3 Affine(glm::vec4 point) {
  if (point.w == 0.0f) return glm::vec3(0.0f);
  return glm::vec3(point) / point.w;
}

// A point p is in view when its clip coordinates satisfy -w <= x <= w, and likewise for y and z.
// Each half of that is one plane: dot(w + x, p) >= 0 is the left side, dot(w - x, p) >= 0 the
// right.
Frustum::Frustum(const glm::mat4& viewProjection) {
  const glm::vec4 x = glm::row(viewProjection, 0);
  const glm::vec4 y = glm::row(viewProjection, 1);
  const glm::vec4 z = glm::row(viewProjection, 2);
  const glm::vec4 w = glm::row(viewProjection, 3);
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};

  const glm::mat4 inverse = InverseOf(viewProjection);
  // The first corner replaces both bounds; otherwise their initial zeros would stretch the box to
  // the world's origin.
  bool first = true;
  for (float cx : {-1.0f, 1.0f})
    for (float cy : {-1.0f, 1.0f})
      for (float cz : {-1.0f, 1.0f}) {
        const glm::vec3 point = Affine(inverse * glm::vec4(cx, cy, cz, 1.0f));
        boundsMin_ = first ? point : glm::min(boundsMin_, point);
        boundsMax_ = first ? point : glm::max(boundsMax_, point);
        first = false;
      }
}

bool Frustum::MayContainBox(glm::vec3 centre, glm::vec3 halfSize) const {
  for (const glm::vec4& plane : planes_) {
    // The farthest the box extends from its centre along the plane's normal. The planes are not
    // normalised, but reach and distance share the same scale, so the sign of their sum holds: for
    // plane (2, 0, 0, 10), half size 1 and centre x = -5.5, distance -1 plus reach 2 keeps the
    // box.
    const float reach = std::fabs(plane.x) * halfSize.x + std::fabs(plane.y) * halfSize.y +
                        std::fabs(plane.z) * halfSize.z;
    const float distance = glm::dot(plane, glm::vec4(centre, 1.0f));
    if (distance + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace cubeflip
