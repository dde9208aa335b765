// Frame time of the game's scene at growing grid sizes, drawn offscreen by the same renderer the
// window uses, at the game's viewport size and at twice as many device pixels each way (a screen
// scaled by 2): the default game, then with the layer map painted each frame beside the same frame
// without it, with ghosts (wire cubes), spread apart, peeled or with a solution's marks, and a
// plain instanced draw of the same cubes for comparison; and a level's frame while a move's cubes
// fade beside the same frame still (`fade ... fade_over_still=<r>`). Each frame line reads
// `frame N=<n> scale=<s> ... median_ms=<ms>`, as the frame floor prints its own.
//
// Usage: bench_frame [N,N,... [SCALE]]: with sizes, only the default game's frame at those sizes
// and that scale (default 1), to put beside `floor N,N,... SCALE`; bench_frame fade [N,N,...]:
// only the level's fading and still frames (3, 8 and 20 unless given); bench_frame map: only the
// frames with the layer map beside those without; bench_frame marks: only the frames with a
// solution's marks beside the default frames (`marks ... marks_over_plain=<r>`); bench_frame
// celebration: only a level's celebration beside the frame of the same box all lit
// (`celebration ... celebration_over_still=<r>`).
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QSurfaceFormat>
#include <QVector3D>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/scene/framememory.h"
#include "desktop/umain.h"
#include "puzzle/solvercache.h"
#include "scene/cubelattice.h"
#include "scene/drawlist.h"
#include "scene/renderer.h"

