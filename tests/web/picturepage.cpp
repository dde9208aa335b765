// The picture page: a new game of n x n x n drawn on the game's canvas apart from the game page's
// events, with what the tests and the benchmark ask of it: the cube at a point, the frame time of
// the game's renderer and that of a reference draw of the same cubes.
#include <GLES3/gl3.h>
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gamecore.h"
#include "pagebudget.h"
#include "gamecanvas.h"
#include "referencedraw.h"
#include "scene/gamescene.h"

namespace {

using cubeflip::GridSize;

// A new game's box, every lamp lit, as the menu's New Game starts it.
struct NewGame {
  cubeflip::GameCore core;
  explicit NewGame(int n) {
    const GridSize size{n, n, n};
    core.SetGridSize(size, cubeflip::PageStorageBudget());
    core.Apply(cubeflip::cmd::NewGame{});
    core.Apply(cubeflip::cmd::Shown{});
  }
};

cubeflip::GameScene scene;
std::unique_ptr<GameCanvas> canvas;
std::unique_ptr<NewGame> game;

void ShowNewGame(int n) {
  game = std::make_unique<NewGame>(n);
  scene.ShowBox(game->core);
  canvas->Draw();
}

// "i,j,k", or "" where no cube is.
std::string CubeAt(double cssX, double cssY) {
  const auto cell = canvas->CubeAt(cssX, cssY);
  if (!cell) return "";
  return std::to_string(cell->i) + "," + std::to_string(cell->j) + "," + std::to_string(cell->k);
}

// The middle time of `frames` frames of `frame`, each waited for by reading a pixel back, which
// returns only once the frame is drawn.
template <class Frame>
double MedianFrameMs(int frames, Frame frame) {
  std::vector<double> times;
  unsigned char pixel[4];
  for (int n = 0; n < std::max(frames, 1); ++n) {
    const double before = emscripten_get_now();
    frame();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    times.push_back(emscripten_get_now() - before);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The game's frame of a new n x n x n game.
double GameFrameMs(int n, int frames) {
  ShowNewGame(n);
  return MedianFrameMs(frames, [] { canvas->Draw(); });
}

// The reference's frame of the same cubes.
double ReferenceFrameMs(int n, int frames) {
  ShowNewGame(n);
  ReferenceDraw reference(game->core);
  return MedianFrameMs(frames, [&] { reference.Draw(); });
}

}  // namespace

EMSCRIPTEN_BINDINGS(picture_page) {
  emscripten::function("showNewGame", &ShowNewGame);
  emscripten::function("cubeAt", &CubeAt);
  emscripten::function("gameFrameMs", &GameFrameMs);
  emscripten::function("referenceFrameMs", &ReferenceFrameMs);
}

int main() {
  try {
    canvas = std::make_unique<GameCanvas>("#game", scene);
  } catch (const std::exception& error) {
    emscripten::val::global("console").call<void>("error", std::string(error.what()));
    return 1;
  }
  // The page's functions answer from here on; its tests wait for this mark.
  emscripten::val::global("document")["body"].call<void>("setAttribute", std::string("data-ready"),
                                                         std::string("1"));
  return 0;
}
