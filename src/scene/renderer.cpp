// Instanced drawing of cube lattices with fixed-function-equivalent lighting.
#include "scene/renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "scene/camera.h"
#include "scene/cubelattice.h"
#include "scene/lightsource.h"
#include "scene/scene.h"
#include "scene/strokecoverage.h"

namespace cubeflip {
namespace {

constexpr glm::vec4 kGlobalAmbient{0.2f, 0.2f, 0.2f, 1.0f};

// Of a cube's six faces at most three face the eye: on each axis, the one on the eye's side of the
// cube's centre. The 18 vertices of an instance are these faces' triangles, along x, then y, then
// z; the face away from the eye is never sent, and one that the eye sees edge-on, or cannot see
// from within the cube's slab, is culled as a back face. The number of lights, kLightCount, is
// written ahead of this text, after the version line: llvmpipe runs a loop of fixed length about
// three times faster than one whose length is a uniform.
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
  diffuse.a *= 1.0 - 2.0 * fract(instance.w);  // a fading cube's opacity (drawlist.h's FadedSlot)
  vec3 colour = materialUnlit[slot];
  for (int l = 0; l < kLightCount; ++l) {
    vec3 toLight = normalize(lightPositions[l] - world);
    colour += lightDiffuse[l] * diffuse.rgb * max(dot(normal, toLight), 0.0);
  }
  vertexColour = vec4(clamp(colour, 0.0, 1.0), diffuse.a);
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

constexpr char kFragmentShader[] = R"(
in vec4 vertexColour;
out vec4 fragmentColour;
void main() { fragmentColour = vertexColour; }
)";

// Each edge of a cube becomes a screen-aligned quad `halfWidth` device pixels to each side of the
// projected edge and beyond its ends (square caps): core profile has no wide lines.
constexpr char kEdgeVertexShader[] = R"(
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

// A rectangle of the framebuffer, given in normalised device coordinates, painted in one colour
// where a mask of the framebuffer's pixels is set.
constexpr char kMaskVertexShader[] = R"(
uniform vec4 rectangle;  // left, bottom, right, top

void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 2 ? 1.0 : 0.0,
                     gl_VertexID >= 2 ? 1.0 : 0.0);
  gl_Position = vec4(mix(rectangle.xy, rectangle.zw, corner), 0.0, 1.0);
}
)";

constexpr char kMaskFragmentShader[] = R"(
uniform sampler2D mask;
uniform vec4 colour;
out vec4 fragmentColour;
void main() {
  if (texelFetch(mask, ivec2(gl_FragCoord.xy), 0).r == 0.0) discard;
  fragmentColour = colour;
}
)";

constexpr int kCubeVertices = 18;  // three faces of two triangles
constexpr int kIndicesPerEdge = 6;

// The edges of a unit cube centred on the origin, each as a quad of four corners (from, to, along,
// side) and its two triangles; the twelve edges come first, the four space diagonals after them.
struct EdgeMesh {
  std::vector<float> corners;
  std::vector<GLushort> triangles;
};

EdgeMesh MakeEdgeMesh() {
  EdgeMesh mesh;
  for (const auto& [from, to] : UnitCubeEdges()) {
    const auto first = static_cast<GLushort>(mesh.corners.size() / 8);
    for (const auto& [along, side] :
         {std::pair{0.0f, -1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}}) {
      mesh.corners.insert(mesh.corners.end(),
                          {from.x, from.y, from.z, to.x, to.y, to.z, along, side});
    }
    for (GLushort corner : {0, 1, 2, 0, 2, 3}) {
      mesh.triangles.push_back(static_cast<GLushort>(first + corner));
    }
  }
  return mesh;
}

}  // namespace

GLuint TGLSceneRenderer::CompileShader(GLenum kind, const std::string& source, const char* what) {
  const GLuint shader = glCreateShader(kind);
  const std::string text = kShaderVersion + source;
  const char* lines = text.c_str();
  glShaderSource(shader, 1, &lines, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
  glGetShaderInfoLog(shader, logLength, nullptr, log.data());
  glDeleteShader(shader);
  throw std::runtime_error(std::string(what) + ": " + log.c_str());
}

GLuint TGLSceneRenderer::LinkProgram(const std::string& vertexShader,
                                     const std::string& fragmentShader, const char* what) {
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexShader, what);
  GLuint fragment = 0;
  try {
    fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentShader, what);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it needs of its shaders.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  GLint logLength = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
  std::string log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
  glGetProgramInfoLog(program, logLength, nullptr, log.data());
  glDeleteProgram(program);
  throw std::runtime_error(std::string(what) + ": " + log.c_str());
}

