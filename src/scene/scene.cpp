// The scene root, and finding the lattices and lights in its tree.
#include "scene/scene.h"

#include "scene/cubelattice.h"
#include "scene/lightsource.h"

namespace cubeflip {
namespace {

// A hidden child is skipped with its whole subtree, so a visible lattice under a hidden parent is
// left out.
void CollectShownLattices(TGLBaseSceneObject& parent, std::vector<TGLCubeLattice*>& lattices) {
  for (const auto& child : parent.Children()) {
    if (!child->Visible()) continue;
    if (auto* lattice = dynamic_cast<TGLCubeLattice*>(child.get())) lattices.push_back(lattice);
    CollectShownLattices(*child, lattices);
  }
}

// Visibility is not tested here, unlike for lattices: a hidden light still counts. A light comes
// before those below it.
void CollectLights(const TGLBaseSceneObject& parent, std::vector<const TGLLightSource*>& lights) {
  for (const auto& child : parent.Children()) {
    if (const auto* light = dynamic_cast<const TGLLightSource*>(child.get()))
      lights.push_back(light);
    CollectLights(*child, lights);
  }
}

}  // namespace

TGLScene::TGLScene() {
  // Adopt hands this pointer on to each new child, which is how a change deep in the tree reaches
  // the change handler.
  root_.scene_ = this;
}

std::vector<TGLCubeLattice*> TGLScene::ShownLattices() {
  std::vector<TGLCubeLattice*> lattices;
  CollectShownLattices(root_, lattices);
  return lattices;
}

std::vector<const TGLLightSource*> TGLScene::Lights() const {
  std::vector<const TGLLightSource*> lights;
  CollectLights(root_, lights);
  return lights;
}

}  // namespace cubeflip
