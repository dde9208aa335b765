// Picking by walking the lattice along the pointer's ray.
#include "scene/picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <vector>

#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/frustum.h"
#include "scene/scene.h"

namespace cubeflip {
namespace {

constexpr float kPickSquare = 2.0f;  // pixels on each side

struct Hit {
  CellIndex index;
  float eyeDepth;  // distance in front of the eye; nearer wins
};

// Clips a convex polygon in homogeneous clip coordinates to the view volume and returns the
// nearest eye depth (clip w) left of it, if anything is left.
std::optional<float> NearestClippedDepth(std::vector<glm::vec4> polygon) {
  static constexpr std::array<glm::vec4, 6> kPlanes = {
      glm::vec4(1, 0, 0, 1),  glm::vec4(-1, 0, 0, 1), glm::vec4(0, 1, 0, 1),
      glm::vec4(0, -1, 0, 1), glm::vec4(0, 0, 1, 1),  glm::vec4(0, 0, -1, 1)};
  std::vector<glm::vec4> clipped;
  for (const glm::vec4& plane : kPlanes) {
    clipped.clear();
    for (std::size_t n = 0; n < polygon.size(); ++n) {
      const glm::vec4& a = polygon[n];
      const glm::vec4& b = polygon[(n + 1) % polygon.size()];
      const float da = glm::dot(plane, a);
      const float db = glm::dot(plane, b);
      if (da >= 0) clipped.push_back(a);
      if ((da >= 0) != (db >= 0)) clipped.push_back(a + (b - a) * (da / (da - db)));
    }
    polygon.swap(clipped);
    if (polygon.empty()) return std::nullopt;
  }
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec4& vertex : polygon) nearest = std::min(nearest, vertex.w);
  return nearest;
}

// The nearest eye depth at which the cube's front faces fall inside the pick volume.
std::optional<float> CubeHitDepth(glm::vec3 centre, glm::vec3 half, const glm::mat4& pickClip,
                                  glm::vec3 eye) {
  std::optional<float> nearest;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      const glm::vec3 faceCentre = centre + normal * half[axis];
      if (glm::dot(normal, eye - faceCentre) <= 0) continue;  // culled back face
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      std::vector<glm::vec4> face;
      for (const auto& [su, sv] :
           {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        glm::vec3 corner = faceCentre;
        corner[u] += su * half[u];
        corner[v] += sv * half[v];
        face.push_back(pickClip * glm::vec4(corner, 1.0f));
      }
      if (auto depth = NearestClippedDepth(std::move(face))) {
        nearest = std::min(nearest.value_or(*depth), *depth);
      }
    }
  }
  return nearest;
}

class LatticeRayWalk {
 public:
  LatticeRayWalk(TGLCubeLattice& lattice, const glm::mat4& pickClip, glm::vec3 eye,
                 glm::vec3 forward, float pixelSpreadPerDepth)
      : lattice_(lattice),
        pickClip_(pickClip),
        eye_(eye),
        forward_(forward),
        pixelSpreadPerDepth_(pixelSpreadPerDepth),
        half_(lattice.CubeSize() / 2.0f),
        spacing_(lattice.Spacing()) {}

  // Walks the cells the segment from `from` to `to` (world space) crosses, nearest first.
  std::optional<Hit> Walk(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 origin = lattice_.AbsolutePosition();
    const glm::vec3 start = (from - origin) / spacing_;  // in cell units: cell n spans n±0.5
    const glm::vec3 delta = (to - from) / spacing_;
    const GridSize size = lattice_.Size();
    const std::array<std::int32_t, 3> counts{size.x, size.y, size.z};
    // Where the pick square grows wider than the gap around a cube, cubes beside the ray's cells
    // count too, even cubes on the lattice's rim whose cells the ray itself never enters.
    const std::int32_t margin = ReachAt(glm::dot(to - eye_, forward_));

    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
      const float lowEdge = -0.5f - static_cast<float>(margin);
      const float highEdge = static_cast<float>(counts[axis]) - 0.5f + static_cast<float>(margin);
      if (std::fabs(delta[axis]) < 1e-12f) {
        if (start[axis] < lowEdge || start[axis] > highEdge) return std::nullopt;
        continue;
      }
      float t0 = (lowEdge - start[axis]) / delta[axis];
      float t1 = (highEdge - start[axis]) / delta[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
    }
    if (enter > leave) return std::nullopt;

    std::array<std::int32_t, 3> cell{};
    std::array<std::int32_t, 3> step{};
    std::array<float, 3> nextBoundary{};
    std::array<float, 3> boundaryStride{};
    const glm::vec3 entry = start + delta * enter;
    for (int axis = 0; axis < 3; ++axis) {
      cell[axis] = std::clamp(static_cast<std::int32_t>(std::floor(entry[axis] + 0.5f)), -margin,
                              counts[axis] - 1 + margin);
      if (delta[axis] > 0) {
        step[axis] = 1;
        nextBoundary[axis] = (static_cast<float>(cell[axis]) + 0.5f - start[axis]) / delta[axis];
        boundaryStride[axis] = 1.0f / delta[axis];
      } else if (delta[axis] < 0) {
        step[axis] = -1;
        nextBoundary[axis] = (static_cast<float>(cell[axis]) - 0.5f - start[axis]) / delta[axis];
        boundaryStride[axis] = -1.0f / delta[axis];
      } else {
        nextBoundary[axis] = std::numeric_limits<float>::max();
      }
    }

    const float cellDiagonal = spacing_ * std::sqrt(3.0f);
    float t = enter;
    while (t <= leave) {
      const glm::vec3 here = from + (to - from) * t;
      const float depth = glm::dot(here - eye_, forward_);
      if (best_ && depth - cellDiagonal * static_cast<float>(1 + widestReach_) > best_->eyeDepth) {
        break;  // every cell from here on lies deeper than the hit
      }
      Consider({cell[0], cell[1], cell[2]}, depth);
      const int axis = static_cast<int>(std::min_element(nextBoundary.begin(), nextBoundary.end()) -
                                        nextBoundary.begin());
      t = nextBoundary[axis];
      nextBoundary[axis] += boundaryStride[axis];
      cell[axis] += step[axis];
      if (cell[axis] < -margin || cell[axis] >= counts[axis] + margin) break;
    }
    return best_;
  }

