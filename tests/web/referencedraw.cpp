// A plain instanced draw of a game's cubes, for comparing frame times.
#include "referencedraw.h"

#include <emscripten/html5.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "scene/gamescene.h"
#include "gamecanvas.h"
#include "scene/drawlist.h"

namespace {

// An instance's xyz is the cube's centre and its w goes unread. Corners at 0.5 either way, times
// 5.0, make a cube of edge 5. Cubes are only moved, never turned, so the normal serves in world
// space as it is. Each light adds blue alone over a grey of 0.04.
constexpr char kVertexShader[] = R"(#version 300 es
layout(location = 0) in vec3 corner;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 instance;
uniform mat4 viewProjection;
uniform vec3 lights[2];
out vec4 vertexColour;
void main() {
  vec3 world = instance.xyz + corner * 5.0;
  vec3 colour = vec3(0.04);
  for (int l = 0; l < 2; ++l)
    colour += vec3(0.0, 0.0, 1.0) * max(dot(normal, normalize(lights[l] - world)), 0.0);
  vertexColour = vec4(clamp(colour, 0.0, 1.0), 0.5);
  gl_Position = viewProjection * vec4(world, 1.0);
})";

constexpr char kFragmentShader[] = R"(#version 300 es
precision highp float;
in vec4 vertexColour;
out vec4 fragmentColour;
void main() { fragmentColour = vertexColour; })";

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// 36 corners (position, normal) of a unit cube, two counter-clockwise triangles a face.
std::vector<float> CubeTriangles() {
  std::vector<float> out;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      // Swapping u and v with the side keeps u cross v pointing outward: for axis 0, side 1 takes
      // y then z, giving +x, and side -1 takes z then y, giving -x. Without the swap three faces
      // would wind clockwise from outside and Draw's culling would drop them.
      const int u = (axis + (side > 0 ? 1 : 2)) % 3;
      const int v = (axis + (side > 0 ? 2 : 1)) % 3;
      for (const auto& [su, sv] : {std::pair{-1.0f, -1.0f},
                                   {1.0f, -1.0f},
                                   {1.0f, 1.0f},
                                   {-1.0f, -1.0f},
                                   {1.0f, 1.0f},
                                   {-1.0f, 1.0f}}) {
        float corner[3];
        float normal[3] = {0.0f, 0.0f, 0.0f};
        corner[axis] = 0.5f * side;
        corner[u] = 0.5f * su;
        corner[v] = 0.5f * sv;
        normal[axis] = side;
        out.insert(out.end(), {corner[0], corner[1], corner[2], normal[0], normal[1], normal[2]});
      }
    }
  return out;
}

}  // namespace

// The scene and the draw list live only in this constructor; what Draw needs stays in the matrix,
// the count and the GL buffers, so later changes to the game do not reach it.
ReferenceDraw::ReferenceDraw(const cubeflip::GameCore& core) {
  cubeflip::GameScene scene;
  scene.ShowBox(core);
  viewProjection_ = scene.camera.ProjectionMatrix(GameCanvas::kWidth, GameCanvas::kHeight) *
                    scene.camera.ViewMatrix();
  cubeflip::CubeDrawList cubes;
  cubeflip::CollectCubesToDraw(*scene.Cubes(), viewProjection_, scene.camera.AbsolutePosition(),
                               cubes);
  count_ = static_cast<GLsizei>(cubes.blended.size());

  program_ = glCreateProgram();
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // A deleted shader lives on while it is attached, so both go with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  const std::vector<float> mesh = CubeTriangles();
  glGenBuffers(1, &mesh_);
  glBindBuffer(GL_ARRAY_BUFFER, mesh_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(float)), mesh.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The pointer call records the buffer bound at that moment, so each buffer is bound before its
  // attributes are set. A vertex is six floats: position at byte 0, normal at byte 12, stride 24.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(cubes.blended.size() * sizeof(cubeflip::CubeInstance)),
               cubes.blended.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(cubeflip::CubeInstance), nullptr);
  // Advances once a cube instead of once a vertex, so all 36 corners share one instance.
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

// GL deletes names in the current context, so the one used at construction must be current here.
ReferenceDraw::~ReferenceDraw() {
  glDeleteProgram(program_);
  glDeleteBuffers(1, &mesh_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void ReferenceDraw::Draw() {
  int width = 0;
  int height = 0;
  // Asked each frame, in device pixels, so the viewport follows a resized buffer.
  emscripten_webgl_get_drawing_buffer_size(emscripten_webgl_get_current_context(), &width, &height);
  glViewport(0, 0, width, height);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Cubes blend in buffer order at alpha 0.5: a colour of (0.04, 0.04, 1) over white gives (0.52,
  // 0.52, 1).
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  // Uniforms go to the program in use, hence after glUseProgram.
  glUniformMatrix4fv(glGetUniformLocation(program_, "viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection_));
  const float lights[6] = {-100, -50, -100, 100, 50, 100};
  glUniform3fv(glGetUniformLocation(program_, "lights"), 2, lights);
  glBindVertexArray(vertexArray_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 36, count_);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}
