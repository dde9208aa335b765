// The camera's projection, view and orbit.
#include "scene/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "view/lens.h"

namespace cubeflip {
namespace {

constexpr double kPoleMargin = 0.025;  // radians kept between the camera and straight above/below

// A unit vector the way the desktop's picture has always been made: the length from a scaled
// hypotenuse, a vector already within 1e-5 of unit length left as it is, so that the view matrix,
// and so every pixel, stays what it was.
glm::vec3 Normalized(glm::vec3 v) {
  const float length = std::hypot(v.x, v.y, v.z);
  if (std::fabs(length - 1.0f) <= 0.00001f) return v;
  if (std::fabs(length) <= 0.00001f) return glm::vec3(0.0f);
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

void TGLCamera::SetTargetObject(TGLBaseSceneObject* target) {
  target_ = target;
  NotifyChange();
}

void TGLCamera::SetFocalLength(float focalLength) {
  focalLength_ = focalLength;
  NotifyChange();
}

void TGLCamera::SetDepthOfView(float depthOfView) {
  depthOfView_ = depthOfView;
  NotifyChange();
}

float TGLCamera::NearPlane(int width, int height) const {
  return static_cast<float>(NearPlaneDistance(focalLength_, width, height));
}

// The classic glFrustum matrix.
glm::mat4 TGLCamera::ProjectionMatrix(int width, int height) const {
  const float longest = static_cast<float>(std::max({width, height, 1}));
  const float halfWidth = 0.5f * static_cast<float>(width) / longest;
  const float halfHeight = 0.5f * static_cast<float>(height) / longest;
  const float nearPlane = NearPlane(width, height);
  const float farPlane = nearPlane + depthOfView_;
  const float depth = farPlane - nearPlane;
  glm::mat4 projection(0.0f);
  projection[0][0] = 2.0f * nearPlane / (2.0f * halfWidth);
  projection[1][1] = 2.0f * nearPlane / (2.0f * halfHeight);
  projection[2][2] = -(nearPlane + farPlane) / depth;
  projection[2][3] = -1.0f;
  projection[3][2] = -2.0f * nearPlane * farPlane / depth;
  return projection;
}

// The classic gluLookAt matrix.
glm::mat4 TGLCamera::ViewMatrix() const {
  const glm::vec3 eye = AbsolutePosition();
  const glm::vec3 forward = Normalized(eye + Direction() - eye);
  const glm::vec3 side = Normalized(glm::cross(forward, kUp));
  const glm::vec3 up = glm::cross(side, forward);
  glm::mat4 view(1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    view[axis][0] = side[axis];
    view[axis][1] = up[axis];
    view[axis][2] = -forward[axis];
  }
  view[3] = view[0] * -eye.x + view[1] * -eye.y + view[2] * -eye.z + view[3];
  return view;
}

glm::vec3 TGLCamera::Direction() const {
  if (!target_) return {0.0f, 0.0f, -1.0f};
  return Normalized(target_->AbsolutePosition() - AbsolutePosition());
}

void TGLCamera::MoveAroundTarget(double pitch, double turn) {
  if (!target_) return;
  const glm::vec3 target = target_->AbsolutePosition();
  const glm::vec3 offset = AbsolutePosition() - target;
  const float distance = glm::length(offset);
  const glm::vec3 towardsCamera = glm::normalize(offset);

  glm::vec3 pivot = glm::cross(kUp, towardsCamera);
  pivot = glm::length(pivot) < 0.001f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::normalize(pivot);
  const double polar = std::acos(std::clamp(double{glm::dot(kUp, towardsCamera)}, -1.0, 1.0));
  const double newPolar = std::clamp(polar + pitch * std::numbers::pi / 180.0, kPoleMargin,
                                     std::numbers::pi - kPoleMargin);

  glm::vec3 swung = glm::angleAxis(static_cast<float>(newPolar), pivot) * kUp;
  swung = glm::angleAxis(static_cast<float>(turn * std::numbers::pi / 180.0), kUp) * swung;
  const glm::vec3 newPosition = target + swung * distance;
  SetPosition(Parent() ? newPosition - Parent()->AbsolutePosition() : newPosition);
}

}  // namespace cubeflip
