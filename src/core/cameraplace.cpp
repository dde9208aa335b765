// The orbit and the zoom, in spherical terms: the polar angle from straight up, then a turn about
// up.
#include "core/cameraplace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cubeflip {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

void CameraPlace::Orbit(double pitch, double turn) {
  const double distance =
      std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
  if (distance == 0.0) return;
  const Vector3 towardsCamera{offset.x / distance, offset.y / distance, offset.z / distance};
  const double polar = std::acos(std::clamp(towardsCamera.y, -1.0, 1.0));
  const double newPolar =
      std::clamp(polar + pitch * kRadiansPerDegree, kPoleMargin, std::numbers::pi - kPoleMargin);
  // The new polar angle in the camera's own vertical plane; straight above or below the target
  // that plane is undefined, and the x axis is swung about instead.
  const double across = std::hypot(towardsCamera.x, towardsCamera.z);
  Vector3 swung{0.0, std::cos(newPolar), std::sin(newPolar)};
  if (across >= 0.001) {
    swung = {std::sin(newPolar) * towardsCamera.x / across, std::cos(newPolar),
             std::sin(newPolar) * towardsCamera.z / across};
  }
  const double angle = turn * kRadiansPerDegree;
  offset = {distance * (swung.x * std::cos(angle) + swung.z * std::sin(angle)), distance * swung.y,
            distance * (swung.z * std::cos(angle) - swung.x * std::sin(angle))};
}

void CameraPlace::Zoom(double notches) {
  focalLength = std::clamp(focalLength * std::pow(kZoomPerNotch, notches), kShortestFocalLength,
                           kLongestFocalLength);
}

CameraFrame CameraPlace::Frame() const {
  return CameraFrame::LookingAlong({-offset.x, -offset.y, -offset.z});
}

}  // namespace cubeflip
