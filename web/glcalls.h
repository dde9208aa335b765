// The GL calls of the renderer in the browser: WebGL 2 through emscripten's OpenGL ES 3.0 headers.
// The renderer calls them unqualified, so with no members here they are the global functions.
#pragma once

#include <GLES3/gl3.h>

namespace cubeflip {

class GlCalls {
 protected:
  // The first lines of every shader: GLSL ES needs a float precision in fragment shaders; high
  // precision keeps the picture what the desktop's single-precision shaders draw.
  static constexpr char kShaderVersion[] = "#version 300 es\nprecision highp float;\n";
};

}  // namespace cubeflip
