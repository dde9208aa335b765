// A scene arranged as the game arranges its own, without the game window: cubes of edge 5 every
// `spacing` units, translucent blue, the two lights, and the camera 100 units out along +x from a
// target at size * spacing / 2, looking back at it.
#pragma once

#include <QPoint>
#include <optional>

#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/dummycube.h"
#include "scene/lightsource.h"
#include "scene/picking.h"
#include "scene/scene.h"
#include "support/viewgeometry.h"

namespace testsupport {

struct GameLikeScene {
  cubeflip::TGLScene scene;
  cubeflip::TGLLightSource& farLight = scene.Objects().AddNewChild<cubeflip::TGLLightSource>();
  cubeflip::TGLDummyCube& target = scene.Objects().AddNewChild<cubeflip::TGLDummyCube>();
  cubeflip::TGLCamera& camera = target.AddNewChild<cubeflip::TGLCamera>();
  cubeflip::TGLLightSource& nearLight = scene.Objects().AddNewChild<cubeflip::TGLLightSource>();
  cubeflip::TGLCubeLattice& cubes = scene.Objects().AddNewChild<cubeflip::TGLCubeLattice>();

  explicit GameLikeScene(cubeflip::GridSize size, float spacing = 10.0f) {
    farLight.SetPosition({-100, -50, -100});
    target.SetName("gldcCamera");
    camera.SetName("GLCamera");
    camera.SetPosition({100, 5, 0});
    camera.SetTargetObject(&target);
    camera.SetFocalLength(50);
    camera.SetDepthOfView(200);
    nearLight.SetPosition({100, 50, 100});
    cubes.SetBox(size, spacing);
    cubes.SetCubeSize({5, 5, 5});
    cubeflip::TGLMaterial translucent;
    translucent.BlendingMode = cubeflip::TBlendingMode::bmTransparency;
    translucent.FrontProperties.Diffuse = translucent.BackProperties.Diffuse = {0, 0, 1, 0.5f};
    for (cubeflip::CellIndex c{}; c.i < size.x; ++c.i)
      for (c.j = 0; c.j < size.y; ++c.j)
        for (c.k = 0; c.k < size.z; ++c.k) cubes.SetCubeMaterial(c, translucent);
    target.SetPosition(QVector3D(size.x, size.y, size.z) * spacing / 2.0f);
  }

  QPointF PointOf(QVector3D point) const {
    return ProjectToPoint(camera.AbsolutePosition(), target.AbsolutePosition(), point);
  }
  QPoint PixelOf(QVector3D point) const {
    return ProjectToPixel(camera.AbsolutePosition(), target.AbsolutePosition(), point);
  }
  std::optional<cubeflip::CellIndex> PickAt(QPoint pixel) {
    const auto cube =
        cubeflip::PickCube(scene, &camera, kViewWidth, kViewHeight, pixel.x(), pixel.y());
    return cube ? std::optional(cube->Index()) : std::nullopt;
  }
};

}  // namespace testsupport
