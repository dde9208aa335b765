// Frame time of the game's scene at growing grid sizes, drawn offscreen at the game's viewport size
// by the same renderer the window uses.
#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/umain.h"
#include "scene/renderer.h"

namespace {

constexpr int kWidth = 632;
constexpr int kHeight = 446;
constexpr int kWarmUpFrames = 5;
constexpr int kMinFrames = 30;
constexpr double kMinSeconds = 2.0;

double Milliseconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  QOffscreenSurface surface;
  surface.setFormat(format);
  surface.create();
  QOpenGLContext context;
  context.setFormat(format);
  if (!context.create() || !context.makeCurrent(&surface)) {
    std::fprintf(stderr, "bench_frame: no OpenGL 3.3 core context\n");
    return 1;
  }
  QOpenGLFunctions& gl = *context.functions();

  {
    QOpenGLFramebufferObject framebuffer(kWidth, kHeight,
                                         QOpenGLFramebufferObject::CombinedDepthStencil);
    framebuffer.bind();
    cubeflip::TGLSceneRenderer renderer;

    for (int n : {3, 10, 20, 30, 50}) {
      // One window per size, as the game makes one per game; it is never shown.
      auto game = std::make_unique<cubeflip::TfrmGame>();
      game->SetGridSize(n, n, n);
      const auto frame = [&] {
        const int drawn =
            renderer.Render(game->GLScene, &game->GLCamera, kWidth, kHeight, Qt::white);
        gl.glFinish();
        return drawn;
      };

      int drawn = 0;
      for (int f = 0; f < kWarmUpFrames; ++f) drawn = frame();
      std::vector<double> times;
      const auto start = std::chrono::steady_clock::now();
      while (static_cast<int>(times.size()) < kMinFrames ||
             Milliseconds(std::chrono::steady_clock::now() - start) < kMinSeconds * 1000.0) {
        const auto before = std::chrono::steady_clock::now();
        frame();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - before));
      }
      std::printf("frame N=%d drawn=%d median_ms=%.2f\n", n, drawn, Median(times));
      std::fflush(stdout);
    }
    framebuffer.release();
  }
  context.doneCurrent();
  return 0;
}
