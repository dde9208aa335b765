// Draws a scene through a camera into the current OpenGL 3.3 core context.
//
// The picture equals classic fixed-function OpenGL: per-vertex lighting by positional white
// lights, global ambient 0.2, one-sided; depth test and writes on; back faces culled; blended cubes
// drawn after opaque ones, farthest first, source alpha over one minus source alpha. Wire cubes
// are their edges, opaque, unlit and depth-tested, drawn between the opaque and the blended cubes;
// marks are outlines drawn last, over everything. A lattice costs an instanced draw call per few
// hundred cubes drawn.
#pragma once

#include <QColor>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QSize>
#include <span>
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
  // holds `pixelRatio` device pixels per logical pixel and is drawn in full.
  int Render(TGLScene& scene, const TGLCamera* camera, QSize viewSize, qreal pixelRatio,
             QColor background);

 private:
  static constexpr GLuint kCubeInstanceAttribute = 2;
  static constexpr GLuint kEdgeInstanceAttribute = 3;

  void DrawLattice(const TGLCubeLattice& lattice, const QMatrix4x4& viewProjection, QVector3D eye,
                   qreal pixelRatio, CubeDrawList& drawList);
  void DrawMarks(const TGLCubeLattice& lattice, qreal pixelRatio,
                 const std::vector<CubeInstance>& marks);
  void DrawInstances(QOpenGLVertexArrayObject& vertexArray, GLuint instanceAttribute,
                     int indexCount, std::span<const CubeInstance> instances);

  QOpenGLShaderProgram program_;
  QOpenGLVertexArrayObject vertexArray_;
  QOpenGLBuffer cubeVertices_{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer cubeIndices_{QOpenGLBuffer::IndexBuffer};
  QOpenGLShaderProgram edgeProgram_;
  QOpenGLVertexArrayObject edgeVertexArray_;
  QOpenGLBuffer edgeVertices_{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer edgeIndices_{QOpenGLBuffer::IndexBuffer};
  QOpenGLBuffer instances_{QOpenGLBuffer::VertexBuffer};
  std::vector<CubeDrawList> drawLists_;  // one per lattice, kept between frames for its storage
  int drawn_ = 0;
};

}  // namespace cubeflip
