// One cube of a cube lattice, referred to by its indices: a light handle that is cheap to copy and
// compare, so that a million cubes cost a few bytes each rather than an object each.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "puzzle/gridsize.h"
#include "scene/material.h"

namespace cubeflip {

class TGLCubeLattice;

class TGLCube {
 public:
  TGLCube(TGLCubeLattice& lattice, CellIndex index) : lattice_(&lattice), index_(index) {}

  CellIndex Index() const { return index_; }
  TGLCubeLattice& Lattice() const { return *lattice_; }

  // "Cube" + i + "_" + j + "_" + k in decimal, e.g. Cube12_3_10.
  std::string Name() const;
  glm::vec3 Position() const;
  float CubeWidth() const;

  bool Visible() const;
  void SetVisible(bool visible) const;
  const TGLMaterial& Material() const;

  friend bool operator==(const TGLCube& a, const TGLCube& b) {
    return a.lattice_ == b.lattice_ && a.index_ == b.index_;
  }

 private:
  TGLCubeLattice* lattice_;
  CellIndex index_;
};

}  // namespace cubeflip
