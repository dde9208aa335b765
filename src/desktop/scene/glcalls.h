// The GL calls of the renderer on the desktop: an OpenGL 3.3 core context, its functions resolved
// by Qt. Every call the renderer makes is one of OpenGL ES 3.0 as well, so the browser's version of
// this header can forward them to WebGL 2.
#pragma once

#include <QOpenGLExtraFunctions>

namespace cubeflip {

class GlCalls : protected QOpenGLExtraFunctions {
 protected:
  // Needs the context current.
  GlCalls() { initializeOpenGLFunctions(); }

  // The first line of every shader.
  static constexpr char kShaderVersion[] = "#version 330 core\n";
};

}  // namespace cubeflip
