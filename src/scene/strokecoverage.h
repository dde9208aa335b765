// Which device pixels the square-capped strokes along cubes' edges cover, found on the CPU as a
// mask of the framebuffer. A stroke two pixels wide is two slivers to the GPU, and llvmpipe shades
// every 4 x 4 block a sliver touches: the outlines of a whole solution cost more than its cubes.
// Spans of a mask cost only the pixels they cover, and one quad then paints the mask.
//
// A pixel is covered when its centre lies in a stroke as the renderer's edge shader places it: a
// quad `halfWidth` device pixels to each side of the projected edge and beyond its ends, an end
// behind the eye moved along the edge to just in front of it, and what lies nearer than the near
// plane or beyond the far plane cut off as the GPU clips it.
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace cubeflip {

struct CubeEdge {
  glm::vec3 from;
  glm::vec3 to;
};

// The twelve edges of a unit cube centred on the origin, then its four space diagonals.
constexpr int kCubeEdges = 12;
constexpr int kCrossedCubeEdges = 16;
const std::array<CubeEdge, kCrossedCubeEdges>& UnitCubeEdges();

// Half-open device pixel ranges, from the framebuffer's bottom-left corner as GL counts them.
struct PixelRect {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
  bool Empty() const { return left >= right || bottom >= top; }
};

class StrokeCoverage {
 public:
  // An empty mask of `width` x `height` device pixels.
  void Reset(int width, int height);
  // Covers the strokes along the first `edges` of UnitCubeEdges() on the cube at `centre`.
  void AddCube(const glm::mat4& viewProjection, glm::vec3 centre, glm::vec3 cubeSize, int edges,
               float halfWidth);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 255 where covered, 0 elsewhere; rows from the bottom, `Width()` bytes each.
  const std::uint8_t* Pixels() const { return pixels_.data(); }
  bool Covered(int x, int y) const;
  // A rectangle holding every covered pixel: the strokes' boxes, within the mask.
  PixelRect Bounds() const { return bounds_; }

 private:
  void AddStroke(glm::vec4 a, glm::vec4 b, float halfWidth);
  void AddScreenStroke(glm::dvec2 a, glm::dvec2 b, double halfWidth);
  glm::dvec2 OnScreen(glm::vec4 clip) const;
  // The pixels whose centres lie in [low, high), within the mask.
  PixelRect PixelsOf(glm::dvec2 low, glm::dvec2 high) const;
  void Include(const PixelRect& box);
  void FillClipped(std::span<const glm::vec4> polygon);
  void FillConvex(std::span<const glm::dvec2> polygon);
  void CoverSpan(int y, int from, int to);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  PixelRect bounds_;
};

}  // namespace cubeflip
