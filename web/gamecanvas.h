// The game's picture in the browser: a WebGL 2 canvas fitted to the window, drawn by the desktop's
// renderer from the scene both front ends build (scene/gamescene.h), and picking on it.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include "core/command.h"
#include "core/gamecore.h"
#include "scene/gamescene.h"
#include "scene/gamesetup.h"
#include "puzzle/gridsize.h"
#include "scene/renderer.h"

class GameCanvas {
 public:
  // The game's view, in CSS pixels, as the desktop's game window has it: the canvas's size where
  // the page lays the game out as the desktop does.
  static constexpr int kWidth = 632;
  static constexpr int kHeight = 446;

  // The canvas's size in CSS pixels and the device pixels per CSS pixel it is drawn at.
  struct Fit {
    cubeflip::ViewSize size;
    double pixelRatio;
    bool operator==(const Fit& other) const {
      return size.width == other.size.width && size.height == other.size.height &&
             pixelRatio == other.pixelRatio;
    }
  };
  // The canvas's drawing buffer sized to its CSS size, which the page's layout gives it, in device
  // pixels. The buffer is set only when its size changes, since setting it blanks it.
  static Fit FitElement(const char* canvasSelector);

  // Fits the canvas (as above, again at each resize of the window) and makes its WebGL 2 context.
  // Throws std::runtime_error when the browser has no WebGL 2 or the shaders do not build.
  explicit GameCanvas(const char* canvasSelector);
  ~GameCanvas();
  GameCanvas(const GameCanvas&) = delete;
  GameCanvas& operator=(const GameCanvas&) = delete;

  // The scene built for the core's box, every cell with its look, the camera where the core has it.
  void ShowBox(const cubeflip::GameCore& core);
  // A large box's set-up beside the game shown (GameSetup), and its new game in that game's place.
  std::unique_ptr<cubeflip::GameSetup> BeginSetUp(cubeflip::GridSize size,
                                                  const cubeflip::StorageBudget& budget,
                                                  const cubeflip::GameSetup::Pace& pace);
  cubeflip::Changes FinishSetUp(cubeflip::GameSetup& setUp, cubeflip::GameCore& core);
  // What a command changed: the cells' looks, the camera and the spacing.
  void Follow(const cubeflip::Changes& changes, const cubeflip::GameCore& core);
  const Fit& CurrentFit() const { return fit_; }
  // One frame.
  void Draw();
  // The cell whose cube is under a point of the canvas, in CSS pixels from its top-left corner.
  std::optional<cubeflip::CellIndex> CubeAt(double cssX, double cssY) const;

 private:
  void MakeCurrent() const;
  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* canvas);

  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  Fit fit_{};
  // The scene shown has been drawn: a resize draws it again, else only the background.
  bool shown_ = false;
  // Picking reads the scene, yet hands back cubes through which it could be changed.
  mutable cubeflip::GameScene scene_;
  std::unique_ptr<cubeflip::TGLSceneRenderer> renderer_;
};
