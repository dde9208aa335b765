// How a surface reflects light and whether it is blended over what lies behind it.
#pragma once

#include <glm/vec4.hpp>

namespace cubeflip {

enum class TBlendingMode { bmOpaque, bmTransparency };

// The colours of one side of a surface, as red, green, blue and alpha from 0 to 1. Surfaces
// reflect no specular light.
struct TGLFaceProperties {
  glm::vec4 Diffuse{0.8f, 0.8f, 0.8f, 1.0f};
  glm::vec4 Ambient{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 Emission{0.0f, 0.0f, 0.0f, 1.0f};

  friend bool operator==(const TGLFaceProperties&, const TGLFaceProperties&) = default;
};

struct TGLMaterial {
  TBlendingMode BlendingMode = TBlendingMode::bmOpaque;
  TGLFaceProperties FrontProperties;
  TGLFaceProperties BackProperties;

  friend bool operator==(const TGLMaterial&, const TGLMaterial&) = default;
};

}  // namespace cubeflip