namespace {

constexpr QSize kViewSize{632, 446};
constexpr int kWarmUpFrames = 5;
constexpr int kMapSizes[] = {5, 10, 20};
constexpr int kMarkSizes[] = {20, 50};
constexpr int kCelebrationSizes[] = {3, 8, 20};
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

// Median milliseconds of `frame` (which returns the cubes it drew and waits for the GPU).
double MedianFrameMs(const std::function<int()>& frame, int& drawn) {
  for (int f = 0; f < kWarmUpFrames; ++f) drawn = frame();
  std::vector<double> times;
  const auto start = std::chrono::steady_clock::now();
  while (static_cast<int>(times.size()) < kMinFrames ||
         Milliseconds(std::chrono::steady_clock::now() - start) < kMinSeconds * 1000.0) {
    const auto before = std::chrono::steady_clock::now();
    frame();
    times.push_back(Milliseconds(std::chrono::steady_clock::now() - before));
  }
  return Median(times);
}

// Two frames drawn in turn, so that what else the machine does weighs on both alike: the cubes
// each drew and the median milliseconds of each.
struct FramesInTurn {
  int firstDrawn = 0;
  int secondDrawn = 0;
  double firstMs = 0.0;
  double secondMs = 0.0;
};
FramesInTurn MedianFramesInTurn(const std::function<int()>& first,
                                const std::function<int()>& second) {
  FramesInTurn measured;
  for (int f = 0; f < kWarmUpFrames; ++f) {
    measured.firstDrawn = first();
    measured.secondDrawn = second();
  }
  std::vector<double> firstTimes;
  std::vector<double> secondTimes;
  const auto timed = [](const std::function<int()>& frame, std::vector<double>& times) {
    const auto before = std::chrono::steady_clock::now();
    frame();
    times.push_back(Milliseconds(std::chrono::steady_clock::now() - before));
  };
  const auto start = std::chrono::steady_clock::now();
  while (static_cast<int>(firstTimes.size()) < kMinFrames ||
         Milliseconds(std::chrono::steady_clock::now() - start) < 2.0 * kMinSeconds * 1000.0) {
    timed(first, firstTimes);
    timed(second, secondTimes);
  }
  measured.firstMs = Median(firstTimes);
  measured.secondMs = Median(secondTimes);
  return measured;
}

// The yardstick: the cubes a frame draws, already chosen, ordered and uploaded, lit per vertex as
// the renderer does and drawn in one instanced call with blending on. Nothing is culled, sorted or
// batched per frame.
class PlainInstancedDraw : protected QOpenGLExtraFunctions {
 public:
  explicit PlainInstancedDraw(const std::vector<cubeflip::CubeInstance>& cubes)
      : count_(static_cast<int>(cubes.size())) {
    initializeOpenGLFunctions();
    program_.addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 330 core
layout(location = 0) in vec3 corner;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 instance;
uniform mat4 viewProjection;
uniform vec3 lights[2];
out vec4 vertexColour;
void main() {
  vec3 world = instance.xyz + corner * 5.0;
  vec3 colour = vec3(0.04);
  for (int l = 0; l < 2; ++l)
    colour += vec3(0.0, 0.0, 1.0) * max(dot(normal, normalize(lights[l] - world)), 0.0);
  vertexColour = vec4(clamp(colour, 0.0, 1.0), 0.5);
  gl_Position = viewProjection * vec4(world, 1.0);
})");
    program_.addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 330 core
in vec4 vertexColour;
out vec4 fragmentColour;
void main() { fragmentColour = vertexColour; })");
    program_.link();
    vertexArray_.create();
    QOpenGLVertexArrayObject::Binder binder(&vertexArray_);
    const std::vector<float> mesh = CubeTriangles();
    mesh_.create();
    mesh_.bind();
    mesh_.allocate(mesh.data(), static_cast<int>(mesh.size() * sizeof(float)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    instances_.create();
    instances_.bind();
    instances_.allocate(cubes.data(),
                        static_cast<int>(cubes.size() * sizeof(cubeflip::CubeInstance)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(cubeflip::CubeInstance), nullptr);
    glVertexAttribDivisor(2, 1);
  }

  int Draw(const glm::mat4& viewProjection, QSize deviceSize) {
    glViewport(0, 0, deviceSize.width(), deviceSize.height());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.bind();
    glUniformMatrix4fv(program_.uniformLocation("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    const std::array<QVector3D, 2> lights{QVector3D(-100, -50, -100), QVector3D(100, 50, 100)};
    program_.setUniformValueArray("lights", lights.data(), 2);
    QOpenGLVertexArrayObject::Binder binder(&vertexArray_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, count_);
    glDisable(GL_BLEND);
    return count_;
  }

 private:
  // 36 corners (position, normal) of a unit cube, two counter-clockwise triangles a face.
  static std::vector<float> CubeTriangles() {
    std::vector<float> out;
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.0f, 1.0f}) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        std::array<std::pair<float, float>, 4> square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        if (side < 0) std::swap(square[1], square[3]);
        for (int corner : {0, 1, 2, 0, 2, 3}) {
          std::array<float, 6> vertex{};
          vertex[static_cast<std::size_t>(axis)] = side * 0.5f;
          vertex[static_cast<std::size_t>(u)] =
              square[static_cast<std::size_t>(corner)].first * 0.5f;
          vertex[static_cast<std::size_t>(v)] =
              square[static_cast<std::size_t>(corner)].second * 0.5f;
          vertex[static_cast<std::size_t>(3 + axis)] = side;
          out.insert(out.end(), vertex.begin(), vertex.end());
        }
      }
    return out;
  }

  QOpenGLShaderProgram program_;
  QOpenGLVertexArrayObject vertexArray_;
  QOpenGLBuffer mesh_{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer instances_{QOpenGLBuffer::VertexBuffer};
  int count_;
};

std::unique_ptr<cubeflip::TfrmGame> Game(int n) {
  // One window per size, as the game makes one per game; it is never shown.
  auto game = std::make_unique<cubeflip::TfrmGame>();
  game->SetGridSize(n, n, n);
  return game;
}

void SendKey(cubeflip::TfrmGame& game, int key, int times = 1) {
  for (int press = 0; press < times; ++press) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&game, &event);
  }
}

