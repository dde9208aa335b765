// Draws a scene through a camera into the current OpenGL 3.3 core or WebGL 2 context.
//
// The picture equals classic fixed-function OpenGL: per-vertex lighting by positional white
// lights, global ambient 0.2, one-sided; depth test and writes on; back faces culled; blended cubes
// drawn after opaque ones, farthest first, source alpha over one minus source alpha. Wire cubes
// are their edges, opaque, unlit and depth-tested, drawn between the opaque and the blended cubes;
// marks are outlines drawn last, over everything: an opaque stroke's pixels are found on the CPU
// (StrokeCoverage) and painted through a mask in one draw, a translucent stroke is drawn edge by
// edge. Fading cubes are blended ones at their own opacity, in their place among the others. A
// lattice costs an instanced draw call per few hundred cubes drawn; its cubes go to the GPU again
// only when it or the view changed.
//
// The same source serves both front ends: it makes only calls OpenGL ES 3.0 has, through GlCalls,
// which each front end's glcalls.h defines (src/desktop/scene for Qt, web/ for the browser).
#pragma once

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "glcalls.h"
#include "scene/drawlist.h"
#include "scene/strokecoverage.h"

namespace cubeflip {

class TGLScene;
class TGLCamera;
class TGLCubeLattice;

// A view's size in logical pixels.
struct LogicalSize {
  int width;
  int height;
};

class TGLSceneRenderer : protected GlCalls {
 public:
  // Needs the context current; throws std::runtime_error when the shaders do not build.
  TGLSceneRenderer();
  // Needs the context current as well: it deletes the GL objects.
  ~TGLSceneRenderer();
  TGLSceneRenderer(const TGLSceneRenderer&) = delete;
  TGLSceneRenderer& operator=(const TGLSceneRenderer&) = delete;

  // Draws one frame into the bound framebuffer; returns how many cubes it drew. The projection
  // follows the view's logical size, so every pixel ratio shows the same picture; the framebuffer
  // holds `pixelRatio` device pixels per logical pixel and is drawn in full. Throws
  // std::runtime_error when the cubes' shaders for the scene's number of lights do not build.
  int Render(TGLScene& scene, const TGLCamera* camera, LogicalSize viewSize, double pixelRatio,
             glm::vec3 background);

 private:
  static constexpr GLuint kCubeInstanceAttribute = 0;
  static constexpr GLuint kEdgeInstanceAttribute = 3;

  // One shown lattice's cubes, and their copy on the GPU: the opaque, wire, blended and mark
  // instances one after another.
  struct LatticeDrawing {
    CubeDrawCache cubes;
    GLuint instances = 0;  // the buffer, made at the first upload
    std::size_t wiresAt = 0;
    std::size_t blendedAt = 0;
    std::size_t marksAt = 0;
  };
  // A run of instances in a lattice's buffer.
  struct InstanceRun {
    GLuint buffer;
    std::size_t first;
    std::size_t count;
  };
  // The triangles of one instance: `vertices` vertices of a vertex array, through its index buffer
  // when `indexed`.
  struct InstanceShape {
    int vertices;
    bool indexed;
  };
  // Where each uniform of the cube and edge programs is, looked up once.
  struct CubeUniforms {
    GLint viewProjection, eye, cubeSize, lightPositions, lightDiffuse, materialDiffuse,
        materialUnlit;
  };
  // The cubes' program for a number of lights, built the first time a scene has that many.
  struct CubeProgram {
    GLuint program = 0;
    CubeUniforms uniforms{};
  };
  struct EdgeUniforms {
    GLint viewProjection, cubeSize, viewportPixels, halfWidth, colourFromMaterial, edgeColour,
        materialDiffuse;
  };

  // A linked program of the two shaders; throws when either does not build.
  GLuint LinkProgram(const std::string& vertexShader, const std::string& fragmentShader,
                     const char* what);
  GLuint CompileShader(GLenum kind, const std::string& source, const char* what);
  CubeProgram MakeCubeProgram(int lightCount);
  void Upload(LatticeDrawing& drawing);
  void DrawLattice(const TGLCubeLattice& lattice, LatticeDrawing& drawing, double pixelRatio);
  void WriteFades(const TGLCubeLattice& lattice, LatticeDrawing& drawing);
  void DrawMarks(const TGLCubeLattice& lattice, LatticeDrawing& drawing, double pixelRatio);
  // Paints `colour` on the pixels coverage_ holds, through the mask texture.
  void PaintCoverage(glm::vec4 colour);
  // The edge program with this frame's view, set up at its first use in the frame.
  void BindEdgeProgram();
  void DrawInstances(GLuint vertexArray, GLuint instanceAttribute, InstanceShape shape,
                     InstanceRun run);

  static constexpr int kMaxLights = 8;
  std::array<CubeProgram, kMaxLights + 1> cubePrograms_{};
  const CubeProgram* cubes_ = nullptr;  // this frame's
  GLuint vertexArray_ = 0;
  GLuint edgeProgram_ = 0;
  EdgeUniforms edgeUniforms_{};
  GLuint edgeVertexArray_ = 0;
  GLuint edgeVertices_ = 0;
  GLuint edgeIndices_ = 0;
  struct MaskUniforms {
    GLint rectangle, colour;
  };
  GLuint maskProgram_ = 0;
  MaskUniforms maskUniforms_{};
  GLuint maskVertexArray_ = 0;
  GLuint maskTexture_ = 0;
  int maskWidth_ = 0;  // the texture's size, 0 before its first use
  int maskHeight_ = 0;
  StrokeCoverage coverage_;
  std::vector<std::unique_ptr<LatticeDrawing>> drawings_;  // one per shown lattice, kept
  // This frame's view, for the edge program.
  glm::mat4 viewProjection_{1.0f};
  int deviceWidth_ = 0;
  int deviceHeight_ = 0;
  bool edgeProgramReady_ = false;
  int drawn_ = 0;
};

}  // namespace cubeflip
