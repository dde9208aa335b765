// The game's picture in the browser: a WebGL 2 canvas fitted to the window, drawn by the desktop's
// renderer from a game's scene (scene/gamescene.h), and picking on it.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include "puzzle/gridsize.h"
#include "scene/gamescene.h"
#include "scene/renderer.h"

class GameCanvas {
 public:
  // The game's view, in CSS pixels, as the desktop's game window has it: the canvas's size where
  // the page lays the game out as the desktop does.
  static constexpr int kWidth = 632;
  static constexpr int kHeight = 446;

  // The canvas's size in CSS pixels and the device pixels per CSS pixel it is drawn at.
  struct Fit {
    cubeflip::LogicalSize size;
    double pixelRatio;
    bool operator==(const Fit& other) const {
      return size.width == other.size.width && size.height == other.size.height &&
             pixelRatio == other.pixelRatio;
    }
  };
  // The canvas's drawing buffer sized to its CSS size, which the page's layout gives it, in device
  // pixels. The buffer is set only when its size changes, since setting it blanks it.
  static Fit FitElement(const char* canvasSelector);

  // Fits the canvas (as above, again at each resize of the window) and makes its WebGL 2 context,
  // to draw `scene`, which must outlive it. Throws std::runtime_error when the browser has no WebGL
  // 2 or the shaders do not build.
  GameCanvas(const char* canvasSelector, cubeflip::GameScene& scene);
  ~GameCanvas();
  GameCanvas(const GameCanvas&) = delete;
  GameCanvas& operator=(const GameCanvas&) = delete;

  const Fit& CurrentFit() const { return fit_; }
  // One frame.
  void Draw();
  // One frame, where the scene changed since the last.
  void DrawIfChanged();
  // A new game not shown yet: a resize draws the background alone until the next frame.
  void HideGame() { shown_ = false; }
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
  bool changed_ = true;  // the scene changed since the last frame
  cubeflip::GameScene& scene_;
  std::unique_ptr<cubeflip::TGLSceneRenderer> renderer_;
};
