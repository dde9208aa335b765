// Instanced drawing of cube lattices with fixed-function-equivalent lighting.
#include "scene/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/lightsource.h"
#include "scene/scene.h"

namespace cubeflip {
namespace {

constexpr QVector4D kGlobalAmbient{0.2f, 0.2f, 0.2f, 1.0f};

// Of a cube's six faces at most three face the eye: on each axis, the one on the eye's side of the
// cube's centre. The 18 vertices of an instance are these faces' triangles, along x, then y, then
// z; the face away from the eye is never sent, and one that the eye sees edge-on, or cannot see
// from within the cube's slab, is culled as a back face. The number of lights, kLightCount, is
// written ahead of this text: llvmpipe runs a loop of fixed length about three times faster than
// one whose length is a uniform.
constexpr char kCubeVertexShaderBody[] = R"(
layout(location = 0) in vec4 instance;  // centre, material slot

uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 cubeSize;
uniform vec3 lightPositions[8];
uniform vec3 lightDiffuse[8];
uniform vec4 materialDiffuse[16];
uniform vec3 materialUnlit[16];  // emission plus global ambient times the material's ambient

out vec4 vertexColour;

// A face's two triangles as corners (u, v) of the square, u along the next axis and v the one
// after: counter-clockwise seen from outside on the face towards +axis; the face towards -axis
// takes them as (v, u).
const vec2 kFaceTriangles[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                       vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));

void main() {
  int axis = gl_VertexID / 6;
  float side = eye[axis] < instance[axis] ? -1.0 : 1.0;
  vec2 square = kFaceTriangles[gl_VertexID - 6 * axis];
  if (side < 0.0) square = square.yx;
  vec3 corner = vec3(0.0);  // on a unit cube centred on the origin
  corner[axis] = 0.5 * side;
  corner[(axis + 1) % 3] = 0.5 * square.x;
  corner[(axis + 2) % 3] = 0.5 * square.y;
  vec3 normal = vec3(0.0);
  normal[axis] = side;

  vec3 world = instance.xyz + corner * cubeSize;
  int slot = int(instance.w);
  vec4 diffuse = materialDiffuse[slot];
  vec3 colour = materialUnlit[slot];
  for (int l = 0; l < kLightCount; ++l) {
    vec3 toLight = normalize(lightPositions[l] - world);
    colour += lightDiffuse[l] * diffuse.rgb * max(dot(normal, toLight), 0.0);
  }
  vertexColour = vec4(clamp(colour, 0.0, 1.0), diffuse.a);
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

constexpr char kFragmentShader[] = R"(#version 330 core
in vec4 vertexColour;
out vec4 fragmentColour;
void main() { fragmentColour = vertexColour; }
)";

// Each edge of a cube becomes a screen-aligned quad `halfWidth` device pixels to each side of the
// projected edge and beyond its ends (square caps): core profile has no wide lines.
constexpr char kEdgeVertexShader[] = R"(#version 330 core
layout(location = 0) in vec3 from;      // the edge's ends on a unit cube centred on the origin
layout(location = 1) in vec3 to;
layout(location = 2) in vec2 corner;    // x: 0 at `from`, 1 at `to`; y: the side, -1 or 1
layout(location = 3) in vec4 instance;  // centre, material slot

uniform mat4 viewProjection;
uniform vec3 cubeSize;
uniform vec2 viewportPixels;
uniform float halfWidth;
uniform bool colourFromMaterial;
uniform vec4 edgeColour;
uniform vec4 materialDiffuse[16];

out vec4 vertexColour;

const float kNearestW = 1e-4;

void main() {
  vertexColour = colourFromMaterial ? vec4(materialDiffuse[int(instance.w)].rgb, 1.0) : edgeColour;
  vec4 a = viewProjection * vec4(instance.xyz + from * cubeSize, 1.0);
  vec4 b = viewProjection * vec4(instance.xyz + to * cubeSize, 1.0);
  if (a.w < kNearestW && b.w < kNearestW) {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // wholly behind the eye: outside the view
    return;
  }
  // An end behind the eye moves along the edge to just in front of it, so that both project.
  if (a.w < kNearestW) a = mix(a, b, (kNearestW - a.w) / (b.w - a.w));
  if (b.w < kNearestW) b = mix(b, a, (kNearestW - b.w) / (a.w - b.w));
  vec2 halfViewport = 0.5 * viewportPixels;
  vec2 along = b.xy / b.w * halfViewport - a.xy / a.w * halfViewport;
  along = length(along) > 1e-6 ? normalize(along) : vec2(1.0, 0.0);
  vec2 across = vec2(-along.y, along.x);
  vec4 end = corner.x < 0.5 ? a : b;
  vec2 offset = (along * (corner.x < 0.5 ? -1.0 : 1.0) + across * corner.y) * halfWidth;
  gl_Position = end + vec4(offset / halfViewport * end.w, 0.0, 0.0);
}
)";