TGLSceneRenderer::CubeProgram TGLSceneRenderer::MakeCubeProgram(int lightCount) {
  CubeProgram cubes;
  cubes.program = LinkProgram(
      "const int kLightCount = " + std::to_string(lightCount) + ";\n" + kCubeVertexShaderBody,
      kFragmentShader, "cube shaders");
  const auto at = [&](const char* name) { return glGetUniformLocation(cubes.program, name); };
  cubes.uniforms = {at("viewProjection"), at("eye"),          at("cubeSize"),
                    at("lightPositions"), at("lightDiffuse"), at("materialDiffuse"),
                    at("materialUnlit")};
  return cubes;
}

TGLSceneRenderer::TGLSceneRenderer() {
  edgeProgram_ = LinkProgram(kEdgeVertexShader, kFragmentShader, "edge shaders");
  maskProgram_ = LinkProgram(kMaskVertexShader, kMaskFragmentShader, "mask shaders");
  maskUniforms_ = {glGetUniformLocation(maskProgram_, "rectangle"),
                   glGetUniformLocation(maskProgram_, "colour")};
  glUseProgram(maskProgram_);
  glUniform1i(glGetUniformLocation(maskProgram_, "mask"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &maskVertexArray_);
  glGenTextures(1, &maskTexture_);
  glBindTexture(GL_TEXTURE_2D, maskTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  const auto edge = [this](const char* name) { return glGetUniformLocation(edgeProgram_, name); };
  edgeUniforms_ = {edge("viewProjection"), edge("cubeSize"),           edge("viewportPixels"),
                   edge("halfWidth"),      edge("colourFromMaterial"), edge("edgeColour"),
                   edge("materialDiffuse")};
  // The cubes' corners come from the vertex shader alone. Each draw points the instance attribute
  // into the buffer of the lattice it draws.
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glEnableVertexAttribArray(kCubeInstanceAttribute);
  glVertexAttribDivisor(kCubeInstanceAttribute, 1);

  glGenVertexArrays(1, &edgeVertexArray_);
  glBindVertexArray(edgeVertexArray_);
  const EdgeMesh edges = MakeEdgeMesh();
  glGenBuffers(1, &edgeVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, edgeVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.corners.size() * sizeof(float)),
               edges.corners.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &edgeIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(edges.triangles.size() * sizeof(GLushort)),
               edges.triangles.data(), GL_STATIC_DRAW);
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
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TGLSceneRenderer::~TGLSceneRenderer() {
  for (const CubeProgram& cubes : cubePrograms_) glDeleteProgram(cubes.program);
  glDeleteProgram(edgeProgram_);
  glDeleteProgram(maskProgram_);
  glDeleteTextures(1, &maskTexture_);
  glDeleteVertexArrays(1, &maskVertexArray_);
  for (const auto& drawing : drawings_) glDeleteBuffers(1, &drawing->instances);
  glDeleteBuffers(1, &edgeVertices_);
  glDeleteBuffers(1, &edgeIndices_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteVertexArrays(1, &edgeVertexArray_);
}

int TGLSceneRenderer::Render(TGLScene& scene, const TGLCamera* camera, LogicalSize viewSize,
                             double pixelRatio, glm::vec3 background) {
  drawn_ = 0;
  // Rounded as the desktop's OpenGL widget sizes its framebuffer.
  const auto device = [pixelRatio](int logical) {
    return static_cast<int>(static_cast<double>(logical) * pixelRatio + 0.5);
  };
  const int deviceWidth = device(viewSize.width);
  const int deviceHeight = device(viewSize.height);
  glViewport(0, 0, deviceWidth, deviceHeight);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  // Nothing draws with the stencil, but depth and stencil share one buffer: cleared together it is
  // one plain fill, while depth alone must be written around the stencil's bits, which took half
  // of a small frame's time on llvmpipe.
  glClearStencil(0);
  glStencilMask(0xFFu);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!camera) return 0;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);

  viewProjection_ =
      camera->ProjectionMatrix(viewSize.width, viewSize.height) * camera->ViewMatrix();
  deviceWidth_ = deviceWidth;
  deviceHeight_ = deviceHeight;
  edgeProgramReady_ = false;
  const glm::vec3 eye = camera->AbsolutePosition();
  const std::vector<TGLCubeLattice*> lattices = scene.ShownLattices();
  while (drawings_.size() < lattices.size())
    drawings_.push_back(std::make_unique<LatticeDrawing>());
  for (std::size_t n = 0; n < lattices.size(); ++n) {
    if (drawings_[n]->cubes.Update(*lattices[n], viewProjection_, eye)) {
      Upload(*drawings_[n]);
    } else {
      WriteFades(*lattices[n], *drawings_[n]);
    }
  }

  const std::vector<const TGLLightSource*> lights = scene.Lights();
  const int lightCount = std::min(static_cast<int>(lights.size()), kMaxLights);
  CubeProgram& built = cubePrograms_[static_cast<std::size_t>(lightCount)];
  if (built.program == 0) built = MakeCubeProgram(lightCount);
  cubes_ = &built;
  const CubeUniforms& uniforms = cubes_->uniforms;
  glUseProgram(cubes_->program);
  glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(uniforms.eye, 1, glm::value_ptr(eye));
  std::array<glm::vec3, kMaxLights> lightPositions{};
  std::array<glm::vec3, kMaxLights> lightDiffuse{};
  for (int l = 0; l < lightCount; ++l) {
    const TGLLightSource& light = *lights[static_cast<std::size_t>(l)];
    lightPositions[static_cast<std::size_t>(l)] = light.AbsolutePosition();
    lightDiffuse[static_cast<std::size_t>(l)] = glm::vec3(light.Diffuse);
  }
  if (lightCount > 0) {
    glUniform3fv(uniforms.lightPositions, lightCount, glm::value_ptr(lightPositions[0]));
    glUniform3fv(uniforms.lightDiffuse, lightCount, glm::value_ptr(lightDiffuse[0]));
  }
  for (std::size_t n = 0; n < lattices.size(); ++n) {
    DrawLattice(*lattices[n], *drawings_[n], pixelRatio);
  }
  // Marks go over everything, the cubes of every lattice included.
  for (std::size_t n = 0; n < lattices.size(); ++n) {
    DrawMarks(*lattices[n], *drawings_[n], pixelRatio);
  }
  glUseProgram(0);  // no program in use, whichever drew last
  return drawn_;
}

void TGLSceneRenderer::Upload(LatticeDrawing& drawing) {
  const CubeDrawList& list = drawing.cubes.List();
  drawing.wiresAt = list.opaque.size();
  drawing.blendedAt = drawing.wiresAt + list.wires.size();
  drawing.marksAt = drawing.blendedAt + list.blended.size();
  const std::size_t total = drawing.marksAt + list.marks.size();
  if (total == 0) return;
  if (drawing.instances == 0) glGenBuffers(1, &drawing.instances);
  glBindBuffer(GL_ARRAY_BUFFER, drawing.instances);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(CubeInstance)), nullptr,
               GL_STATIC_DRAW);
  const auto write = [&](std::size_t at, const std::vector<CubeInstance>& instances) {
    if (instances.empty()) return;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(CubeInstance)),
                    static_cast<GLsizeiptr>(instances.size() * sizeof(CubeInstance)),
                    instances.data());
  };
  write(0, list.opaque);
  write(drawing.wiresAt, list.wires);
  write(drawing.blendedAt, list.blended);
  write(drawing.marksAt, list.marks);
}

