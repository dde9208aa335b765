// An omni-directional point light fixed in world space, white unless told otherwise.
#pragma once

#include <QVector4D>

#include "scene/sceneobject.h"

namespace cubeflip {

class TGLLightSource : public TGLBaseSceneObject {
 public:
  QVector4D Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace cubeflip
