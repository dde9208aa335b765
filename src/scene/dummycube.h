// An invisible marker: something to hang other objects on and for a camera to look at.
#pragma once

#include "scene/sceneobject.h"

namespace cubeflip {

class TGLDummyCube : public TGLBaseSceneObject {};

}  // namespace cubeflip
