// The game's 3D scene, built in one place for the window, the tests and the benchmarks.
//
// Conventions of the whole game (everything else refers to this block):
//  - Cell (i, j, k) of the board is cube (i, j, k) of the lattice: i runs along the scene's x axis,
//    j along y (up), k along z.
//  - Cube (i, j, k) is centred at kSpacing * (i, j, k) with edge kCubeEdge, leaving a gap of
//    kSpacing - kCubeEdge between neighbours.
//  - Lit means the lamp is on: its cube is drawn, translucent blue. The puzzle is solved when no
//    cell is lit. How each cell is drawn is decided by LookOf (view/celllook.h); the lattice only
//    holds the result: a cube, a ghost (the cube's edges, light grey), or nothing, red when
//    hovered, with marks (cursor, hints, contrast outlines) drawn over everything.
//  - Spreading the box moves the centres apart (kSpacing up to ViewState::kWidestSpacing, a rule
//    of the view's state); the cubes keep their edge and the target follows the same rule.
//  - The camera looks at a target half a spacing beyond the middle of the cube centres,
//    kSpacing * size / 2 (CameraTarget, view/cameraframe.h), from an offset with y up: the game
//    core keeps that place (core/cameraplace.h) and the scene copies it.
#pragma once

#include <glm/vec4.hpp>

#include "core/cameraplace.h"
#include "core/command.h"
#include "core/gamecore.h"
#include "puzzle/gridsize.h"
#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/dummycube.h"
#include "scene/lightsource.h"
#include "scene/scene.h"
#include "view/cameraframe.h"
#include "view/celllook.h"
#include "view/viewstate.h"

namespace cubeflip {

class GameScene {
 public:
  static constexpr float kSpacing = ViewState::kClosedSpacing;
  static constexpr float kCubeEdge = ViewState::kCubeEdge;
  static constexpr float kCubeAlpha = 0.5f;
  static constexpr glm::vec4 kNormalColour{0.0f, 0.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kHighlightColour{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kGhostColour{0.75f, 0.75f, 0.75f, 1.0f};
  static constexpr glm::vec4 kCursorColour{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kHintColour{0.0f, 0.7f, 0.0f, 1.0f};
  static constexpr float kGhostWidth = 1.0f;  // logical pixels
  static constexpr float kCursorWidth = 2.0f;
  static constexpr float kHintWidth = 2.0f;
  static constexpr float kContrastWidth = 3.0f;

  // The lights, the camera and its target, in their order in the scene; no cubes yet.
  GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // One cube per cell, each drawn as a lit cell, and the camera's target set for the box. Built
  // again, the scene keeps its one lattice.
  void Build(GridSize size);
  // The cubes of a box every cell of which looks lit, to be filled ahead (a slice at a time for a
  // large box) and then built with: Build(size, cubes) is Build(size) without visiting a cell.
  TGLCubeLattice::CubeFill LitCubes(GridSize size);
  void Build(GridSize size, TGLCubeLattice::CubeFill litCubes);
  // Centres `spacing` apart, the camera's target placed by the same rule (and panned as the camera
  // last was) and the camera keeping its offset from it.
  void SetSpacing(float spacing);
  void ShowLook(CellIndex cell, CellLook look);
  // The translucent colour of a cube: red when highlighted, blue otherwise.
  void Paint(CellIndex cell, CellTint tint);

  // The camera where `place` puts it, relative to its target, and the target panned.
  void PlaceCamera(const CameraPlace& place);

  // What both front ends draw of a game: the scene built for the core's box with every cell as the
  // core shows it and the camera where it stands; then, after each command, what it changed.
  void ShowBox(const GameCore& core);
  void Follow(const Changes& changes, const GameCore& core);
  // The spread and the camera's place as the core keeps them.
  void FollowCamera(const GameCore& core);

  TGLScene scene;
  TGLLightSource& light2;
  TGLDummyCube& target;
  TGLCamera& camera;
  TGLLightSource& light;
  TGLCubeLattice* Cubes() const { return cubes_; }

 private:
  // The lattice, made at the first need, and its palette's slots.
  void PreparePalette();

  TGLCubeLattice* cubes_ = nullptr;
  Vector3 pan_;  // of the target, from the box's CameraTarget
  // The lattice's palette slots of the cubes' colours, found once per build.
  std::uint8_t normalSlot_ = 0;
  std::uint8_t highlightSlot_ = 0;
  std::uint8_t ghostSlot_ = 0;
};

}  // namespace cubeflip