// Level 1 of the game's box (N), once its deal is in; false when it did not come within a minute.
bool PlayLevel(cubeflip::TfrmGame& game) {
  SendKey(game, Qt::Key_N);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (game.Core().Status().level != 1 && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return game.Core().Status().level == 1;
}

// A second of the clock, which ends any fade, and the preview's blink it brought taken back: the
// picture shows the board.
void EndFade(cubeflip::TfrmGame& game) {
  game.GLCadencerProgress(1.0, 0.0);
  game.RefreshCubes();
}

// The keyboard cursor moved to `target` by the cursor keys; false when it did not get there.
bool CursorTo(cubeflip::TfrmGame& game, cubeflip::CellIndex target) {
  if (!game.Core().View().cursor) SendKey(game, Qt::Key_Right);  // the cursor shows
  const cubeflip::CameraFrame frame = game.Core().Camera().Frame();
  const std::pair<cubeflip::CursorKey, int> keys[] = {
      {cubeflip::CursorKey::Left, Qt::Key_Left},
      {cubeflip::CursorKey::Right, Qt::Key_Right},
      {cubeflip::CursorKey::Up, Qt::Key_Up},
      {cubeflip::CursorKey::Down, Qt::Key_Down},
      {cubeflip::CursorKey::Away, Qt::Key_PageUp},
      {cubeflip::CursorKey::Towards, Qt::Key_PageDown}};
  // Each key steps along one axis; keys are pressed while they bring the cursor nearer.
  const auto distance = [&] {
    const cubeflip::CellIndex at = *game.Core().View().cursor;
    return std::abs(at.i - target.i) + std::abs(at.j - target.j) + std::abs(at.k - target.k);
  };
  for (bool moved = true; moved && distance() > 0;) {
    moved = false;
    for (const auto& [cursor, key] : keys) {
      const cubeflip::CellIndex step = cubeflip::LatticeStepFor(cursor, frame);
      const cubeflip::CellIndex at = *game.Core().View().cursor;
      const cubeflip::CellIndex next = at + step;
      if (std::abs(next.i - target.i) + std::abs(next.j - target.j) +
              std::abs(next.k - target.k) <
          distance()) {
        SendKey(game, key);
        moved = true;
      }
    }
  }
  return distance() == 0;
}

// The keyboard cursor on a cell that, with its face neighbours, is unlit, so that a move there
// only lights cubes; false when the level's board has no such cell.
bool CursorToUnlitNeighbourhood(cubeflip::TfrmGame& game) {
  const cubeflip::PuzzleGrid& board = game.Cells;
  std::optional<cubeflip::CellIndex> target;
  cubeflip::ForEachCell(board.Size(), [&](cubeflip::CellIndex cell) {
    if (target || board.IsLit(cell)) return;
    for (const cubeflip::CellIndex& step : cubeflip::kFaceNeighbourSteps) {
      if (board.Contains(cell + step) && board.IsLit(cell + step)) return;
    }
    target = cell;
  });
  return target && CursorTo(game, *target);
}

// Level 1 solved by the cursor and Space, press by press of a shortest solution: the level's
// celebration begins; false when a press could not be reached.
bool SolveLevel(cubeflip::TfrmGame& game) {
  const std::optional<cubeflip::ShortestSolution> solution =
      cubeflip::SolverFor(game.Cells.Size())->ShortestKnownSolution(game.Cells);
  if (!solution) return false;
  for (const cubeflip::CellIndex& cell : solution->presses) {
    if (!CursorTo(game, cell)) return false;
    SendKey(game, Qt::Key_Space);
  }
  return game.Cells.IsSolved();
}

// The window is never shown here: it is told its size as a shown one is, then L.
void ShowMap(cubeflip::TfrmGame& game) {
  QResizeEvent resized(game.size(), game.size());
  QApplication::sendEvent(&game, &resized);
  SendKey(game, Qt::Key_L);
}

// A shortest solution marked (S), with the keyboard cursor on a cube; false when the solution's
// marks did not come within the time allowed.
bool ShowSolution(cubeflip::TfrmGame& game) {
  SendKey(game, Qt::Key_S);
  SendKey(game, Qt::Key_Right);
  const cubeflip::TGLCubeLattice& cubes = *game.GLScene.ShownLattices().front();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    int marked = 0;
    cubeflip::ForEachCell(cubes.Size(),
                          [&](cubeflip::CellIndex c) { marked += cubes.CubeMark(c) != 0 ? 1 : 0; });
    if (marked > 1) return true;  // more than the cursor's
  }
  return false;
}

struct Measure {
  QOpenGLFunctions& gl;
  cubeflip::TGLSceneRenderer& renderer;
  int scale;

  // The game's frame of `game` by `drawer`, waited for: the cubes it drew.
  int Draw(cubeflip::TfrmGame& game, cubeflip::TGLSceneRenderer& drawer) {
    const int cubes =
        drawer.Render(game.GLScene, &game.GLCamera, {kViewSize.width(), kViewSize.height()}, scale,
                      {1.0f, 1.0f, 1.0f});
    gl.glFinish();
    return cubes;
  }

  // One line: the game's frame of `game`, labelled `what`.
  void Frame(cubeflip::TfrmGame& game, int n, const std::string& what = "") {
    int drawn = 0;
    const double ms = MedianFrameMs([&] { return Draw(game, renderer); }, drawn);
    std::printf("frame N=%d scale=%d%s drawn=%d median_ms=%.2f\n", n, scale, what.c_str(), drawn,
                ms);
    std::fflush(stdout);
  }

