// How a mark on a cube looks: outlines of the cube's edges drawn over everything else, so a marked
// cube is seen wherever it is, whatever lies in front of it.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace cubeflip {

// What a cube is drawn as: nothing, a translucent box lit like a solid, or its twelve edges only.
enum class TCubeShape : std::uint8_t { Hidden, Solid, Wire };

// One outline of the cube's twelve edges; `cross` adds its four space diagonals.
struct TGLMarkStroke {
  glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
  float widthPixels = 1.0f;  // logical pixels across, square-capped
  bool cross = false;
};

// Strokes drawn in order, each over the previous; a pickable mark makes its cube pickable as a
// whole box even when the cube itself is hidden.
struct TGLMarkStyle {
  std::vector<TGLMarkStroke> strokes;
  bool pickable = false;
};

}  // namespace cubeflip