constexpr int kCubeVertices = 18;  // three faces of two triangles
constexpr int kIndicesPerEdge = 6;
constexpr int kCubeEdges = 12;
constexpr int kCrossedCubeEdges = 16;  // the twelve edges, then the four space diagonals
// Cubes per draw call. Each batch is flushed on its own so that a software rasteriser (llvmpipe)
// fills the first batches while the next ones are still being transformed and binned, with their
// triangles still in cache; on two cores that takes about a third off a frame of thousands of
// cubes.
constexpr std::size_t kCubesPerBatch = 512;

// The edges of a unit cube centred on the origin, each as a quad of four corners (from, to, along,
// side) and its two triangles; the twelve edges come first, the four space diagonals after them.
struct EdgeMesh {
  std::vector<float> corners;
  std::vector<GLushort> triangles;
};

EdgeMesh MakeEdgeMesh() {
  std::vector<std::pair<QVector3D, QVector3D>> edges;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float su : {-0.5f, 0.5f})
      for (float sv : {-0.5f, 0.5f}) {
        QVector3D from;
        from[axis] = -0.5f;
        from[u] = su;
        from[v] = sv;
        QVector3D to = from;
        to[axis] = 0.5f;
        edges.emplace_back(from, to);
      }
  }
  for (const QVector3D& from : {QVector3D(-0.5f, -0.5f, -0.5f), QVector3D(0.5f, -0.5f, -0.5f),
                                QVector3D(-0.5f, 0.5f, -0.5f), QVector3D(-0.5f, -0.5f, 0.5f)}) {
    edges.emplace_back(from, -from);
  }
  EdgeMesh mesh;
  for (const auto& [from, to] : edges) {
    const auto first = static_cast<GLushort>(mesh.corners.size() / 8);
    for (const auto& [along, side] :
         {std::pair{0.0f, -1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}}) {
      mesh.corners.insert(mesh.corners.end(),
                          {from.x(), from.y(), from.z(), to.x(), to.y(), to.z(), along, side});
    }
    for (GLushort corner : {0, 1, 2, 0, 2, 3}) {
      mesh.triangles.push_back(static_cast<GLushort>(first + corner));
    }
  }
  return mesh;
}

// Every program shares the fragment shader; throws when either part does not build.
void LinkProgram(QOpenGLShaderProgram& program, const QByteArray& vertexShader, const char* what) {
  if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader) ||
      !program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) ||
      !program.link()) {
    throw std::runtime_error(std::string(what) + ": " + program.log().toStdString());
  }
}

}  // namespace

TGLSceneRenderer::CubeProgram::CubeProgram(int lightCount) {
  LinkProgram(program,
              "#version 330 core\nconst int kLightCount = " + QByteArray::number(lightCount) +
                  ";\n" + kCubeVertexShaderBody,
              "cube shaders");
  const auto at = [this](const char* name) { return program.uniformLocation(name); };
  uniforms = {at("viewProjection"), at("eye"),           at("cubeSize"),
              at("lightPositions"), at("lightDiffuse"),  at("materialDiffuse"),
              at("materialUnlit")};
}

