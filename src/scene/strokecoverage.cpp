// Strokes along cubes' edges as spans of a mask: the edge shader's quads, clipped as the GPU
// clips them, filled by pixel centres.
#include "scene/strokecoverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace cubeflip {
namespace {

constexpr float kNearestW = 1e-4f;  // as the edge shader's

std::array<CubeEdge, kCrossedCubeEdges> MakeUnitCubeEdges() {
  std::array<CubeEdge, kCrossedCubeEdges> edges{};
  std::size_t next = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float su : {-0.5f, 0.5f})
      for (float sv : {-0.5f, 0.5f}) {
        glm::vec3 from(0.0f);
        from[axis] = -0.5f;
        from[u] = su;
        from[v] = sv;
        glm::vec3 to = from;
        to[axis] = 0.5f;
        edges[next++] = {from, to};
      }
  }
  for (const glm::vec3& from : {glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(0.5f, -0.5f, -0.5f),
                                glm::vec3(-0.5f, 0.5f, -0.5f), glm::vec3(-0.5f, -0.5f, 0.5f)}) {
    edges[next++] = {from, -from};
  }
  return edges;
}

// A unit cube's corners numbered by their signs: bit 0 for +x, bit 1 for +y, bit 2 for +z.
std::size_t CornerIndex(glm::vec3 corner) {
  return (corner.x > 0.0f ? 1u : 0u) | (corner.y > 0.0f ? 2u : 0u) | (corner.z > 0.0f ? 4u : 0u);
}

glm::vec3 CornerOffset(std::size_t index) {
  return {(index & 1u) != 0 ? 0.5f : -0.5f, (index & 2u) != 0 ? 0.5f : -0.5f,
          (index & 4u) != 0 ? 0.5f : -0.5f};
}

bool InsideDepthRange(glm::vec4 p) {
  return -p.w <= p.z && p.z <= p.w;
}

// Keeps the part of a convex polygon where `distance` is not negative; `distance` is linear in
// clip space, as the GPU interpolates.
template <typename Distance>
std::size_t ClipByPlane(std::span<const glm::vec4> in, glm::vec4* out, Distance distance) {
  std::size_t count = 0;
  for (std::size_t n = 0; n < in.size(); ++n) {
    const glm::vec4 p = in[n];
    const glm::vec4 q = in[(n + 1) % in.size()];
    const float dp = distance(p);
    const float dq = distance(q);
    if (dp >= 0.0f) out[count++] = p;
    if ((dp >= 0.0f) != (dq >= 0.0f)) out[count++] = p + (q - p) * (dp / (dp - dq));
  }
  return count;
}

// The first pixel whose centre is at or beyond `place`, kept within [low, high].
int PixelAtOrAfter(double place, int low, int high) {
  const double centre = place - 0.5;
  if (!(centre > low)) return low;
  if (centre >= high) return high;
  // Truncated towards zero: the ceiling already when `centre` is negative.
  const int below = static_cast<int>(centre);
  return below < centre ? below + 1 : below;
}

constexpr std::size_t kMostCorners = 8;  // a triangle cut by two planes has five at most

// A polygon's side as the rows whose centres it spans, up to `endRow`, and its x along them.
struct RowSide {
  int endRow;
  double x0;     // at y = 0
  double slope;  // x per unit of y

  static RowSide Between(glm::dvec2 low, glm::dvec2 high) {
    const double rise = high.y - low.y;
    const double slope = rise > 0.0 ? (high.x - low.x) / rise : 0.0;
    return {PixelAtOrAfter(high.y, std::numeric_limits<int>::min() / 2,
                           std::numeric_limits<int>::max() / 2),
            low.x - low.y * slope, slope};
  }
  double XAt(double y) const { return x0 + y * slope; }
};

// The points whose place along `normal` lies in [from, to), on a row as a range of x.
struct Slab {
  double leftAtZero, rightAtZero;  // x at y = 0
  double slope;                    // x per unit of y

  static Slab Of(glm::dvec2 normal, double from, double to) {
    constexpr double kUnbounded = 1e300;
    // Level with the rows, the slab spans every x of the rows it holds: the box keeps to those.
    if (normal.x == 0.0) return {-kUnbounded, kUnbounded, 0.0};
    const double perX = 1.0 / normal.x;
    const double left = (normal.x > 0.0 ? from : to) * perX;
    const double right = (normal.x > 0.0 ? to : from) * perX;
    return {left, right, -normal.y * perX};
  }
  double LeftAt(double y) const { return leftAtZero + y * slope; }
  double RightAt(double y) const { return rightAtZero + y * slope; }
};

}  // namespace

const std::array<CubeEdge, kCrossedCubeEdges>& UnitCubeEdges() {
  static const std::array<CubeEdge, kCrossedCubeEdges> edges = MakeUnitCubeEdges();
  return edges;
}

void StrokeCoverage::Reset(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    pixels_.assign(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + sizeof(std::uint64_t),
        0);
  } else {
    // Only the rows last covered hold anything.
    for (int y = bounds_.bottom; y < bounds_.top; ++y) {
      std::memset(pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      bounds_.left,
                  0, static_cast<std::size_t>(bounds_.right - bounds_.left));
    }
  }
  bounds_ = {width_, height_, 0, 0};
}

