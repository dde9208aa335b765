// Where the camera stands: its offset from the target it looks at, the target's pan away from the
// box's own point (CameraTarget), its focal length kept within the limits a player can zoom to, and
// how deep it sees. The window copies this place into its scene's camera.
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
  // How far beyond the near plane the start view sees.
  static constexpr double kStartDepthOfView = 200.0;

  Vector3 offset = kStartOffset;  // from the target to the camera, y up
  Vector3 pan;                    // from the box's CameraTarget to the target looked at
  double focalLength = kStartFocalLength;
  double depthOfView = kStartDepthOfView;
  // The place follows the view's free area, made by core/framing.h; the player's own orbit, zoom
  // or pan ends it.
  bool framed = false;

  // Swings the camera around its target at an unchanged distance: `pitch` degrees towards the
  // poles (never nearer than kPoleMargin) and `turn` degrees about the up axis, counter-clockwise
  // seen from above.
  void Orbit(double pitch, double turn);
  void Zoom(double notches);
  // The zoom about a point of the view (x, y logical pixels right of and below its centre): what
  // lies there at the target's depth stays there.
  void ZoomAbout(double notches, double x, double y);
  // Moves the target across the view: the picture at the target's depth moves (dx, dy) logical
  // pixels, y down.
  void PanBy(double dx, double dy);
  double Distance() const;
  CameraFrame Frame() const;

  friend bool operator==(const CameraPlace&, const CameraPlace&) = default;
};

}  // namespace cubeflip
