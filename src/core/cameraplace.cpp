// The orbit and the zoom, in spherical terms: the polar angle from straight up, then a turn about
// up.
#include "core/cameraplace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/lens.h"

namespace cubeflip {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double CameraPlace::Distance() const {
  return std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
}

void CameraPlace::Orbit(double pitch, double turn) {
  framed = false;
  const double distance = Distance();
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
  framed = false;
  focalLength = std::clamp(focalLength * std::pow(kZoomPerNotch, notches), kShortestFocalLength,
                           kLongestFocalLength);
}

void CameraPlace::ZoomAbout(double notches, double x, double y) {
  const double before = focalLength;
  Zoom(notches);
  // The zoom scales the picture about the view's centre; the pan takes the point back.
  const double scale = focalLength / before;
  PanBy((1.0 - scale) * x, (1.0 - scale) * y);
}

void CameraPlace::PanBy(double dx, double dy) {
  framed = false;
  const CameraFrame frame = Frame();
  const double units = Distance() / PixelsAtUnitDepth(focalLength);
  // The target moves against the picture.
  const double across = -dx * units;
  const double upwards = dy * units;
  pan = {pan.x + across * frame.right.x + upwards * frame.up.x,
         pan.y + across * frame.right.y + upwards * frame.up.y,
         pan.z + across * frame.right.z + upwards * frame.up.z};
}

CameraFrame CameraPlace::Frame() const {
  return CameraFrame::LookingAlong({-offset.x, -offset.y, -offset.z});
}

}  // namespace cubeflip