bool StrokeCoverage::Covered(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)] != 0;
}

void StrokeCoverage::AddCube(const glm::mat4& viewProjection, glm::vec3 centre, glm::vec3 cubeSize,
                             int edges, float halfWidth) {
  if (width_ <= 0 || height_ <= 0) return;
  // Each corner is projected once for the three to six strokes that end there.
  std::array<glm::vec4, 8> corners;
  bool wholeInDepth = true;
  for (std::size_t n = 0; n < corners.size(); ++n) {
    corners[n] = viewProjection * glm::vec4(centre + CornerOffset(n) * cubeSize, 1.0f);
    wholeInDepth = wholeInDepth && corners[n].w >= kNearestW && InsideDepthRange(corners[n]);
  }
  const auto& all = UnitCubeEdges();
  if (!wholeInDepth) {
    for (int e = 0; e < edges; ++e) {
      const CubeEdge& edge = all[static_cast<std::size_t>(e)];
      AddStroke(corners[CornerIndex(edge.from)], corners[CornerIndex(edge.to)], halfWidth);
    }
    return;
  }
  // Nothing of the cube is cut: its strokes are quads about its corners' places on the screen.
  std::array<glm::dvec2, 8> places;
  for (std::size_t n = 0; n < corners.size(); ++n) places[n] = OnScreen(corners[n]);
  for (int e = 0; e < edges; ++e) {
    const CubeEdge& edge = all[static_cast<std::size_t>(e)];
    AddScreenStroke(places[CornerIndex(edge.from)], places[CornerIndex(edge.to)], halfWidth);
  }
}

void StrokeCoverage::AddStroke(glm::vec4 a, glm::vec4 b, float halfWidth) {
  if (a.w < kNearestW && b.w < kNearestW) return;
  if (a.w < kNearestW) a = a + (b - a) * ((kNearestW - a.w) / (b.w - a.w));
  if (b.w < kNearestW) b = b + (a - b) * ((kNearestW - b.w) / (a.w - b.w));
  if (InsideDepthRange(a) && InsideDepthRange(b)) {
    AddScreenStroke(OnScreen(a), OnScreen(b), halfWidth);
    return;
  }
  const glm::vec2 halfViewport(0.5f * static_cast<float>(width_),
                               0.5f * static_cast<float>(height_));
  glm::vec2 along = glm::vec2(b) / b.w * halfViewport - glm::vec2(a) / a.w * halfViewport;
  along = glm::length(along) > 1e-6f ? glm::normalize(along) : glm::vec2(1.0f, 0.0f);
  const glm::vec2 across(-along.y, along.x);
  const auto corner = [&](glm::vec4 end, float endSide, float side) {
    const glm::vec2 offset = (along * endSide + across * side) * halfWidth;
    return end + glm::vec4(offset / halfViewport * end.w, 0.0f, 0.0f);
  };
  const std::array<glm::vec4, 4> quad{corner(a, -1.0f, -1.0f), corner(a, -1.0f, 1.0f),
                                      corner(b, 1.0f, 1.0f), corner(b, 1.0f, -1.0f)};
  // Cut by the near or far plane, each of the quad's two triangles is clipped on its own.
  FillClipped(std::array{quad[0], quad[1], quad[2]});
  FillClipped(std::array{quad[0], quad[2], quad[3]});
}

// The stroke is the pixels whose centres lie within `halfWidth` of the line through a and b,
// across it, and along it from `halfWidth` before a to as far past b: on each row, two ranges of x.
void StrokeCoverage::AddScreenStroke(glm::dvec2 a, glm::dvec2 b, double halfWidth) {
  glm::dvec2 along = b - a;
  const double length = glm::length(along);
  along = length > 1e-6 ? along * (1.0 / length) : glm::dvec2(1.0, 0.0);
  const glm::dvec2 across(-along.y, along.x);
  const glm::dvec2 ahead = along * halfWidth;
  const glm::dvec2 aside = across * halfWidth;
  const glm::dvec2 low = glm::min(glm::min(a - ahead - aside, a - ahead + aside),
                                  glm::min(b + ahead + aside, b + ahead - aside));
  const glm::dvec2 high = glm::max(glm::max(a - ahead - aside, a - ahead + aside),
                                   glm::max(b + ahead + aside, b + ahead - aside));
  const PixelRect box = PixelsOf(low, high);
  if (box.Empty()) return;
  Include(box);
  const Slab lengthwise =
      Slab::Of(along, glm::dot(a, along) - halfWidth, glm::dot(b, along) + halfWidth);
  const Slab crosswise =
      Slab::Of(across, glm::dot(a, across) - halfWidth, glm::dot(a, across) + halfWidth);
  for (int y = box.bottom; y < box.top; ++y) {
    const double centreY = y + 0.5;
    const double left = std::max(lengthwise.LeftAt(centreY), crosswise.LeftAt(centreY));
    const double right = std::min(lengthwise.RightAt(centreY), crosswise.RightAt(centreY));
    const int from = PixelAtOrAfter(left, box.left, box.right);
    const int to = PixelAtOrAfter(right, box.left, box.right);
    if (from < to) CoverSpan(y, from, to);
  }
}

