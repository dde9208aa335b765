// The game's own scene without the game window, built by the one builder the game uses: cubes of
// edge 5 every `spacing` units, translucent blue, the two lights, and the camera 100 units out
// along +x from a target at size * spacing / 2, looking back at it.
#pragma once

#include <QPoint>
#include <optional>

#include "scene/gamescene.h"
#include "scene/picking.h"
#include "support/viewgeometry.h"

namespace testsupport {

struct GameLikeScene {
  cubeflip::GameScene built;
  cubeflip::TGLScene& scene = built.scene;
  cubeflip::TGLDummyCube& target = built.target;
  cubeflip::TGLCamera& camera = built.camera;
  cubeflip::TGLCubeLattice& cubes;

  explicit GameLikeScene(cubeflip::GridSize size, float spacing = cubeflip::GameScene::kSpacing)
      : cubes(Build(built, size, spacing)) {}

  static cubeflip::TGLCubeLattice& Build(cubeflip::GameScene& built, cubeflip::GridSize size,
                                         float spacing) {
    built.Build(size);
    built.SetSpacing(spacing);
    return *built.Cubes();
  }

  // The camera at `eye`, looking along -x at a target 10 units ahead.
  void LookAlongMinusXFrom(glm::vec3 eye) {
    const glm::vec3 ahead(eye.x - 10, eye.y, eye.z);
    target.SetPosition(ahead);
    camera.SetPosition(eye - ahead);
  }

  QPointF PointOf(glm::vec3 point) const {
    return ProjectToPoint(camera.AbsolutePosition(), target.AbsolutePosition(), point);
  }
  QPoint PixelOf(glm::vec3 point) const {
    return ProjectToPixel(camera.AbsolutePosition(), target.AbsolutePosition(), point);
  }
  std::optional<cubeflip::CellIndex> PickAt(QPoint pixel) {
    const auto cube =
        cubeflip::PickCube(scene, &camera, kViewWidth, kViewHeight, pixel.x(), pixel.y());
    return cube ? std::optional(cube->Index()) : std::nullopt;
  }
};

}  // namespace testsupport
