// The game's lights, camera and cubes, with their numbers.
#include "game/gamescene.h"

namespace cubeflip {
namespace {

// Sets up the lights, the camera and the cubes, and turns a cell's look into its cube's visibility
// and material. The constructor makes everything but the cubes; Build makes those, fits them to
// the box and shows each one lit. ShowLook and Paint work on the lattice Build made, so Build has
// to come first.
TGLMaterial CubeMaterial(QVector4D colour) {
  colour.setW(GameScene::kCubeAlpha);
  TGLMaterial material;
  material.BlendingMode = TBlendingMode::bmTransparency;
  material.FrontProperties.Diffuse = colour;
  material.BackProperties.Diffuse = colour;
  return material;
}

}  // namespace

GameScene::GameScene()
    : light2(scene.Objects().AddNewChild<TGLLightSource>()),
      target(scene.Objects().AddNewChild<TGLDummyCube>()),
      camera(target.AddNewChild<TGLCamera>()),
      light(scene.Objects().AddNewChild<TGLLightSource>()) {
  light2.SetName("GLLightSource2");
  light2.SetPosition({-100.0f, -50.0f, -100.0f});
  target.SetName("gldcCamera");
  target.SetPosition({25.0f, 25.0f, 25.0f});
  camera.SetName("GLCamera");
  camera.SetPosition(kCameraStartOffset);
  camera.SetTargetObject(&target);
  camera.SetFocalLength(kFocalLength);
  camera.SetDepthOfView(kDepthOfView);
  light.SetName("GLLightSource");
  light.SetPosition({100.0f, 50.0f, 100.0f});
}

void GameScene::Build(GridSize size) {
  // A later call reuses the lattice the first one made.
  if (!cubes_) cubes_ = &scene.Objects().AddNewChild<TGLCubeLattice>();
  cubes_->SetBox(size, kSpacing);
  cubes_->SetCubeSize({kCubeEdge, kCubeEdge, kCubeEdge});
  const CellLook lit = LookOf({.lit = true});
  ForEachCell(size, [&](CellIndex cell) { ShowLook(cell, lit); });
  // The camera is the target's child, so it moves along and keeps its offset: a 4 x 6 x 8 box puts
  // the target at (2, 3, 4) times kSpacing.
  target.SetPosition(QVector3D(static_cast<float>(size.x), static_cast<float>(size.y),
                               static_cast<float>(size.z)) *
                     kSpacing / 2.0f);
}

void GameScene::ShowLook(CellIndex cell, CellLook look) {
  cubes_->SetCubeVisible(cell, look.shape == CellShape::Cube);
  Paint(cell, look.tint);
}

void GameScene::Paint(CellIndex cell, CellTint tint) {
  static const TGLMaterial normal = CubeMaterial(kNormalColour);
  static const TGLMaterial highlight = CubeMaterial(kHighlightColour);
  cubes_->SetCubeMaterial(cell, tint == CellTint::Highlight ? highlight : normal);
}

// The target stays where Build put it; only the camera's offset from it and the focal length go
// back.
void GameScene::ResetCamera() {
  camera.SetPosition(kCameraStartOffset);
  camera.SetFocalLength(kFocalLength);
}

CameraFrame GameScene::CameraFrame() const {
  const QVector3D forward = camera.Direction();
  return CameraFrame::LookingAlong({forward.x(), forward.y(), forward.z()});
}

}  // namespace cubeflip
