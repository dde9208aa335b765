// Which cubes a frame draws, and in what order: only the cubes of a lattice that can fall inside
// the view, found from the frustum's bounds on the lattice rather than by visiting every cube.
// Solid cubes come opaque ones in any order, blended ones farthest first; Wire cubes and marks are
// gathered in the same walk.
#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <vector>

namespace cubeflip {

class TGLCubeLattice;

// One cube as the GPU receives it: its centre and a slot in one of its lattice's palettes (the
// material's for solid and wire cubes, the mark style's for marks).
struct CubeInstance {
  QVector3D centre;
  float slot;
};
static_assert(sizeof(CubeInstance) == 4 * sizeof(float));

struct CubeDrawList {
  std::vector<CubeInstance> opaque;
  std::vector<CubeInstance> blended;  // farthest from the eye first
  std::vector<CubeInstance> wires;
  std::vector<CubeInstance> marks;  // grouped by mark slot, in increasing slot order
};

void CollectCubesToDraw(const TGLCubeLattice& lattice, const QMatrix4x4& viewProjection,
                        QVector3D eye, CubeDrawList& drawList);

}  // namespace cubeflip
