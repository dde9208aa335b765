// The six planes bounding what a view-projection matrix can show, for testing boxes against them.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace cubeflip {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the axis-aligned box lies wholly outside one of the planes: a cheap, safe test
  // that may keep a few boxes that end up drawing nothing.
  bool MayContainBox(glm::vec3 centre, glm::vec3 halfSize) const;

  // The smallest axis-aligned box holding the whole frustum.
  glm::vec3 BoundsMin() const { return boundsMin_; }
  glm::vec3 BoundsMax() const { return boundsMax_; }

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot((x, y, z, 1), plane) >= 0
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
};

// Inverted in double precision: a projection's inverse loses too much in single precision.
glm::mat4 InverseOf(const glm::mat4& matrix);
// The point a homogeneous vector stands for; the origin for a point at infinity.
glm::vec3 Affine(glm::vec4 point);

}  // namespace cubeflip
