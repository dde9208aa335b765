// The camera's projection, view and orbit.
#include "scene/camera.h"

#include <QQuaternion>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace cubeflip {
namespace {

constexpr double kDotsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPoleMargin = 0.025;  // radians kept between the camera and straight above/below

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
  const double longest = std::max({width, height, 1});
  return static_cast<float>(focalLength_ * 2.0 * kDotsPerInch / (kMillimetresPerInch * longest));
}

QMatrix4x4 TGLCamera::ProjectionMatrix(int width, int height) const {
  const float longest = static_cast<float>(std::max({width, height, 1}));
  const float halfWidth = 0.5f * static_cast<float>(width) / longest;
  const float halfHeight = 0.5f * static_cast<float>(height) / longest;
  const float nearPlane = NearPlane(width, height);
  QMatrix4x4 projection;
  projection.frustum(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane,
                     nearPlane + depthOfView_);
  return projection;
}

QMatrix4x4 TGLCamera::ViewMatrix() const {
  const QVector3D eye = AbsolutePosition();
  QMatrix4x4 view;
  view.lookAt(eye, eye + Direction(), kUp);
  return view;
}

QVector3D TGLCamera::Direction() const {
  if (!target_) return {0.0f, 0.0f, -1.0f};
  return (target_->AbsolutePosition() - AbsolutePosition()).normalized();
}

void TGLCamera::MoveAroundTarget(double pitch, double turn) {
  if (!target_) return;
  const QVector3D target = target_->AbsolutePosition();
  const QVector3D offset = AbsolutePosition() - target;
  const float distance = offset.length();
  const QVector3D towardsCamera = offset.normalized();

  QVector3D pivot = QVector3D::crossProduct(kUp, towardsCamera);
  pivot = pivot.length() < 0.001f ? QVector3D(1.0f, 0.0f, 0.0f) : pivot.normalized();
  const double polar =
      std::acos(std::clamp(double{QVector3D::dotProduct(kUp, towardsCamera)}, -1.0, 1.0));
  const double newPolar = std::clamp(polar + pitch * std::numbers::pi / 180.0, kPoleMargin,
                                     std::numbers::pi - kPoleMargin);

  const auto degrees = [](double radians) {
    return static_cast<float>(radians * 180.0 / std::numbers::pi);
  };
  QVector3D swung = QQuaternion::fromAxisAndAngle(pivot, degrees(newPolar)).rotatedVector(kUp);
  swung = QQuaternion::fromAxisAndAngle(kUp, static_cast<float>(turn)).rotatedVector(swung);
  const QVector3D newPosition = target + swung * distance;
  SetPosition(Parent() ? newPosition - Parent()->AbsolutePosition() : newPosition);
}

}  // namespace cubeflip
