// A cube of a lattice, seen through its indices.
#include "scene/cube.h"

#include "scene/cubelattice.h"

namespace cubeflip {

std::string TGLCube::Name() const {
  return TGLCubeLattice::NameOf(index_);
}
glm::vec3 TGLCube::Position() const {
  return lattice_->CubeCentre(index_);
}
float TGLCube::CubeWidth() const {
  return lattice_->CubeSize().x;
}
bool TGLCube::Visible() const {
  return lattice_->CubeVisible(index_);
}
// Const because only the lattice changes, not the handle; all handles to this cube see it.
void TGLCube::SetVisible(bool visible) const {
  lattice_->SetCubeVisible(index_, visible);
}

const TGLMaterial& TGLCube::Material() const {
  // Refers into the lattice's palette vector, which may move when a material is added, so don't
  // hold it long.
  return lattice_->Materials()[lattice_->CubeMaterialSlot(index_)];
}

}  // namespace cubeflip
