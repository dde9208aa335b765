// Draws a scene through a camera into the current OpenGL 3.3 core context.
//
// The picture equals classic fixed-function OpenGL: per-vertex lighting by positional white
// lights, global ambient 0.2, one-sided; depth test and writes on; back faces culled; blended cubes
// drawn after opaque ones, farthest first, source alpha over one minus source alpha. Wire cubes
// are their edges, opaque, unlit and depth-tested, drawn between the opaque and the blended cubes;
// marks are outlines drawn last, over everything. A lattice costs an instanced draw call per few
// hundred cubes drawn; its cubes go to the GPU again only when it or the view changed.
#pragma once

#include <QColor>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QSize>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "scene/drawlist.h"

namespace cubeflip {

class TGLScene;
class TGLCamera;
class TGLCubeLattice;

class TGLSceneRenderer : protected QOpenGLExtraFunctions {
 public:
  // Needs the context current; throws std::runtime_error when the shaders do not build.
  TGLSceneRenderer();

  // Draws one frame into the bound framebuffer; returns how many cubes it drew. The projection
  // follows the view's logical size, so every pixel ratio shows the same picture; the framebuffer
  // holds `pixelRatio` device pixels per logical pixel and is drawn in full. Throws
  // std::runtime_error when the cubes' shaders for the scene's number of lights do not build.
  int Render(TGLScene& scene, const TGLCamera* camera, QSize viewSize, qreal pixelRatio,
             QColor background);

 private:
  static constexpr GLuint kCubeInstanceAttribute = 0;
  static constexpr GLuint kEdgeInstanceAttribute = 3;

  // One shown lattice's cubes, and their copy on the GPU: the opaque, wire, blended and mark
  // instances one after another.
  struct LatticeDrawing {
    CubeDrawCache cubes;
    QOpenGLBuffer instances{QOpenGLBuffer::VertexBuffer};
    std::size_t wiresAt = 0;
    std::size_t blendedAt = 0;
    std::size_t marksAt = 0;
  };
  // A run of instances in a lattice's buffer.
  struct InstanceRun {
    QOpenGLBuffer& buffer;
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
    int viewProjection, eye, cubeSize, lightPositions, lightDiffuse, materialDiffuse, materialUnlit;
  };
  // The cubes' program for a number of lights, built the first time a scene has that many.
  struct CubeProgram {
    explicit CubeProgram(int lightCount);
    QOpenGLShaderProgram program;
    CubeUniforms uniforms{};
  };
  struct EdgeUniforms {
    int viewProjection, cubeSize, viewportPixels, halfWidth, colourFromMaterial, edgeColour,
        materialDiffuse;
  };

  static void Upload(LatticeDrawing& drawing);
  void DrawLattice(const TGLCubeLattice& lattice, LatticeDrawing& drawing, qreal pixelRatio);
  void DrawMarks(const TGLCubeLattice& lattice, LatticeDrawing& drawing, qreal pixelRatio);
  // The edge program with this frame's view, set up at its first use in the frame.
  void BindEdgeProgram();
  void DrawInstances(QOpenGLVertexArrayObject& vertexArray, GLuint instanceAttribute,
                     InstanceShape shape, InstanceRun run);

  static constexpr int kMaxLights = 8;
  std::array<std::unique_ptr<CubeProgram>, kMaxLights + 1> cubePrograms_;
  CubeProgram* cubes_ = nullptr;  // this frame's
  QOpenGLVertexArrayObject vertexArray_;
  QOpenGLShaderProgram edgeProgram_;
  EdgeUniforms edgeUniforms_{};
  QOpenGLVertexArrayObject edgeVertexArray_;
  QOpenGLBuffer edgeVertices_{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer edgeIndices_{QOpenGLBuffer::IndexBuffer};
  std::vector<std::unique_ptr<LatticeDrawing>> drawings_;  // one per shown lattice, kept
  // This frame's view, for the edge program.
  QMatrix4x4 viewProjection_;
  QSize deviceSize_;
  bool edgeProgramReady_ = false;
  int drawn_ = 0;
};

}  // namespace cubeflip
