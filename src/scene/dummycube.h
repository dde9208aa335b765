// An invisible marker: something to hang other objects on and for a camera to look at.
#pragma once

#include "scene/sceneobject.h"

namespace cubeflip {

class TGLDummyCube : public TGLBaseSceneObject {
 public:
  float CubeSize = 1.0f;  // the marker's extent, for placing; it is never drawn
};

}  // namespace cubeflip
