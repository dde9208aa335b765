// A named object of the 3D scene: a position relative to its parent, a visibility flag, and the
// children it owns. The scene layer is deliberately small: objects only translate, never rotate or
// scale, which is all the game's scene needs.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cubeflip {

class TGLScene;

class TGLBaseSceneObject {
 public:
  TGLBaseSceneObject() = default;
  TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
  TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;
  virtual ~TGLBaseSceneObject() = default;

  // Appends a new child of class T as the last child, owned by this object.
  template <class T>
  T& AddNewChild() {
    auto child = std::make_unique<T>();
    T& added = *child;
    Adopt(std::move(child));
    return added;
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Position relative to the parent (world coordinates for children of the root).
  glm::vec3 Position() const { return position_; }
  void SetPosition(glm::vec3 position);
  glm::vec3 AbsolutePosition() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  TGLBaseSceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<TGLBaseSceneObject>>& Children() const { return children_; }

  // The first object below this one, depth first in child order, whose name equals `name` with
  // ASCII letters compared regardless of case.
  TGLBaseSceneObject* FindChild(std::string_view name) const;

 protected:
  // Tells the scene that what it shows has changed, so a viewer repaints.
  void NotifyChange() const;

 private:
  void Adopt(std::unique_ptr<TGLBaseSceneObject> child);

  std::string name_;
  glm::vec3 position_{0.0f};
  bool visible_ = true;
  TGLBaseSceneObject* parent_ = nullptr;
  TGLScene* scene_ = nullptr;
  std::vector<std::unique_ptr<TGLBaseSceneObject>> children_;

  friend class TGLScene;
};

bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace cubeflip
