// The browser page's program: the menu's size fields read and checked as the desktop menu reads
// them, its messages shown in the page, and the WebGL2 canvas the game will be drawn on.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "puzzle/gridsize.h"
#include "sizetext/sizetext.h"

namespace {

using cubeflip::GridSize;
using emscripten::val;

// The game's view, in CSS pixels, as the desktop's game window has it.
constexpr int kCanvasWidth = 632;
constexpr int kCanvasHeight = 446;

// As on the desktop, a cell costs a byte of board and two of drawing state, with a byte to spare;
// half of the 2 GB a page's memory may grow to is left to the browser's own needs.
constexpr cubeflip::StorageBudget kBudget{4, std::uint64_t{1} << 30};

enum class Pattern { kAllLit, kRandom };

val Element(const char* id) {
  return val::global("document").call<val>("getElementById", std::string(id));
}

std::string FieldText(const char* id) {
  return Element(id)["value"].as<std::string>();
}

void ShowText(const char* id, const std::string& text) {
  Element(id).set("textContent", text);
}

// The canvas's drawing buffer covers its CSS size in device pixels, so the picture is sharp on
// dense screens.
void SizeCanvas() {
  const double ratio = emscripten_get_device_pixel_ratio();
  emscripten_set_element_css_size("#game", kCanvasWidth, kCanvasHeight);
  emscripten_set_canvas_element_size("#game", static_cast<int>(kCanvasWidth * ratio + 0.5),
                                     static_cast<int>(kCanvasHeight * ratio + 0.5));
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateGameContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.antialias = true;
  // The tests read the picture back after it is shown.
  attributes.preserveDrawingBuffer = true;
  return emscripten_webgl_create_context("#game", &attributes);
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gameContext = 0;

// Made once, on the first game or just after the menu answers, whichever comes first: a software
// renderer (as in the headless tests) may take a second or more to set the context up, and the
// menu need not wait for it.
bool MakeGameContextCurrent() {
  if (gameContext == 0) gameContext = CreateGameContext();
  return gameContext > 0 &&
         emscripten_webgl_make_context_current(gameContext) == EMSCRIPTEN_RESULT_SUCCESS;
}

// Until the game is drawn here, a new game clears the canvas to the game's white background.
void StartGame(GridSize size, Pattern pattern) {
  if (!MakeGameContextCurrent()) {
    ShowText("message", "This browser offers no WebGL2, which the game needs.");
    return;
  }
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const std::string box = std::to_string(size.x) + " \u00d7 " + std::to_string(size.y) +
                          " \u00d7 " + std::to_string(size.z);
  ShowText("game-status", (pattern == Pattern::kRandom ? "Random game, " : "New game, ") + box +
                              ": it will be played here.");
}

// The desktop menu's start: the fields read Z first, then the box checked; a refusal shows the
// message the desktop shows in its box, in the page.
void StartFromMenu(Pattern pattern) {
  const cubeflip::SizeTextsValue sizes =
      cubeflip::ConvertSizeTexts(FieldText("size-x"), FieldText("size-y"), FieldText("size-z"));
  std::string refusal = sizes.message;
  if (sizes.size) {
    try {
      cubeflip::CheckGridSize(*sizes.size, kBudget);
    } catch (const cubeflip::GridSizeError& error) {
      refusal = error.what();
    }
  }
  if (!refusal.empty()) {
    ShowText("message", refusal + ".");
    return;
  }
  ShowText("message", "");
  StartGame(*sizes.size, pattern);
}

EM_BOOL OnNewGame(int, const EmscriptenMouseEvent*, void*) {
  StartFromMenu(Pattern::kAllLit);
  return EM_TRUE;
}

EM_BOOL OnRandomGame(int, const EmscriptenMouseEvent*, void*) {
  StartFromMenu(Pattern::kRandom);
  return EM_TRUE;
}

}  // namespace

int main() {
  SizeCanvas();
  emscripten_set_click_callback("#new-game", nullptr, EM_FALSE, OnNewGame);
  emscripten_set_click_callback("#random-game", nullptr, EM_FALSE, OnRandomGame);
  // The menu answers from here on: the page's tests wait for this mark, which says how long after
  // the page's start it came.
  const double readyMs = val::global("performance").call<double>("now");
  Element("menu").call<void>("setAttribute", std::string("data-ready-ms"),
                             std::to_string(static_cast<int>(readyMs)));
  emscripten_async_call([](void*) { MakeGameContextCurrent(); }, nullptr, 0);
  return 0;
}
