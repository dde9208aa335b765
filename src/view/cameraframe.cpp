// Keys to lattice steps, from the camera's directions alone.
#include "view/cameraframe.h"

#include <cmath>

namespace cubeflip {
namespace {

// Right-handed, so the order of the operands sets the sign: (0, 0, -1) crossed with (0, 1, 0)
// gives (1, 0, 0), swapped it gives (-1, 0, 0).
Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Normalised(Vector3 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector comes back as it is, since dividing by its length would give NaN components.
  if (length == 0.0) return v;
  return {v.x / length, v.y / length, v.z / length};
}

Vector3 Negated(Vector3 v) {
  return {-v.x, -v.y, -v.z};
}

std::int32_t& Component(CellIndex& cell, int axis) {
  return axis == 0 ? cell.i : axis == 1 ? cell.j : cell.k;
}

// Relies on `step` having a single non-zero component; whatever is not along i or j counts as k.
int AxisOf(CellIndex step) {
  return step.i != 0 ? 0 : step.j != 0 ? 1 : 2;
}

}  // namespace

CameraFrame CameraFrame::LookingAlong(Vector3 forward) {
  CameraFrame frame;
  frame.forward = Normalised(forward);
  frame.right = Normalised(Cross(frame.forward, {0.0, 1.0, 0.0}));
  // Needs no normalising: `right` and `forward` are already perpendicular and of unit length.
  frame.up = Cross(frame.right, frame.forward);
  return frame;
}

CellIndex NearestLatticeStep(Vector3 direction) {
  const double along[3] = {direction.x, direction.y, direction.z};
  int axis = 0;
  for (int a = 1; a < 3; ++a) {
    // Strictly greater, so a tie keeps the earlier axis: (0.5, -0.5, 0) steps +1 along x.
    if (std::fabs(along[a]) > std::fabs(along[axis])) axis = a;
  }
  CellIndex step;
  Component(step, axis) = along[axis] < 0.0 ? -1 : 1;
  return step;
}

CellIndex LatticeStepFor(CursorKey key, const CameraFrame& camera) {
  switch (key) {
    case CursorKey::Left:
      return NearestLatticeStep(Negated(camera.right));
    case CursorKey::Right:
      return NearestLatticeStep(camera.right);
    case CursorKey::Up:
      return NearestLatticeStep(camera.up);
    case CursorKey::Down:
      return NearestLatticeStep(Negated(camera.up));
    case CursorKey::Away:
      return NearestLatticeStep(camera.forward);
    case CursorKey::Towards:
      break;
  }
  return NearestLatticeStep(Negated(camera.forward));
}

CellIndex FirstCursorCell(GridSize size, const Peel& peel, const CameraFrame& camera) {
  const CellIndex towardsCamera = NearestLatticeStep(Negated(camera.forward));
  const int axis = AxisOf(towardsCamera);
  CellIndex cell{size.x / 2, size.y / 2, size.z / 2};
  const std::int32_t extent = Peel::Component(size, axis);
  const bool fromHigh = Peel::Component(towardsCamera, axis) > 0;
  // Replaces the middle index on the depth axis with the near face's: looking along -z into a 4 x
  // 5 x 6 box, {2, 2, 3} becomes {2, 2, 5}.
  Component(cell, axis) = fromHigh ? extent - 1 : 0;
  return peel.FirstLeftFrom(size, cell);
}

CellIndex StepCursor(CellIndex from, CellIndex step, GridSize size, const Peel& peel) {
  const CellIndex to = from + step;
  // The bounds are tested first, so the peel is asked only about cells inside the box.
  return size.Contains(to) && !peel.Hides(size, to) ? to : from;
}

Peel PeelFacing(const CameraFrame& camera) {
  const CellIndex towardsCamera = NearestLatticeStep(Negated(camera.forward));
  Peel peel;
  peel.axis = AxisOf(towardsCamera);
  peel.fromHigh = Peel::Component(towardsCamera, peel.axis) > 0;
  return peel;
}

}  // namespace cubeflip
