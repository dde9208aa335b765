// The eye of the scene: where it stands, what it looks at, and how it projects onto a viewport.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "scene/sceneobject.h"

namespace cubeflip {

class TGLCamera : public TGLBaseSceneObject {
 public:
  void SetTargetObject(TGLBaseSceneObject* target);

  // The lens, in millimetres at a fixed 96 dots per inch: a longer focal length narrows the view.
  float FocalLength() const { return focalLength_; }
  void SetFocalLength(float focalLength);
  // How far beyond the near plane the view reaches; farther geometry is clipped.
  float DepthOfView() const { return depthOfView_; }
  void SetDepthOfView(float depthOfView);

  static constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

  // Distance of the near plane for a viewport of width x height pixels.
  float NearPlane(int width, int height) const;
  glm::mat4 ProjectionMatrix(int width, int height) const;
  glm::mat4 ViewMatrix() const;
  // Unit vector the camera looks along, in world space.
  glm::vec3 Direction() const;

  // Swings the camera around its target on a sphere of unchanged radius: `pitch` degrees towards
  // the poles (never closer than 0.025 radians to them) and `turn` degrees about the up axis,
  // counter-clockwise seen from above. Without a target it does nothing.
  void MoveAroundTarget(double pitch, double turn);

 private:
  TGLBaseSceneObject* target_ = nullptr;
  float focalLength_ = 50.0f;
  float depthOfView_ = 100.0f;
};

}  // namespace cubeflip
