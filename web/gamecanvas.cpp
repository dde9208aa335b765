// The browser's game canvas: its WebGL 2 context, the shared renderer, and the pixel hook the
// page's tests read the picture through.
#include "gamecanvas.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "scene/picking.h"

namespace {

// The desktop's background.
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};

// A drawing buffer the page's tests can read back after the frame is shown; no antialiasing and an
// opaque buffer, as the desktop's framebuffer has it, so the two pictures can be compared.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateContext(const char* selector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.antialias = EM_FALSE;
  attributes.alpha = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_TRUE;
  attributes.depth = EM_TRUE;
  return emscripten_webgl_create_context(selector, &attributes);
}

// The colour of a device pixel of the current context's drawing buffer, from its top-left corner,
// as [red, green, blue, alpha] from 0 to 255; [] outside the buffer or without a context.
emscripten::val ReadPixel(int x, int y) {
  emscripten::val colour = emscripten::val::array();
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
  int width = 0;
  int height = 0;
  if (context == 0 ||
      emscripten_webgl_get_drawing_buffer_size(context, &width, &height) !=
          EMSCRIPTEN_RESULT_SUCCESS ||
      x < 0 || y < 0 || x >= width || y >= height) {
    return colour;
  }
  std::array<unsigned char, 4> rgba{};
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (unsigned char channel : rgba) colour.call<void>("push", static_cast<int>(channel));
  return colour;
}

// Rounded as the renderer rounds its viewport, which fills the buffer exactly.
int DevicePixels(int cssPixels, double pixelRatio) {
  return static_cast<int>(cssPixels * pixelRatio + 0.5);
}

}  // namespace

EMSCRIPTEN_BINDINGS(game_canvas) {
  emscripten::function("readPixel", &ReadPixel);
}

GameCanvas::Fit GameCanvas::FitElement(const char* canvasSelector) {
  using emscripten::val;
  // The page's layout sizes the canvas (index.html): the game view's size on a desktop, the room
  // the toolbar leaves on a phone or in the full view; nothing while it is hidden before a game.
  const val canvas = val::global("document").call<val>("querySelector", std::string(canvasSelector));
  const Fit fit{{std::max(canvas["clientWidth"].as<int>(), 1),
                 std::max(canvas["clientHeight"].as<int>(), 1)},
                emscripten_get_device_pixel_ratio()};
  const int width = DevicePixels(fit.size.width, fit.pixelRatio);
  const int height = DevicePixels(fit.size.height, fit.pixelRatio);
  int oldWidth = 0;
  int oldHeight = 0;
  emscripten_get_canvas_element_size(canvasSelector, &oldWidth, &oldHeight);
  if (width != oldWidth || height != oldHeight) {
    emscripten_set_canvas_element_size(canvasSelector, width, height);
  }
  return fit;
}

GameCanvas::GameCanvas(const char* canvasSelector, cubeflip::GameScene& scene)
    : selector_(canvasSelector), fit_(FitElement(canvasSelector)), scene_(scene) {
  context_ = CreateContext(canvasSelector);
  if (context_ <= 0)
    throw std::runtime_error("This browser offers no WebGL2, which the game needs");
  MakeCurrent();
  renderer_ = std::make_unique<cubeflip::TGLSceneRenderer>();
  // A phone turned, a window resized or zoomed, or the page's layout changed around the canvas
  // (index.html tells of that as a resize too): the canvas takes its new room.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  scene_.scene.SetChangeHandler([this] { changed_ = true; });
}

GameCanvas::~GameCanvas() {
  scene_.scene.SetChangeHandler({});
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  MakeCurrent();
  renderer_.reset();
  emscripten_webgl_destroy_context(context_);
}

void GameCanvas::MakeCurrent() const {
  emscripten_webgl_make_context_current(context_);
}

void GameCanvas::DrawIfChanged() {
  if (changed_) Draw();
}

void GameCanvas::Draw() {
  MakeCurrent();
  shown_ = true;
  changed_ = false;
  renderer_->Render(scene_.scene, scene_.Cubes() ? &scene_.camera : nullptr, fit_.size,
                    fit_.pixelRatio, kWhite);
}

// A resized drawing buffer starts blank, and no frame may come until the game changes: the picture
// is drawn again at once, or the background alone while a new game is not yet shown.
EM_BOOL GameCanvas::OnResize(int, const EmscriptenUiEvent*, void* canvasPointer) {
  auto& canvas = *static_cast<GameCanvas*>(canvasPointer);
  const Fit fit = FitElement(canvas.selector_.c_str());
  if (fit == canvas.fit_) return EM_FALSE;
  canvas.fit_ = fit;
  if (canvas.shown_) {
    canvas.Draw();
  } else {
    canvas.MakeCurrent();
    canvas.renderer_->Render(canvas.scene_.scene, nullptr, fit.size, fit.pixelRatio, kWhite);
  }
  return EM_FALSE;
}

// As the desktop picks at the pointer's position rounded to a whole logical pixel.
std::optional<cubeflip::CellIndex> GameCanvas::CubeAt(double cssX, double cssY) const {
  if (!scene_.Cubes() || cssX < 0 || cssY < 0) return std::nullopt;
  const auto cube =
      cubeflip::PickCube(scene_.scene, &scene_.camera, fit_.size.width, fit_.size.height,
                         static_cast<int>(cssX + 0.5), static_cast<int>(cssY + 0.5));
  return cube ? std::optional(cube->Index()) : std::nullopt;
}