  // The default game's frame with the layer map shown beside the same frame without it, drawn
  // in turn. With the map, each frame also lays the map out, works out its picture and paints two
  // of its squares: what the window does for the map when the hover moves.
  void MapAndPlain(int n) {
    const std::unique_ptr<cubeflip::TfrmGame> game = Game(n);
    ShowMap(*game);
    const cubeflip::LayerMapPicture shown =
        cubeflip::PictureOfLayerMap(game->Core().Map(), game->Cells, game->View());
    QImage mapImage(static_cast<int>(shown.panel.width * scale) + 1,
                    static_cast<int>(shown.panel.height * scale) + 1,
                    QImage::Format_ARGB32_Premultiplied);
    mapImage.setDevicePixelRatio(scale);
    const auto draw = [&](bool map) {
      const int cubes =
          renderer.Render(game->GLScene, &game->GLCamera, {kViewSize.width(), kViewSize.height()},
                          scale, {1.0f, 1.0f, 1.0f});
      if (map) {
        const cubeflip::LayerMapPicture picture =
            cubeflip::PictureOfLayerMap(game->Core().Map(), game->Cells, game->View());
        const cubeflip::LayerMapDrawing drawing = cubeflip::DrawingOf(picture);
        QRectF area;
        for (std::size_t at = 0; at < 2 && at < picture.squares.size(); ++at) {
          const cubeflip::Rect& square = picture.squares[at].rect;
          area |= QRectF(square.x - picture.panel.x, square.y - picture.panel.y, square.width,
                         square.height);
        }
        QPainter painter(&mapImage);
        painter.setClipRect(area);
        cubeflip::PaintLayerMap(painter, drawing, area);
      }
      gl.glFinish();
      return cubes;
    };
    const FramesInTurn measured =
        MedianFramesInTurn([&] { return draw(true); }, [&] { return draw(false); });
    const double mapMs = measured.firstMs;
    const double plainMs = measured.secondMs;
    std::printf("frame N=%d scale=%d map=1 drawn=%d median_ms=%.2f\n", n, scale,
                measured.firstDrawn, mapMs);
    std::printf("frame N=%d scale=%d map=0 drawn=%d median_ms=%.2f\n", n, scale,
                measured.secondDrawn, plainMs);
    std::printf("map N=%d scale=%d map_over_plain=%.3f\n", n, scale, mapMs / plainMs);
    std::fflush(stdout);
  }

  // A level's frame while a move's cubes fade in, beside the frame of a second window where the
  // same move's fade is over: the same picture but for the fading cubes' opacity. Each frame comes
  // after a tick of the clock as the window's cadencer gives it, too short for the fade to end
  // while it is measured. The two windows' frames are drawn in turn, each by a renderer of its
  // own, so that what else the machine does weighs on both alike.
  void FadeAndStill(int n) {
    const std::unique_ptr<cubeflip::TfrmGame> fading = Game(n);
    const std::unique_ptr<cubeflip::TfrmGame> still = Game(n);
    for (cubeflip::TfrmGame* game : {fading.get(), still.get()}) {
      if (!PlayLevel(*game) || !CursorToUnlitNeighbourhood(*game)) {
        std::printf("fade N=%d scale=%d no level with a move that only lights cubes\n", n, scale);
        return;
      }
      SendKey(*game, Qt::Key_Space);
    }
    EndFade(*still);
    cubeflip::TGLSceneRenderer stillRenderer;
    const auto tickAndDraw = [&](cubeflip::TfrmGame& game, cubeflip::TGLSceneRenderer& drawer) {
      game.GLCadencerProgress(1e-9, 0.0);
      return Draw(game, drawer);
    };
    const FramesInTurn measured =
        MedianFramesInTurn([&] { return tickAndDraw(*fading, renderer); },
                           [&] { return tickAndDraw(*still, stillRenderer); });
    const double fadeMs = measured.firstMs;
    const double stillMs = measured.secondMs;
    std::printf("frame N=%d scale=%d level=1 fading=%zu drawn=%d median_ms=%.2f\n", n, scale,
                fading->Core().View().fades.size(), measured.firstDrawn, fadeMs);
    std::printf("frame N=%d scale=%d level=1 fading=%zu drawn=%d median_ms=%.2f\n", n, scale,
                still->Core().View().fades.size(), measured.secondDrawn, stillMs);
    std::printf("fade N=%d scale=%d fade_over_still=%.3f\n", n, scale, fadeMs / stillMs);
    std::fflush(stdout);
  }

