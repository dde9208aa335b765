// Which cubes a frame draws, and in what order: only the cubes of a lattice that can fall inside
// the view, found from the frustum's bounds on the lattice rather than by visiting every cube.
// Solid cubes come opaque ones in any order, blended ones farthest first, fading cubes among them
// at their opacity; Wire cubes and marks are gathered in the same walk. A frame that shows the same
// lattice from the same place keeps the last frame's cubes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "puzzle/gridsize.h"

namespace cubeflip {

class TGLCubeLattice;

// One cube as the GPU receives it: its centre and a slot in one of its lattice's palettes (the
// material's for solid and wire cubes, the mark style's for marks), with a fading cube's opacity
// in its fraction (FadedSlot).
struct CubeInstance {
  glm::vec3 centre;
  float slot;
};
static_assert(sizeof(CubeInstance) == 4 * sizeof(float));

// A fading cube is a blended one whose slot carries its opacity in its fraction: the slot plus
// half of one minus the opacity, so that a cube at full opacity has its plain slot.
constexpr float FadedSlot(std::uint8_t slot, float opacity) {
  return static_cast<float>(slot) + 0.5f * (1.0f - opacity);
}

// Where a fading cube lies in its list's blended cubes, so that a change of its opacity rewrites
// that one instance and nothing else.
struct FadingInstance {
  std::size_t blendedIndex;
  CellIndex cell;
};

struct CubeDrawList {
  std::vector<CubeInstance> opaque;
  std::vector<CubeInstance> blended;  // farthest from the eye first
  std::vector<CubeInstance> wires;
  std::vector<CubeInstance> marks;  // grouped by mark slot, in increasing slot order
  std::vector<FadingInstance> fading;
};

void CollectCubesToDraw(const TGLCubeLattice& lattice, const glm::mat4& viewProjection,
                        glm::vec3 eye, CubeDrawList& drawList);

// One lattice's cubes as the last frame drew them: gathered again only when the lattice's content,
// its place, the view or the eye changed since.
class CubeDrawCache {
 public:
  // True when the cubes were gathered again, so that a copy of them kept elsewhere is stale.
  bool Update(const TGLCubeLattice& lattice, const glm::mat4& viewProjection, glm::vec3 eye);
  const CubeDrawList& List() const { return list_; }

 private:
  const TGLCubeLattice* lattice_ = nullptr;
  std::uint64_t version_ = 0;
  glm::vec3 origin_{0.0f};
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 eye_{0.0f};
  CubeDrawList list_;
};

}  // namespace cubeflip
