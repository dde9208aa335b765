// Instanced drawing of cube lattices with fixed-function-equivalent lighting.
#include "scene/renderer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/lightsource.h"
#include "scene/scene.h"

namespace cubeflip {
namespace {

constexpr int kMaxLights = 8;
constexpr QVector4D kGlobalAmbient{0.2f, 0.2f, 0.2f, 1.0f};

constexpr char kVertexShader[] = R"(#version 330 core
layout(location = 0) in vec3 corner;    // of a unit cube centred on the origin
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 instance;  // centre, material slot

uniform mat4 viewProjection;
uniform vec3 cubeSize;
uniform int lightCount;
uniform vec3 lightPositions[8];
uniform vec3 lightDiffuse[8];
uniform vec4 materialDiffuse[16];
uniform vec3 materialUnlit[16];  // emission plus global ambient times the material's ambient

out vec4 vertexColour;

void main() {
  vec3 world = instance.xyz + corner * cubeSize;
  int slot = int(instance.w);
  vec4 diffuse = materialDiffuse[slot];
  vec3 colour = materialUnlit[slot];
  for (int l = 0; l < lightCount; ++l) {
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

constexpr int kCubeIndices = 36;
// Cubes per draw call. Each batch is flushed on its own so that a software rasteriser (llvmpipe)
// fills the first batches while the next ones are still being transformed and binned, with their
// triangles still in cache; on two cores that takes about a third off a frame of thousands of
// cubes.
constexpr std::size_t kCubesPerBatch = 512;

// A unit cube centred on the origin: 24 corners (position, normal), four a face, and the face's two
// triangles through them, counter-clockwise seen from outside. Indexed corners spare the vertex
// shader a third of its runs.
struct CubeMesh {
  std::vector<float> corners;
  std::vector<GLushort> triangles;
};

CubeMesh MakeCubeMesh() {
  CubeMesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      QVector3D normal;
      normal[axis] = side;
      // (u, v, normal) is right-handed, so going round u then v is counter-clockwise seen from
      // +normal; on the negative side the order flips.
      std::array<std::pair<float, float>, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
      if (side < 0) std::swap(corners[1], corners[3]);
      const auto first = static_cast<GLushort>(mesh.corners.size() / 6);
      for (const auto& [cu, cv] : corners) {
        QVector3D position = normal * 0.5f;
        position[u] = cu * 0.5f;
        position[v] = cv * 0.5f;
        mesh.corners.insert(mesh.corners.end(), {position.x(), position.y(), position.z(),
                                                 normal.x(), normal.y(), normal.z()});
      }
      for (GLushort corner : {0, 1, 2, 0, 2, 3}) {
        mesh.triangles.push_back(static_cast<GLushort>(first + corner));
      }
    }
  }
  return mesh;
}

}  // namespace

TGLSceneRenderer::TGLSceneRenderer() {
  initializeOpenGLFunctions();
  if (!program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
      !program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) ||
      !program_.link()) {
    throw std::runtime_error("cube shaders: " + program_.log().toStdString());
  }
  vertexArray_.create();
  QOpenGLVertexArrayObject::Binder binder(&vertexArray_);

  const CubeMesh mesh = MakeCubeMesh();
  cubeVertices_.create();
  cubeVertices_.bind();
  cubeVertices_.allocate(mesh.corners.data(),
                         static_cast<int>(mesh.corners.size() * sizeof(float)));
  cubeIndices_.create();
  cubeIndices_.bind();
  cubeIndices_.allocate(mesh.triangles.data(),
                        static_cast<int>(mesh.triangles.size() * sizeof(GLushort)));
  constexpr int kStride = 6 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));

  instances_.create();
  instances_.setUsagePattern(QOpenGLBuffer::StreamDraw);
  instances_.bind();
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CubeInstance), nullptr);
  glVertexAttribDivisor(2, 1);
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

  program_.bind();
  const QMatrix4x4 viewProjection =
      camera->ProjectionMatrix(viewSize.width(), viewSize.height()) * camera->ViewMatrix();
  program_.setUniformValue("viewProjection", viewProjection);
  const std::vector<const TGLLightSource*> lights = scene.Lights();
  const int lightCount = std::min(static_cast<int>(lights.size()), kMaxLights);
  std::array<QVector3D, kMaxLights> lightPositions;
  std::array<QVector3D, kMaxLights> lightDiffuse;
  for (int l = 0; l < lightCount; ++l) {
    const TGLLightSource& light = *lights[static_cast<std::size_t>(l)];
    lightPositions[static_cast<std::size_t>(l)] = light.AbsolutePosition();
    lightDiffuse[static_cast<std::size_t>(l)] = light.Diffuse.toVector3D();
  }
  program_.setUniformValue("lightCount", lightCount);
  program_.setUniformValueArray("lightPositions", lightPositions.data(), lightCount);
  program_.setUniformValueArray("lightDiffuse", lightDiffuse.data(), lightCount);

  for (TGLCubeLattice* lattice : scene.ShownLattices()) {
    DrawLattice(*lattice, viewProjection, camera->AbsolutePosition());
  }
  program_.release();
  return drawn_;
}

void TGLSceneRenderer::DrawLattice(const TGLCubeLattice& lattice, const QMatrix4x4& viewProjection,
                                   QVector3D eye) {
  const auto& materials = lattice.Materials();
  std::array<QVector4D, TGLCubeLattice::kMaxMaterials> diffuse;
  std::array<QVector3D, TGLCubeLattice::kMaxMaterials> unlit;
  for (std::size_t slot = 0; slot < materials.size(); ++slot) {
    const TGLFaceProperties& front = materials[slot].FrontProperties;
    diffuse[slot] = front.Diffuse;
    unlit[slot] = (front.Emission + kGlobalAmbient * front.Ambient).toVector3D();
  }
  const int materialCount = static_cast<int>(materials.size());
  program_.setUniformValueArray("materialDiffuse", diffuse.data(), materialCount);
  program_.setUniformValueArray("materialUnlit", unlit.data(), materialCount);
  program_.setUniformValue("cubeSize", lattice.CubeSize());

  drawList_.opaque.clear();
  drawList_.blended.clear();
  CollectCubesToDraw(lattice, viewProjection, eye, drawList_);

  glDisable(GL_BLEND);
  DrawInstances(drawList_.opaque);
  glEnable(GL_BLEND);
  // Colour blends over what lies behind; the framebuffer's own alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  DrawInstances(drawList_.blended);
  glDisable(GL_BLEND);
}

void TGLSceneRenderer::DrawInstances(const std::vector<CubeInstance>& instances) {
  if (instances.empty()) return;
  QOpenGLVertexArrayObject::Binder binder(&vertexArray_);
  instances_.bind();
  instances_.allocate(instances.data(), static_cast<int>(instances.size() * sizeof(CubeInstance)));
  for (std::size_t first = 0; first < instances.size(); first += kCubesPerBatch) {
    const std::size_t count = std::min(kCubesPerBatch, instances.size() - first);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CubeInstance),
                          reinterpret_cast<const void*>(first * sizeof(CubeInstance)));
    glDrawElementsInstanced(GL_TRIANGLES, kCubeIndices, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    glFlush();
  }
  drawn_ += static_cast<int>(instances.size());
}

}  // namespace cubeflip