  // A level's celebration halfway through, each frame after a tick of the clock that moves its wave
  // on (every cube's look followed), beside the still frame of the same box with every lamp lit:
  // the wave never shows more cubes than that.
  void CelebrationAndStill(int n) {
    const std::unique_ptr<cubeflip::TfrmGame> celebrating = Game(n);
    const std::unique_ptr<cubeflip::TfrmGame> still = Game(n);
    if (!PlayLevel(*celebrating) || !SolveLevel(*celebrating)) {
      std::printf("celebration N=%d scale=%d level 1 not solved\n", n, scale);
      return;
    }
    celebrating->GLCadencerProgress(cubeflip::ViewState::kCelebrationSeconds / 2, 0.0);
    cubeflip::TGLSceneRenderer stillRenderer;
    // Each frame's tick moves the wave on by a millionth of its time: it stands still while it is
    // measured, and every frame still follows every cube's look.
    const double step = cubeflip::ViewState::kCelebrationSeconds / 1e6;
    const FramesInTurn measured = MedianFramesInTurn(
        [&] {
          celebrating->GLCadencerProgress(step, 0.0);
          return Draw(*celebrating, renderer);
        },
        [&] {
          still->GLCadencerProgress(step, 0.0);
          return Draw(*still, stillRenderer);
        });
    std::printf("frame N=%d scale=%d celebrating=%d drawn=%d median_ms=%.2f\n", n, scale,
                celebrating->Core().View().celebration ? 1 : 0, measured.firstDrawn,
                measured.firstMs);
    std::printf("frame N=%d scale=%d lit drawn=%d median_ms=%.2f\n", n, scale, measured.secondDrawn,
                measured.secondMs);
    std::printf("celebration N=%d scale=%d celebration_over_still=%.3f\n", n, scale,
                measured.firstMs / measured.secondMs);
    std::fflush(stdout);
  }

  // The default game's frame with a shortest solution marked beside the same frame without the
  // marks, drawn in turn, each window by a renderer of its own so that neither uploads its cubes
  // again each frame.
  void MarksAndPlain(int n) {
    const std::unique_ptr<cubeflip::TfrmGame> marked = Game(n);
    const std::unique_ptr<cubeflip::TfrmGame> plain = Game(n);
    if (!ShowSolution(*marked)) {
      std::printf("marks N=%d scale=%d no solution's marks within the time allowed\n", n, scale);
      return;
    }
    cubeflip::TGLSceneRenderer plainRenderer;
    const FramesInTurn measured = MedianFramesInTurn([&] { return Draw(*marked, renderer); },
                                                     [&] { return Draw(*plain, plainRenderer); });
    const double marksMs = measured.firstMs;
    const double plainMs = measured.secondMs;
    std::printf("frame N=%d scale=%d marks=solution drawn=%d median_ms=%.2f\n", n, scale,
                measured.firstDrawn, marksMs);
    std::printf("frame N=%d scale=%d drawn=%d median_ms=%.2f\n", n, scale, measured.secondDrawn,
                plainMs);
    std::printf("marks N=%d scale=%d marks_over_plain=%.3f\n", n, scale, marksMs / plainMs);
    std::fflush(stdout);
  }

  void Plain(cubeflip::TfrmGame& game, int n) {
    const glm::mat4 viewProjection =
        game.GLCamera.ProjectionMatrix(kViewSize.width(), kViewSize.height()) *
        game.GLCamera.ViewMatrix();
    cubeflip::CubeDrawList cubes;
    for (cubeflip::TGLCubeLattice* lattice : game.GLScene.ShownLattices()) {
      CollectCubesToDraw(*lattice, viewProjection, game.GLCamera.AbsolutePosition(), cubes);
    }
    PlainInstancedDraw plain(cubes.blended);
    int drawn = 0;
    const double ms = MedianFrameMs(
        [&] {
          const int count = plain.Draw(viewProjection, kViewSize * scale);
          gl.glFinish();
          return count;
        },
        drawn);
    std::printf("frame N=%d scale=%d plain=1 drawn=%d median_ms=%.2f\n", n, scale, drawn, ms);
    std::fflush(stdout);
  }
};

