// Where the camera stands: its offset from the target it looks at, and its focal length, each kept
// within the limits a player can move it to. The window copies this place into its scene's camera.
#pragma once

#include "view/cameraframe.h"

namespace cubeflip {

struct CameraPlace {
  static constexpr Vector3 kStartOffset{100.0, 5.0, 0.0};
  static constexpr double kStartFocalLength = 50.0;
  static constexpr double kShortestFocalLength = 20.0;
  static constexpr double kLongestFocalLength = 200.0;
  // One notch of the wheel multiplies or divides the focal length by this.
  static constexpr double kZoomPerNotch = 1.1;
  // A camera key turns the box as a drag of this many pixels would.
  static constexpr double kOrbitKeyPixels = 5.0;
  // Radians kept between the camera and straight above or below the target.
  static constexpr double kPoleMargin = 0.025;

  Vector3 offset = kStartOffset;  // from the target to the camera, y up
  double focalLength = kStartFocalLength;

  // Swings the camera around its target at an unchanged distance: `pitch` degrees towards the
  // poles (never nearer than kPoleMargin) and `turn` degrees about the up axis, counter-clockwise
  // seen from above.
  void Orbit(double pitch, double turn);
  void Zoom(double notches);
  CameraFrame Frame() const;

  friend bool operator==(const CameraPlace&, const CameraPlace&) = default;
};

}  // namespace cubeflip
