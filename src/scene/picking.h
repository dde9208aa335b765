// Finding the cube under a pixel without drawing: the nearest pickable cube (Solid, Wire, or with
// a pickable mark, each as its whole box) that would draw inside the 2 x 2-pixel square centred on
// the pointer. The search walks the lattice cells along the ray
// through the pointer, so its cost follows the view's depth, not the size of the grid.
#pragma once

#include <optional>

#include "scene/cube.h"

namespace cubeflip {

class TGLScene;
class TGLCamera;

// (x, y) are viewport pixels from the top-left corner. Without a camera nothing is picked.
std::optional<TGLCube> PickCube(TGLScene& scene, const TGLCamera* camera, int width, int height,
                                int x, int y);

}  // namespace cubeflip
