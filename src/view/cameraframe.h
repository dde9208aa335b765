// The camera as the keyboard sees it, and the pure rules that turn keys into steps through the
// lattice: an arrow moves along the lattice axis that looks most like the arrow on the screen,
// Page Up and Page Down along the axis that looks most like the view's depth.
#pragma once

#include "puzzle/gridsize.h"
#include "view/peel.h"

namespace cubeflip {

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// The point the camera looks at: half a spacing beyond the middle of the cube centres, which stand
// `spacing` apart from the origin (see scene/gamescene.h).
inline Vector3 CameraTarget(GridSize size, float spacing) {
  const double half = static_cast<double>(spacing) / 2.0;
  return {size.x * half, size.y * half, size.z * half};
}

// World directions of the view and of the screen's right and up, for a camera whose up is +y.
struct CameraFrame {
  Vector3 forward;
  Vector3 right;
  Vector3 up;

  static CameraFrame LookingAlong(Vector3 forward);
};

enum class CursorKey { Left, Right, Up, Down, Away, Towards };

// The step of one cell along one axis, either way, whose direction is nearest `direction`.
CellIndex NearestLatticeStep(Vector3 direction);
CellIndex LatticeStepFor(CursorKey key, const CameraFrame& camera);

// Where the cursor first appears: the middle cell (each index size / 2, rounded down) of the box's
// face nearest the camera, or of the first layer behind it that is not peeled.
CellIndex FirstCursorCell(GridSize size, const Peel& peel, const CameraFrame& camera);
// One step of the cursor; it stops at the box's faces and at peeled layers.
CellIndex StepCursor(CellIndex from, CellIndex step, GridSize size, const Peel& peel);

// The first layer to peel for a camera: the side of the box facing it, across the lattice axis
// nearest the view's direction.
Peel PeelFacing(const CameraFrame& camera);

}  // namespace cubeflip
