// The browser's game canvas: its WebGL 2 context, the shared renderer, and the pixel hook the
// page's tests read the picture through.
#include "gamecanvas.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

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

}  // namespace

EMSCRIPTEN_BINDINGS(game_canvas) {
  emscripten::function("readPixel", &ReadPixel);
}

GameCanvas::GameCanvas(const char* canvasSelector)
    : pixelRatio_(emscripten_get_device_pixel_ratio()) {
  emscripten_set_element_css_size(canvasSelector, kWidth, kHeight);
  // Rounded as the renderer rounds its viewport, which fills the buffer exactly.
  emscripten_set_canvas_element_size(canvasSelector, static_cast<int>(kWidth * pixelRatio_ + 0.5),
                                     static_cast<int>(kHeight * pixelRatio_ + 0.5));
  context_ = CreateContext(canvasSelector);
  if (context_ <= 0)
    throw std::runtime_error("This browser offers no WebGL2, which the game needs");
  MakeCurrent();
  renderer_ = std::make_unique<cubeflip::TGLSceneRenderer>();
  scene_.scene.SetChangeHandler([this] { changed_ = true; });
}

GameCanvas::~GameCanvas() {
  scene_.scene.SetChangeHandler(nullptr);
  MakeCurrent();
  renderer_.reset();
  emscripten_webgl_destroy_context(context_);
}

void GameCanvas::MakeCurrent() const {
  emscripten_webgl_make_context_current(context_);
}

void GameCanvas::ShowBox(const cubeflip::GameCore& core) {
  scene_.ShowBox(core);
}

void GameCanvas::Follow(const cubeflip::Changes& changes, const cubeflip::GameCore& core) {
  scene_.Follow(changes, core);
}

void GameCanvas::Draw() {
  MakeCurrent();
  changed_ = false;
  renderer_->Render(scene_.scene, scene_.Cubes() ? &scene_.camera : nullptr, {kWidth, kHeight},
                    pixelRatio_, kWhite);
}

// As the desktop picks at the pointer's position rounded to a whole logical pixel.
std::optional<cubeflip::CellIndex> GameCanvas::CubeAt(double cssX, double cssY) const {
  if (!scene_.Cubes() || cssX < 0 || cssY < 0) return std::nullopt;
  const auto cube = cubeflip::PickCube(scene_.scene, &scene_.camera, kWidth, kHeight,
                                       static_cast<int>(cssX + 0.5), static_cast<int>(cssY + 0.5));
  return cube ? std::optional(cube->Index()) : std::nullopt;
}