// About half the cells put out, and the ghosts of unlit cells turned on, as a player would.
void ShowGhosts(cubeflip::TfrmGame& game, int n) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(n));
  std::bernoulli_distribution unlit(0.5);
  std::vector<std::uint8_t> board = game.Cells.Board();
  const cubeflip::GridSize size = game.Cells.Size();
  cubeflip::ForEachCell(size, [&](cubeflip::CellIndex c) {
    if (unlit(random)) board[static_cast<std::size_t>(size.Offset(c))] = 0;
  });
  game.BeginWithBoard(board);
  SendKey(game, Qt::Key_G);
}

// The default game's variants: the layer map beside the same frame without it at both scales;
// ghosts, spread, peeled and marked at scale 1; the plain draw of the same cubes at scale 2.
void MeasureExtras(Measure& measure, int scale) {
  for (int n : kMapSizes) measure.MapAndPlain(n);
  if (scale == 1) {
    for (int n : {20, 50}) {
      auto ghosts = Game(n);
      ShowGhosts(*ghosts, n);
      measure.Frame(*ghosts, n, " ghosts=1");
      auto spread = Game(n);
      SendKey(*spread, Qt::Key_Plus, 8);  // from 10 to 30 in steps of 2.5
      measure.Frame(*spread, n, " spread=30");
      auto peeled = Game(n);
      SendKey(*peeled, Qt::Key_BracketRight, n / 2);
      measure.Frame(*peeled, n, " peeled=" + std::to_string(n / 2));
      auto marked = Game(n);
      if (ShowSolution(*marked)) measure.Frame(*marked, n, " marks=solution");
    }
  } else {
    for (int n : {3, 20, 50}) measure.Plain(*Game(n), n);
  }
}

// The sizes of "3,10,20": false when the text is not such a list.
bool ParseSizes(const char* text, std::vector<int>& sizes) {
  std::istringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || n < 1 || n > 1000) return false;
    sizes.push_back(static_cast<int>(n));
  }
  return !sizes.empty();
}

}  // namespace

int main(int argc, char* argv[]) {
  cubeflip::KeepFreedMemoryForNextFrames();  // as the game does
  QApplication app(argc, argv);

  std::vector<int> sizes;
  int onlyScale = 0;  // 0: every measurement
  std::vector<int> levelSizes = {3, 8, 20};
  const bool onlyFades = argc > 1 && std::string(argv[1]) == "fade";
  const bool onlyMap = argc == 2 && std::string(argv[1]) == "map";
  const bool onlyMarks = argc == 2 && std::string(argv[1]) == "marks";
  const bool onlyCelebration = argc == 2 && std::string(argv[1]) == "celebration";
  if (onlyMap || onlyMarks || onlyCelebration) {
    levelSizes.clear();
    if (onlyMarks) onlyScale = 1;
  } else if (onlyFades) {
    if (argc > 3 || (argc == 3 && !ParseSizes(argv[2], sizes))) {
      std::fprintf(stderr, "usage: bench_frame fade [N,N,...]\n");
      return 2;
    }
    if (!sizes.empty()) levelSizes = sizes;
  } else if (argc > 1) {
    onlyScale = argc > 2 ? std::atoi(argv[2]) : 1;
    if (argc > 3 || !ParseSizes(argv[1], sizes) || onlyScale < 1 || onlyScale > 4) {
      std::fprintf(stderr, "usage: bench_frame [N,N,... [SCALE]]\n");
      return 2;
    }
  } else {
    sizes = {3, 10, 20, 30, 50};
  }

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
    cubeflip::TGLSceneRenderer renderer;
    for (int scale : {1, 2}) {
      if (onlyScale != 0 && scale != onlyScale) continue;
      Measure measure{gl, renderer, scale};
      QOpenGLFramebufferObject framebuffer(kViewSize * scale,
                                           QOpenGLFramebufferObject::CombinedDepthStencil);
      framebuffer.bind();
      if (onlyMap) {
        for (int n : kMapSizes) measure.MapAndPlain(n);
      } else if (onlyMarks) {
        for (int n : kMarkSizes) measure.MarksAndPlain(n);
      } else if (onlyCelebration) {
        for (int n : kCelebrationSizes) measure.CelebrationAndStill(n);
      } else if (!onlyFades) {
        for (int n : sizes) measure.Frame(*Game(n), n);
        if (onlyScale != 0) continue;
        MeasureExtras(measure, scale);
        for (int n : kCelebrationSizes) measure.CelebrationAndStill(n);
      }
      for (int n : levelSizes) measure.FadeAndStill(n);
    }
  }
  context.doneCurrent();
  return 0;
}