TGLSceneRenderer::TGLSceneRenderer() {
  initializeOpenGLFunctions();
  LinkProgram(edgeProgram_, kEdgeVertexShader, "edge shaders");
  const auto edge = [this](const char* name) { return edgeProgram_.uniformLocation(name); };
  edgeUniforms_ = {edge("viewProjection"), edge("cubeSize"),           edge("viewportPixels"),
                   edge("halfWidth"),      edge("colourFromMaterial"), edge("edgeColour"),
                   edge("materialDiffuse")};
  // The cubes' corners come from the vertex shader alone. Each draw points the instance attribute
  // into the buffer of the lattice it draws.
  vertexArray_.create();
  QOpenGLVertexArrayObject::Binder binder(&vertexArray_);
  glEnableVertexAttribArray(kCubeInstanceAttribute);
  glVertexAttribDivisor(kCubeInstanceAttribute, 1);

  edgeVertexArray_.create();
  QOpenGLVertexArrayObject::Binder edgeBinder(&edgeVertexArray_);
  const EdgeMesh edges = MakeEdgeMesh();
  edgeVertices_.create();
  edgeVertices_.bind();
  edgeVertices_.allocate(edges.corners.data(),
                         static_cast<int>(edges.corners.size() * sizeof(float)));
  edgeIndices_.create();
  edgeIndices_.bind();
  edgeIndices_.allocate(edges.triangles.data(),
                        static_cast<int>(edges.triangles.size() * sizeof(GLushort)));
  constexpr int kEdgeStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kEdgeStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kEdgeStride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kEdgeStride,
                        reinterpret_cast<const void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(kEdgeInstanceAttribute);
  glVertexAttribDivisor(kEdgeInstanceAttribute, 1);
}

int TGLSceneRenderer::Render(TGLScene& scene, const TGLCamera* camera, QSize viewSize,
                             qreal pixelRatio, QColor background) {
  drawn_ = 0;
  const QSize deviceSize = viewSize * pixelRatio;  // rounded as QOpenGLWidget sizes its framebuffer
  glViewport(0, 0, deviceSize.width(), deviceSize.height());
  glClearColor(background.redF(), background.greenF(), background.blueF(), 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return 0;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);

  viewProjection_ =
      camera->ProjectionMatrix(viewSize.width(), viewSize.height()) * camera->ViewMatrix();
  deviceSize_ = deviceSize;
  edgeProgramReady_ = false;
  const QVector3D eye = camera->AbsolutePosition();
  const std::vector<TGLCubeLattice*> lattices = scene.ShownLattices();
  while (drawings_.size() < lattices.size()) drawings_.push_back(std::make_unique<LatticeDrawing>());
  for (std::size_t n = 0; n < lattices.size(); ++n) {
    if (drawings_[n]->cubes.Update(*lattices[n], viewProjection_, eye)) Upload(*drawings_[n]);
  }

  const std::vector<const TGLLightSource*> lights = scene.Lights();
  const int lightCount = std::min(static_cast<int>(lights.size()), kMaxLights);
  std::unique_ptr<CubeProgram>& built = cubePrograms_[static_cast<std::size_t>(lightCount)];
  if (!built) built = std::make_unique<CubeProgram>(lightCount);
  cubes_ = built.get();
  QOpenGLShaderProgram& program = cubes_->program;
  const CubeUniforms& uniforms = cubes_->uniforms;
  program.bind();
  program.setUniformValue(uniforms.viewProjection, viewProjection_);
  program.setUniformValue(uniforms.eye, eye);
  std::array<QVector3D, kMaxLights> lightPositions;
  std::array<QVector3D, kMaxLights> lightDiffuse;
  for (int l = 0; l < lightCount; ++l) {
    const TGLLightSource& light = *lights[static_cast<std::size_t>(l)];
    lightPositions[static_cast<std::size_t>(l)] = light.AbsolutePosition();
    lightDiffuse[static_cast<std::size_t>(l)] = light.Diffuse.toVector3D();
  }
  program.setUniformValueArray(uniforms.lightPositions, lightPositions.data(), lightCount);
  program.setUniformValueArray(uniforms.lightDiffuse, lightDiffuse.data(), lightCount);
  for (std::size_t n = 0; n < lattices.size(); ++n) {
    DrawLattice(*lattices[n], *drawings_[n], pixelRatio);
  }
  // Marks go over everything, the cubes of every lattice included.
  for (std::size_t n = 0; n < lattices.size(); ++n) {
    DrawMarks(*lattices[n], *drawings_[n], pixelRatio);
  }
  program.release();  // no program in use, whichever drew last
  return drawn_;
}