void TGLSceneRenderer::BindEdgeProgram() {
  glUseProgram(edgeProgram_);
  if (edgeProgramReady_) return;
  glUniformMatrix4fv(edgeUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform2f(edgeUniforms_.viewportPixels, static_cast<float>(deviceWidth_),
              static_cast<float>(deviceHeight_));
  edgeProgramReady_ = true;
}

void TGLSceneRenderer::DrawLattice(const TGLCubeLattice& lattice, LatticeDrawing& drawing,
                                   double pixelRatio) {
  const CubeDrawList& list = drawing.cubes.List();
  const auto& materials = lattice.Materials();
  std::array<glm::vec4, TGLCubeLattice::kMaxMaterials> diffuse{};
  std::array<glm::vec3, TGLCubeLattice::kMaxMaterials> unlit{};
  for (std::size_t slot = 0; slot < materials.size(); ++slot) {
    const TGLFaceProperties& front = materials[slot].FrontProperties;
    diffuse[slot] = front.Diffuse;
    unlit[slot] = glm::vec3(front.Emission + kGlobalAmbient * front.Ambient);
  }
  const auto materialCount = static_cast<GLsizei>(materials.size());
  const CubeUniforms& uniforms = cubes_->uniforms;
  const glm::vec3 cubeSize = lattice.CubeSize();
  glUniform4fv(uniforms.materialDiffuse, materialCount, glm::value_ptr(diffuse[0]));
  glUniform3fv(uniforms.materialUnlit, materialCount, glm::value_ptr(unlit[0]));
  glUniform3fv(uniforms.cubeSize, 1, glm::value_ptr(cubeSize));

  glDisable(GL_BLEND);
  DrawInstances(vertexArray_, kCubeInstanceAttribute, {kCubeVertices, false},
                {drawing.instances, 0, list.opaque.size()});
  drawn_ += static_cast<int>(list.opaque.size());
  // Wires are opaque and depth-tested, before the blended cubes so that those in front tint them.
  if (!list.wires.empty()) {
    BindEdgeProgram();
    glUniform3fv(edgeUniforms_.cubeSize, 1, glm::value_ptr(cubeSize));
    glUniform4fv(edgeUniforms_.materialDiffuse, materialCount, glm::value_ptr(diffuse[0]));
    glUniform1i(edgeUniforms_.colourFromMaterial, GL_TRUE);
    glUniform1f(edgeUniforms_.halfWidth,
                static_cast<float>(lattice.WireWidth() * pixelRatio / 2.0));
    glDisable(GL_CULL_FACE);
    DrawInstances(edgeVertexArray_, kEdgeInstanceAttribute, {kCubeEdges * kIndicesPerEdge, true},
                  {drawing.instances, drawing.wiresAt, list.wires.size()});
    glEnable(GL_CULL_FACE);
    drawn_ += static_cast<int>(list.wires.size());
    glUseProgram(cubes_->program);
  }
  glEnable(GL_BLEND);
  // Colour blends over what lies behind. The framebuffer's own alpha, cleared opaque, stays so:
  // a + (1 - a) * 1. llvmpipe blends these factors faster than ones that keep alpha unwritten.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawInstances(vertexArray_, kCubeInstanceAttribute, {kCubeVertices, false},
                {drawing.instances, drawing.blendedAt, list.blended.size()});
  drawn_ += static_cast<int>(list.blended.size());
  glDisable(GL_BLEND);
}

