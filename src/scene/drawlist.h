// Which cubes a frame draws, and in what order: only the visible cubes of a lattice that can fall
// inside the view, found from the frustum's bounds on the lattice rather than by visiting every
// cube, opaque ones in any order and blended ones farthest first.
#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <vector>

namespace cubeflip {

class TGLCubeLattice;

// One cube as the GPU receives it: its centre and its lattice's material slot.
struct CubeInstance {
  QVector3D centre;
  float materialSlot;
};
static_assert(sizeof(CubeInstance) == 4 * sizeof(float));

struct CubeDrawList {
  std::vector<CubeInstance> opaque;
  std::vector<CubeInstance> blended;  // farthest from the eye first
};

void CollectCubesToDraw(const TGLCubeLattice& lattice, const QMatrix4x4& viewProjection,
                        QVector3D eye, CubeDrawList& drawList);

}  // namespace cubeflip
