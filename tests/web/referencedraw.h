// The yardstick of the browser's frame time: the cubes a game's frame draws, chosen and ordered
// once, lit per vertex as the renderer does and drawn in one instanced call with blending on.
// Nothing is culled, sorted or batched per frame.
#pragma once

#include <GLES3/gl3.h>

#include <glm/mat4x4.hpp>

#include "core/gamecore.h"

class ReferenceDraw {
 public:
  // Needs the canvas's context current.
  explicit ReferenceDraw(const cubeflip::GameCore& core);
  ~ReferenceDraw();
  ReferenceDraw(const ReferenceDraw&) = delete;
  ReferenceDraw& operator=(const ReferenceDraw&) = delete;

  void Draw();

 private:
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLuint mesh_ = 0;
  GLuint instances_ = 0;
  GLsizei count_ = 0;
  glm::mat4 viewProjection_{1.0f};
};
