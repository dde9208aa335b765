// A cube of a scene found by its name ("Cube2_3_4", in any ASCII case), as the form's objects are
// named: the tests' way to reach a cube as the original game named it.
#pragma once

#include <optional>
#include <string_view>

#include "scene/cubelattice.h"
#include "scene/sceneobject.h"

namespace testsupport {

inline std::optional<cubeflip::TGLCube> FindCubeNamed(cubeflip::TGLBaseSceneObject& parent,
                                                      std::string_view name) {
  for (const auto& child : parent.Children()) {
    if (auto* lattice = dynamic_cast<cubeflip::TGLCubeLattice*>(child.get())) {
      const std::optional<cubeflip::CellIndex> index =
          cubeflip::TGLCubeLattice::IndexFromName(name);
      if (auto cube = index ? lattice->CubeAt(*index) : std::nullopt) return cube;
    }
    if (auto cube = FindCubeNamed(*child, name)) return cube;
  }
  return std::nullopt;
}

}  // namespace testsupport