PixelRect StrokeCoverage::PixelsOf(glm::dvec2 low, glm::dvec2 high) const {
  return {PixelAtOrAfter(low.x, 0, width_), PixelAtOrAfter(low.y, 0, height_),
          PixelAtOrAfter(high.x, 0, width_), PixelAtOrAfter(high.y, 0, height_)};
}

void StrokeCoverage::Include(const PixelRect& box) {
  bounds_.left = std::min(bounds_.left, box.left);
  bounds_.right = std::max(bounds_.right, box.right);
  bounds_.bottom = std::min(bounds_.bottom, box.bottom);
  bounds_.top = std::max(bounds_.top, box.top);
}

glm::dvec2 StrokeCoverage::OnScreen(glm::vec4 clip) const {
  return {(static_cast<double>(clip.x) / clip.w * 0.5 + 0.5) * width_,
          (static_cast<double>(clip.y) / clip.w * 0.5 + 0.5) * height_};
}

void StrokeCoverage::FillClipped(std::span<const glm::vec4> polygon) {
  std::array<glm::vec4, kMostCorners> nearCut;
  std::array<glm::vec4, kMostCorners> bothCut;
  std::size_t count = polygon.size();
  const glm::vec4* clipped = polygon.data();
  if (!std::all_of(polygon.begin(), polygon.end(), InsideDepthRange)) {
    const std::size_t nearCount =
        ClipByPlane(polygon, nearCut.data(), [](glm::vec4 p) { return p.z + p.w; });
    count = ClipByPlane(std::span(nearCut.data(), nearCount), bothCut.data(),
                        [](glm::vec4 p) { return p.w - p.z; });
    clipped = bothCut.data();
  }
  if (count < 3) return;
  std::array<glm::dvec2, kMostCorners> window;
  for (std::size_t n = 0; n < count; ++n) window[n] = OnScreen(clipped[n]);
  FillConvex(std::span(window.data(), count));
}

// Covers the pixels whose centres lie in the polygon, a centre on its edge counted once between
// neighbouring polygons: in when the polygon lies to its right or above it. The rows are walked
// up both chains of sides from the lowest corner to the highest.
void StrokeCoverage::FillConvex(std::span<const glm::dvec2> polygon) {
  const std::size_t count = polygon.size();
  double twiceArea = 0.0;
  std::size_t lowest = 0;
  std::size_t highest = 0;
  glm::dvec2 low = polygon[0];
  glm::dvec2 high = polygon[0];
  for (std::size_t n = 0; n < count; ++n) {
    const glm::dvec2 p = polygon[n];
    const glm::dvec2 q = polygon[n + 1 == count ? 0 : n + 1];
    twiceArea += p.x * q.y - q.x * p.y;
    if (p.y < polygon[lowest].y) lowest = n;
    if (p.y > polygon[highest].y) highest = n;
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  if (!(twiceArea != 0.0)) return;  // no area, or not a number
  const PixelRect box = PixelsOf(low, high);
  if (box.Empty()) return;
  Include(box);

  // Counter-clockwise, the corners after the lowest rise along the right side.
  const bool counterClockwise = twiceArea > 0.0;
  struct Chain {
    std::array<RowSide, kMostCorners> sides;
    std::size_t at = 0;
  };
  const auto chain = [&](bool forward) {
    Chain made;
    std::size_t sides = 0;
    for (std::size_t n = lowest; n != highest;) {
      const std::size_t next = forward ? (n + 1 == count ? 0 : n + 1) : (n == 0 ? count : n) - 1;
      made.sides[sides++] = RowSide::Between(polygon[n], polygon[next]);
      n = next;
    }
    return made;
  };
  Chain left = chain(!counterClockwise);
  Chain right = chain(counterClockwise);
  for (int y = box.bottom; y < box.top; ++y) {
    while (left.sides[left.at].endRow <= y) ++left.at;
    while (right.sides[right.at].endRow <= y) ++right.at;
    const double centreY = y + 0.5;
    const int from = PixelAtOrAfter(left.sides[left.at].XAt(centreY), box.left, box.right);
    const int to = PixelAtOrAfter(right.sides[right.at].XAt(centreY), box.left, box.right);
    if (from < to) CoverSpan(y, from, to);
  }
}

void StrokeCoverage::CoverSpan(int y, int from, int to) {
  std::uint8_t* first = pixels_.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(from);
  const auto length = static_cast<unsigned>(to - from);
  if (length > sizeof(std::uint64_t)) {
    std::memset(first, 255, length);
    return;
  }
  // Most spans are a stroke's few pixels across: one word, its bytes past the span left as they
  // are (the mask keeps a word's slack after its last row).
  std::uint64_t word = 0;
  std::memcpy(&word, first, sizeof word);
  word |= ~std::uint64_t{0} >> (64u - 8u * length);
  std::memcpy(first, &word, sizeof word);
}

}  // namespace cubeflip
