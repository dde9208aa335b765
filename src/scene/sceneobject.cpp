// The scene's object tree.
#include "scene/sceneobject.h"

#include <algorithm>

#include "scene/scene.h"

namespace cubeflip {

// The size test comes first because std::equal reads as many characters of b as a has. Bytes
// outside A to Z must match exactly.
bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

void TGLBaseSceneObject::SetPosition(glm::vec3 position) {
  // Setting the same position again asks for no repaint.
  if (position == position_) return;
  position_ = position;
  NotifyChange();
}

glm::vec3 TGLBaseSceneObject::AbsolutePosition() const {
  // Offsets add up to the root: a child at (0, 2, 0) under a parent at (1, 0, 0) is at (1, 2, 0).
  return parent_ ? parent_->AbsolutePosition() + position_ : position_;
}

void TGLBaseSceneObject::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  NotifyChange();
}

TGLBaseSceneObject* TGLBaseSceneObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (SameNameIgnoringAsciiCase(child->Name(), name)) return child.get();
    // A child's whole subtree is searched before its next sibling.
    if (TGLBaseSceneObject* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

void TGLBaseSceneObject::NotifyChange() const {
  // An object not yet adopted has no scene, so its changes notify nobody.
  if (scene_) scene_->NotifyChange();
}

void TGLBaseSceneObject::Adopt(std::unique_ptr<TGLBaseSceneObject> child) {
  // Both links are set before the move empties `child`.
  child->parent_ = this;
  child->scene_ = scene_;
  children_.push_back(std::move(child));
  NotifyChange();
}

}  // namespace cubeflip