void TGLSceneRenderer::Upload(LatticeDrawing& drawing) {
  const CubeDrawList& list = drawing.cubes.List();
  drawing.wiresAt = list.opaque.size();
  drawing.blendedAt = drawing.wiresAt + list.wires.size();
  drawing.marksAt = drawing.blendedAt + list.blended.size();
  const std::size_t total = drawing.marksAt + list.marks.size();
  if (total == 0) return;
  if (!drawing.instances.isCreated()) drawing.instances.create();
  drawing.instances.bind();
  drawing.instances.allocate(static_cast<int>(total * sizeof(CubeInstance)));
  const auto write = [&](std::size_t at, const std::vector<CubeInstance>& instances) {
    if (instances.empty()) return;
    drawing.instances.write(static_cast<int>(at * sizeof(CubeInstance)), instances.data(),
                            static_cast<int>(instances.size() * sizeof(CubeInstance)));
  };
  write(0, list.opaque);
  write(drawing.wiresAt, list.wires);
  write(drawing.blendedAt, list.blended);
  write(drawing.marksAt, list.marks);
}

void TGLSceneRenderer::BindEdgeProgram() {
  edgeProgram_.bind();
  if (edgeProgramReady_) return;
  edgeProgram_.setUniformValue(edgeUniforms_.viewProjection, viewProjection_);
  edgeProgram_.setUniformValue(edgeUniforms_.viewportPixels, QSizeF(deviceSize_));
  edgeProgramReady_ = true;
}

void TGLSceneRenderer::DrawLattice(const TGLCubeLattice& lattice, LatticeDrawing& drawing,
                                   qreal pixelRatio) {
  const CubeDrawList& list = drawing.cubes.List();
  const auto& materials = lattice.Materials();
  std::array<QVector4D, TGLCubeLattice::kMaxMaterials> diffuse;
  std::array<QVector3D, TGLCubeLattice::kMaxMaterials> unlit;
  for (std::size_t slot = 0; slot < materials.size(); ++slot) {
    const TGLFaceProperties& front = materials[slot].FrontProperties;
    diffuse[slot] = front.Diffuse;
    unlit[slot] = (front.Emission + kGlobalAmbient * front.Ambient).toVector3D();
  }
  const int materialCount = static_cast<int>(materials.size());
  QOpenGLShaderProgram& program = cubes_->program;
  const CubeUniforms& uniforms = cubes_->uniforms;
  program.setUniformValueArray(uniforms.materialDiffuse, diffuse.data(), materialCount);
  program.setUniformValueArray(uniforms.materialUnlit, unlit.data(), materialCount);
  program.setUniformValue(uniforms.cubeSize, lattice.CubeSize());

  glDisable(GL_BLEND);
  DrawInstances(vertexArray_, kCubeInstanceAttribute, {kCubeVertices, false},
                {drawing.instances, 0, list.opaque.size()});
  drawn_ += static_cast<int>(list.opaque.size());
  // Wires are opaque and depth-tested, before the blended cubes so that those in front tint them.
  if (!list.wires.empty()) {
    BindEdgeProgram();
    edgeProgram_.setUniformValue(edgeUniforms_.cubeSize, lattice.CubeSize());
    edgeProgram_.setUniformValueArray(edgeUniforms_.materialDiffuse, diffuse.data(),
                                      materialCount);
    edgeProgram_.setUniformValue(edgeUniforms_.colourFromMaterial, true);
    edgeProgram_.setUniformValue(edgeUniforms_.halfWidth,
                                 static_cast<float>(lattice.WireWidth() * pixelRatio / 2.0));
    glDisable(GL_CULL_FACE);
    DrawInstances(edgeVertexArray_, kEdgeInstanceAttribute, {kCubeEdges * kIndicesPerEdge, true},
                  {drawing.instances, drawing.wiresAt, list.wires.size()});
    glEnable(GL_CULL_FACE);
    drawn_ += static_cast<int>(list.wires.size());
    program.bind();
  }
  glEnable(GL_BLEND);
  // Colour blends over what lies behind; the framebuffer's own alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  DrawInstances(vertexArray_, kCubeInstanceAttribute, {kCubeVertices, false},
                {drawing.instances, drawing.blendedAt, list.blended.size()});
  drawn_ += static_cast<int>(list.blended.size());
  glDisable(GL_BLEND);
}

