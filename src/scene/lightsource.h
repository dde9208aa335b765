// An omni-directional point light fixed in world space, white unless told otherwise.
#pragma once

#include <glm/vec4.hpp>

#include "scene/sceneobject.h"

namespace cubeflip {

class TGLLightSource : public TGLBaseSceneObject {
 public:
  glm::vec4 Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace cubeflip
