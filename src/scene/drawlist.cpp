// Choosing and ordering a frame's cubes.
#include "scene/drawlist.h"

#include <algorithm>
#include <cmath>

#include "scene/cubelattice.h"
#include "scene/frustum.h"

namespace cubeflip {
namespace {

// The lattice indices along one axis whose cubes can reach [low, high] (lattice-local), clamped to
// the lattice; empty when first > last.
struct IndexRange {
  std::int32_t first;
  std::int32_t last;
};

// Cube n spans n * spacing plus or minus halfCube, so it touches [low, high] when n lies between
// (low - halfCube) / spacing and (high + halfCube) / spacing. With spacing 10, halfCube 4 and [13,
// 27], first is ceil(0.9) = 1 and last is floor(3.1) = 3.
IndexRange RangeOnAxis(float low, float high, float spacing, float halfCube, std::int32_t count) {
  const double first = std::ceil((static_cast<double>(low) - halfCube) / spacing);
  const double last = std::floor((static_cast<double>(high) + halfCube) / spacing);
  // The two clamps differ so that a range wholly off the lattice stays empty instead of snapping
  // to an edge cube: with count 5, a computed 7 to 9 becomes 5 to 4. Clamping while still in
  // double keeps a far bound from overflowing the integer cast.
  return {static_cast<std::int32_t>(std::clamp(first, 0.0, static_cast<double>(count))),
          static_cast<std::int32_t>(std::clamp(last, -1.0, static_cast<double>(count) - 1.0))};
}

float SquaredLength(glm::vec3 v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}

struct DistantCube {
  float squaredDistance;
  CubeInstance instance;
  bool fading;
  // Carried through the sort, since a fading cube's index is known only once the order is final.
  CellIndex cell;
};

}  // namespace

// Appends to drawList without clearing it; CubeDrawCache::Update empties the lists first.
void CollectCubesToDraw(const TGLCubeLattice& lattice, const glm::mat4& viewProjection,
                        glm::vec3 eye, CubeDrawList& drawList) {
  const GridSize size = lattice.Size();
  if (size.CellCount() == 0) return;
  const Frustum frustum(viewProjection);
  const glm::vec3 origin = lattice.AbsolutePosition();
  const glm::vec3 halfCube = lattice.CubeSize() / 2.0f;
  // The frustum's bounds are in world space; taking off the lattice's position brings them to the
  // coordinates RangeOnAxis works in.
  const glm::vec3 low = frustum.BoundsMin() - origin;
  const glm::vec3 high = frustum.BoundsMax() - origin;
  const float spacing = lattice.Spacing();
  const IndexRange is = RangeOnAxis(low.x, high.x, spacing, halfCube.x, size.x);
  const IndexRange js = RangeOnAxis(low.y, high.y, spacing, halfCube.y, size.y);
  const IndexRange ks = RangeOnAxis(low.z, high.z, spacing, halfCube.z, size.z);
  const auto& materials = lattice.Materials();

  std::vector<DistantCube> blended;
  // Marks already in the list stay outside the sort below.
  const std::size_t firstMark = drawList.marks.size();
  for (CellIndex c{is.first, 0, 0}; c.i <= is.last; ++c.i)
    for (c.j = js.first; c.j <= js.last; ++c.j)
      for (c.k = ks.first; c.k <= ks.last; ++c.k) {
        const TCubeShape shape = lattice.CubeShape(c);
        const std::uint8_t mark = lattice.CubeMark(c);
        const bool fades = lattice.CubeFades(c);
        // A hidden cube is still visited when it is marked or fading, as either draws something
        // without the cube's own shape.
        if (shape == TCubeShape::Hidden && mark == 0 && !fades) continue;
        const glm::vec3 centre = lattice.CubeCentre(c);
        // The index ranges cover the box around the frustum, which is larger than the frustum
        // itself, so each cube is still tested against the planes.
        if (!frustum.MayContainBox(centre, halfCube)) continue;
        if (mark != 0) drawList.marks.push_back({centre, static_cast<float>(mark)});
        const std::uint8_t slot = lattice.CubeMaterialSlot(c);
        const CubeInstance instance{centre, static_cast<float>(slot)};
        if (shape == TCubeShape::Wire) drawList.wires.push_back(instance);
        // A fading cube is a blended solid at its opacity whatever its shape: in place of the
        // solid a Solid shape draws, besides the edges of a Wire.
        if (fades) {
          const TGLCubeLattice::FadingCube& fade = *lattice.FadeOf(c);
          blended.push_back({SquaredLength(centre - eye) + 1.0f,
                             {centre, FadedSlot(fade.slot, fade.opacity)},
                             true,
                             c});
        } else if (shape != TCubeShape::Solid) {
          // Nothing solid is left to draw: a Wire has its edges queued above, and a Hidden cube
          // got here only for its mark.
          continue;
        } else if (materials[slot].BlendingMode == TBlendingMode::bmTransparency) {
          blended.push_back({SquaredLength(centre - eye) + 1.0f, instance, false, c});
        } else {
          drawList.opaque.push_back(instance);
        }
      }
  // Stable, so that marks of one slot keep the order of the lattice walk.
  std::stable_sort(drawList.marks.begin() + static_cast<std::ptrdiff_t>(firstMark),
                   drawList.marks.end(),
                   [](const CubeInstance& a, const CubeInstance& b) { return a.slot < b.slot; });

  // Squared distances sort as distances do, without a square root. Blending needs the far cubes
  // drawn before the near ones that cover them.
  std::sort(blended.begin(), blended.end(), [](const DistantCube& a, const DistantCube& b) {
    return a.squaredDistance > b.squaredDistance;
  });
  drawList.blended.reserve(drawList.blended.size() + blended.size());
  for (const DistantCube& cube : blended) {
    // Taken before the push, the size is the very index this cube is about to get, counted over
    // the whole list.
    if (cube.fading) drawList.fading.push_back({drawList.blended.size(), cube.cell});
    drawList.blended.push_back(cube.instance);
  }
}

bool CubeDrawCache::Update(const TGLCubeLattice& lattice, const glm::mat4& viewProjection,
                           glm::vec3 eye) {
  const glm::vec3 origin = lattice.AbsolutePosition();
  if (lattice_ == &lattice && version_ == lattice.ContentVersion() && origin_ == origin &&
      viewProjection_ == viewProjection && eye_ == eye) {
    return false;
  }
  lattice_ = &lattice;
  version_ = lattice.ContentVersion();
  origin_ = origin;
  viewProjection_ = viewProjection;
  eye_ = eye;
  // The lists are emptied in place, so their storage serves the next gathering.
  list_.opaque.clear();
  list_.blended.clear();
  list_.wires.clear();
  list_.marks.clear();
  list_.fading.clear();
  CollectCubesToDraw(lattice, viewProjection, eye, list_);
  return true;
}

}  // namespace cubeflip