// Each mark style's cubes, a run of the lattice's marks, take one draw call per stroke.
void TGLSceneRenderer::DrawMarks(const TGLCubeLattice& lattice, LatticeDrawing& drawing,
                                 qreal pixelRatio) {
  const std::vector<CubeInstance>& marks = drawing.cubes.List().marks;
  if (marks.empty()) return;
  BindEdgeProgram();
  edgeProgram_.setUniformValue(edgeUniforms_.cubeSize, lattice.CubeSize());
  edgeProgram_.setUniformValue(edgeUniforms_.colourFromMaterial, false);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  for (auto first = marks.begin(); first != marks.end();) {
    const auto last = std::find_if(
        first, marks.end(), [&](const CubeInstance& mark) { return mark.slot != first->slot; });
    const InstanceRun run{drawing.instances,
                          drawing.marksAt + static_cast<std::size_t>(first - marks.begin()),
                          static_cast<std::size_t>(last - first)};
    const auto slot = static_cast<std::uint8_t>(first->slot);
    for (const TGLMarkStroke& stroke : lattice.MarkStyle(slot).strokes) {
      edgeProgram_.setUniformValue(edgeUniforms_.edgeColour, stroke.colour);
      edgeProgram_.setUniformValue(edgeUniforms_.halfWidth,
                                   static_cast<float>(stroke.widthPixels * pixelRatio / 2.0));
      const int edges = stroke.cross ? kCrossedCubeEdges : kCubeEdges;
      DrawInstances(edgeVertexArray_, kEdgeInstanceAttribute, {edges * kIndicesPerEdge, true}, run);
    }
    first = last;
  }
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void TGLSceneRenderer::DrawInstances(QOpenGLVertexArrayObject& vertexArray,
                                     GLuint instanceAttribute, InstanceShape shape,
                                     InstanceRun run) {
  if (run.count == 0) return;
  QOpenGLVertexArrayObject::Binder binder(&vertexArray);
  run.buffer.bind();
  for (std::size_t done = 0; done < run.count; done += kCubesPerBatch) {
    const std::size_t count = std::min(kCubesPerBatch, run.count - done);
    glVertexAttribPointer(instanceAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(CubeInstance),
                          reinterpret_cast<const void*>((run.first + done) * sizeof(CubeInstance)));
    if (shape.indexed) {
      glDrawElementsInstanced(GL_TRIANGLES, shape.vertices, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(count));
    } else {
      glDrawArraysInstanced(GL_TRIANGLES, 0, shape.vertices, static_cast<GLsizei>(count));
    }
    glFlush();
  }
}

}  // namespace cubeflip