 private:
  // How many cells to each side the pick square can reach into at `depth`: none while it is
  // narrower than the gap between a cube and its cell's walls.
  std::int32_t ReachAt(float depth) const {
    const float gap = (spacing_ - std::max({half_.x, half_.y, half_.z}) * 2.0f) / 2.0f;
    const float spread = pixelSpreadPerDepth_ * std::max(depth + spacing_, 0.0f);
    return spread <= gap ? 0 : static_cast<std::int32_t>(std::ceil((spread - gap) / spacing_));
  }

  // Tests the cube of a crossed cell and, where the pick square reaches past the cell, the cubes
  // around it as well.
  void Consider(CellIndex cell, float depth) {
    const std::int32_t reach = ReachAt(depth);
    if (reach == 0) {
      Test(cell);
      return;
    }
    widestReach_ = std::max(widestReach_, reach);
    for (std::int32_t di = -reach; di <= reach; ++di)
      for (std::int32_t dj = -reach; dj <= reach; ++dj)
        for (std::int32_t dk = -reach; dk <= reach; ++dk) Test(cell + CellIndex{di, dj, dk});
  }

  void Test(CellIndex cell) {
    if (!lattice_.Size().Contains(cell) || !lattice_.CubePickable(cell)) return;
    const auto depth = CubeHitDepth(lattice_.CubeCentre(cell), half_, pickClip_, eye_);
    if (depth && (!best_ || *depth < best_->eyeDepth)) best_ = Hit{cell, *depth};
  }

  TGLCubeLattice& lattice_;
  const glm::mat4& pickClip_;
  glm::vec3 eye_;
  glm::vec3 forward_;
  float pixelSpreadPerDepth_;
  glm::vec3 half_;
  float spacing_;
  std::optional<Hit> best_;
  std::int32_t widestReach_ = 0;
};

}  // namespace

std::optional<TGLCube> PickCube(TGLScene& scene, const TGLCamera* camera, int width, int height,
                                int x, int y) {
  if (!camera || width <= 0 || height <= 0) return std::nullopt;
  const glm::mat4 viewProjection = camera->ProjectionMatrix(width, height) * camera->ViewMatrix();

  // The square in window coordinates (y up), blown up to fill the view volume.
  const float centreX = static_cast<float>(x);
  const float centreY = static_cast<float>(height - y);
  glm::mat4 pickMatrix(1.0f);
  pickMatrix[0][0] = static_cast<float>(width) / kPickSquare;
  pickMatrix[1][1] = static_cast<float>(height) / kPickSquare;
  pickMatrix[3][0] = (static_cast<float>(width) - 2.0f * centreX) / kPickSquare;
  pickMatrix[3][1] = (static_cast<float>(height) - 2.0f * centreY) / kPickSquare;
  const glm::mat4 pickClip = pickMatrix * viewProjection;

  const glm::mat4 unproject = InverseOf(viewProjection);
  const float ndcX = 2.0f * centreX / static_cast<float>(width) - 1.0f;
  const float ndcY = 2.0f * centreY / static_cast<float>(height) - 1.0f;
  const glm::vec3 nearPoint = Affine(unproject * glm::vec4(ndcX, ndcY, -1.0f, 1.0f));
  const glm::vec3 farPoint = Affine(unproject * glm::vec4(ndcX, ndcY, 1.0f, 1.0f));

  // How wide the pick square's diagonal is per unit of depth, in world units.
  const float nearPlane = camera->NearPlane(width, height);
  const float pixelAtNear = 1.0f / static_cast<float>(std::max(width, height));
  const float spreadPerDepth = kPickSquare * std::sqrt(2.0f) * pixelAtNear / nearPlane;

  const glm::vec3 eye = camera->AbsolutePosition();
  std::optional<TGLCube> nearest;
  float nearestDepth = std::numeric_limits<float>::max();
  for (TGLCubeLattice* lattice : scene.ShownLattices()) {
    LatticeRayWalk walk(*lattice, pickClip, eye, camera->Direction(), spreadPerDepth);
    if (auto hit = walk.Walk(nearPoint, farPoint); hit && hit->eyeDepth < nearestDepth) {
      nearestDepth = hit->eyeDepth;
      nearest = TGLCube(*lattice, hit->index);
    }
  }
  return nearest;
}

}  // namespace cubeflip