// A fade's frame writes its cubes' slots, and with them their opacities, into the instances
// uploaded: nothing else of the lattice goes to the GPU again.
void TGLSceneRenderer::WriteFades(const TGLCubeLattice& lattice, LatticeDrawing& drawing) {
  const std::vector<FadingInstance>& fading = drawing.cubes.List().fading;
  if (fading.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, drawing.instances);
  for (const FadingInstance& cube : fading) {
    // Still fading: a fade that ends changes the lattice's version, and the cubes are gathered
    // again.
    const TGLCubeLattice::FadingCube& fade = *lattice.FadeOf(cube.cell);
    const float slot = FadedSlot(fade.slot, fade.opacity);
    const std::size_t at = (drawing.blendedAt + cube.blendedIndex) * sizeof(CubeInstance) +
                           offsetof(CubeInstance, slot);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), sizeof slot, &slot);
  }
}

// Each mark style's cubes, a run of the lattice's marks, take one draw call per stroke.
void TGLSceneRenderer::DrawMarks(const TGLCubeLattice& lattice, LatticeDrawing& drawing,
                                 double pixelRatio) {
  const std::vector<CubeInstance>& marks = drawing.cubes.List().marks;
  if (marks.empty()) return;
  BindEdgeProgram();
  const glm::vec3 cubeSize = lattice.CubeSize();
  glUniform3fv(edgeUniforms_.cubeSize, 1, glm::value_ptr(cubeSize));
  glUniform1i(edgeUniforms_.colourFromMaterial, GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  for (auto first = marks.begin(); first != marks.end();) {
    const auto last = std::find_if(
        first, marks.end(), [&](const CubeInstance& mark) { return mark.slot != first->slot; });
    const InstanceRun run{drawing.instances,
                          drawing.marksAt + static_cast<std::size_t>(first - marks.begin()),
                          static_cast<std::size_t>(last - first)};
    const auto slot = static_cast<std::uint8_t>(first->slot);
    for (const TGLMarkStroke& stroke : lattice.MarkStyle(slot).strokes) {
      const int edges = stroke.cross ? kCrossedCubeEdges : kCubeEdges;
      const auto halfWidth = static_cast<float>(stroke.widthPixels * pixelRatio / 2.0);
      // An opaque stroke covers what lies beneath whichever of its cubes' outlines covers a pixel:
      // its pixels are the mask of them all, painted once.
      if (stroke.colour.a >= 1.0f) {
        coverage_.Reset(deviceWidth_, deviceHeight_);
        for (auto mark = first; mark != last; ++mark) {
          coverage_.AddCube(viewProjection_, mark->centre, cubeSize, edges, halfWidth);
        }
        PaintCoverage(stroke.colour);
        continue;
      }
      // A translucent stroke blends each outline over the last.
      BindEdgeProgram();
      glEnable(GL_BLEND);
      glUniform4fv(edgeUniforms_.edgeColour, 1, glm::value_ptr(stroke.colour));
      glUniform1f(edgeUniforms_.halfWidth, halfWidth);
      DrawInstances(edgeVertexArray_, kEdgeInstanceAttribute, {edges * kIndicesPerEdge, true}, run);
      glDisable(GL_BLEND);
    }
    first = last;
  }
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

void TGLSceneRenderer::PaintCoverage(glm::vec4 colour) {
  const PixelRect covered = coverage_.Bounds();
  if (covered.Empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, maskTexture_);
  if (maskWidth_ != deviceWidth_ || maskHeight_ != deviceHeight_) {
    maskWidth_ = deviceWidth_;
    maskHeight_ = deviceHeight_;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, maskWidth_, maskHeight_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
  }
  // Only the covered rectangle goes up: the paint reads no pixel outside it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, coverage_.Width());
  const std::uint8_t* firstPixel =
      coverage_.Pixels() +
      static_cast<std::size_t>(covered.bottom) * static_cast<std::size_t>(coverage_.Width()) +
      static_cast<std::size_t>(covered.left);
  glTexSubImage2D(GL_TEXTURE_2D, 0, covered.left, covered.bottom, covered.right - covered.left,
                  covered.top - covered.bottom, GL_RED, GL_UNSIGNED_BYTE, firstPixel);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glUseProgram(maskProgram_);
  const auto ndc = [](int pixel, int size) {
    return 2.0f * static_cast<float>(pixel) / static_cast<float>(size) - 1.0f;
  };
  glUniform4f(maskUniforms_.rectangle, ndc(covered.left, deviceWidth_),
              ndc(covered.bottom, deviceHeight_), ndc(covered.right, deviceWidth_),
              ndc(covered.top, deviceHeight_));
  glUniform4fv(maskUniforms_.colour, 1, glm::value_ptr(colour));
  glBindVertexArray(maskVertexArray_);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void TGLSceneRenderer::DrawInstances(GLuint vertexArray, GLuint instanceAttribute,
                                     InstanceShape shape, InstanceRun run) {
  if (run.count == 0) return;
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, run.buffer);
  glVertexAttribPointer(instanceAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(CubeInstance),
                        reinterpret_cast<const void*>(run.first * sizeof(CubeInstance)));
  const auto count = static_cast<GLsizei>(run.count);
  if (shape.indexed) {
    glDrawElementsInstanced(GL_TRIANGLES, shape.vertices, GL_UNSIGNED_SHORT, nullptr, count);
  } else {
    glDrawArraysInstanced(GL_TRIANGLES, 0, shape.vertices, count);
  }
  glBindVertexArray(0);
}

}  // namespace cubeflip
