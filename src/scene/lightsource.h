// A point light fixed in world space.
#pragma once

#include <QVector4D>

#include "scene/sceneobject.h"

namespace cubeflip {

enum class TLightStyle { lsOmni };  // light spreading evenly in every direction from its position

class TGLLightSource : public TGLBaseSceneObject {
 public:
  TLightStyle LightStyle = TLightStyle::lsOmni;
  QVector4D Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  float ConstAttenuation = 1.0f;
  float SpotCutOff = 180.0f;  // 180: not a spot
};

}  // namespace cubeflip
