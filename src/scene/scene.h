// The scene: a root object whose descendants are the lights, the camera with its target, and the
// cube lattices; and the one place a viewer learns that it must repaint.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/cube.h"
#include "scene/sceneobject.h"

namespace cubeflip {

class TGLCubeLattice;
class TGLLightSource;

class TGLScene {
 public:
  TGLScene();

  TGLBaseSceneObject& Objects() { return root_; }
  const TGLBaseSceneObject& Objects() const { return root_; }

  // Called after every change to what the scene shows; a viewer marks itself for repainting.
  void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
  void NotifyChange() const {
    if (onChange_) onChange_();
  }

  // The lattices that are shown: visible, as are all their ancestors.
  std::vector<TGLCubeLattice*> ShownLattices();
  std::vector<const TGLLightSource*> Lights() const;

 private:
  TGLBaseSceneObject root_;
  std::function<void()> onChange_;
};

}  // namespace cubeflip
