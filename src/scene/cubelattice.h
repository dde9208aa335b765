// A box of equal cubes on a regular lattice, one cube per index triple (i, j, k) with i along x,
// j along y and k along z. Cube (i, j, k) is named "Cube<i>_<j>_<k>" and centred at
// spacing * (i, j, k) relative to the lattice. Each cube keeps only its shape, a slot in a small
// palette of mark styles and a slot in a small palette of materials, so finding a cube by indices
// or by name is arithmetic and a lattice of a million cubes costs two bytes a cube.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/gridsize.h"
#include "puzzle/slicedfill.h"
#include "scene/cube.h"
#include "scene/mark.h"
#include "scene/material.h"
#include "scene/sceneobject.h"

namespace cubeflip {

class TGLCubeLattice : public TGLBaseSceneObject {
 public:
  // Every cube of a lattice is Solid, unmarked, and all share the first palette material, until
  // told otherwise. Sizes must have been checked (CheckGridSize) by the caller.
  void SetBox(GridSize size, float spacing);

 private:
  struct CubeState;

 public:
  // A box's cubes made ahead, a slice at a time, every one Solid, unmarked, in material `slot`
  // (MaterialSlot): set-up of a large box fills them off the lattice, and SetBox takes them whole.
  using CubeFill = SlicedFill<CubeState>;
  static CubeFill SolidCubes(GridSize size, std::uint8_t slot);
  // Throws std::invalid_argument for a fill of another box.
  void SetBox(GridSize size, float spacing, CubeFill cubes);

  GridSize Size() const { return size_; }
  float Spacing() const { return spacing_; }
  // Moves the cube centres apart or together; every cube keeps its state.
  void SetSpacing(float spacing);

  // Full edge lengths of every cube, along x, y and z.
  glm::vec3 CubeSize() const { return cubeSize_; }
  void SetCubeSize(glm::vec3 size);

  std::optional<TGLCube> CubeAt(CellIndex index);
  static std::optional<CellIndex> IndexFromName(std::string_view name);
  static std::string NameOf(CellIndex index);

  glm::vec3 CubeCentre(CellIndex index) const { return AbsolutePosition() + LocalCentre(index); }
  TCubeShape CubeShape(CellIndex index) const {
    return static_cast<TCubeShape>(cubes_[Offset(index)].shapeAndMark & kShapeMask);
  }
  void SetCubeShape(CellIndex index, TCubeShape shape);
  // Visible means Solid: SetCubeVisible(true) makes a cube Solid, (false) Hidden.
  bool CubeVisible(CellIndex index) const { return CubeShape(index) == TCubeShape::Solid; }
  void SetCubeVisible(CellIndex index, bool visible);

  // Edge width of Wire cubes, in logical pixels.
  float WireWidth() const { return wireWidth_; }
  void SetWireWidth(float widthPixels);

  // Mark styles in slots 1 to kMaxMarkStyles; slot 0 is no mark. A slot never set has no strokes.
  static constexpr std::uint8_t kMaxMarkStyles = 63;
  const TGLMarkStyle& MarkStyle(std::uint8_t slot) const { return markStyles_[slot]; }
  void SetMarkStyle(std::uint8_t slot, TGLMarkStyle style);
  std::uint8_t CubeMark(CellIndex index) const {
    return static_cast<std::uint8_t>(cubes_[Offset(index)].shapeAndMark >> kMarkShift);
  }
  void SetCubeMark(CellIndex index, std::uint8_t slot);

  // Whether a pick can hit the cube: drawn, as a box or as edges, or carrying a pickable mark.
  bool CubePickable(CellIndex index) const {
    const std::uint8_t state = cubes_[Offset(index)].shapeAndMark;
    return (state & kShapeMask) != 0 || markStyles_[state >> kMarkShift].pickable;
  }

  // Materials in use, at most kMaxMaterials different ones at a time.
  static constexpr std::size_t kMaxMaterials = 16;
  const std::vector<TGLMaterial>& Materials() const { return materials_; }
  std::uint8_t CubeMaterialSlot(CellIndex index) const {
    return cubes_[Offset(index)].material & kSlotMask;
  }
  void SetCubeMaterial(CellIndex index, const TGLMaterial& material);
  // The slot of `material`, added to the palette if new: setting a cube's slot spares a search
  // of the palette for every cube of a whole-grid change.
  std::uint8_t MaterialSlot(const TGLMaterial& material);
  void SetCubeMaterialSlot(CellIndex index, std::uint8_t slot);

  // A cube fading in or out is drawn as a blended solid cube of material `slot` at `opacity`
  // (from 0 to 1) of that material's alpha, besides the edges its shape may draw; the shape and
  // the mark stay what picks and outlines see. A change of opacity alone leaves the content
  // version as it was: a frame of a fade rewrites the fading cubes' instances and nothing else.
  struct FadingCube {
    CellIndex index;
    std::uint8_t slot = 0;
    float opacity = 0.0f;
  };
  void SetCubeFade(CellIndex index, std::uint8_t slot, float opacity);
  // The cube drawn as its shape says again; nothing to do for a cube that does not fade.
  void EndCubeFade(CellIndex index);
  bool CubeFades(CellIndex index) const { return (cubes_[Offset(index)].material & kFading) != 0; }
  const std::vector<FadingCube>& FadingCubes() const { return fading_; }
  // The fade of a cube that fades, or null.
  const FadingCube* FadeOf(CellIndex index) const;

  static constexpr std::size_t kBytesPerCube = 2;

  // Changes with every change to what the lattice's cubes draw (box, spacing, size, shapes, marks,
  // materials, widths), never to a value it had before, nor to another lattice's: a drawing cache
  // that saw this version still holds the lattice's cubes. Moving the lattice does not change it.
  std::uint64_t ContentVersion() const { return version_; }

 private:
  // The shape in the low two bits, the mark slot in the six above.
  static constexpr std::uint8_t kShapeMask = 0x03;
  static constexpr int kMarkShift = 2;
  // The material's slot in the low bits, and whether the cube fades in the top one.
  static constexpr std::uint8_t kSlotMask = 0x7f;
  static constexpr std::uint8_t kFading = 0x80;
  struct CubeState {
    std::uint8_t shapeAndMark = static_cast<std::uint8_t>(TCubeShape::Solid);
    std::uint8_t material = 0;
  };
  static_assert(sizeof(CubeState) == kBytesPerCube);

  // Records a change of content and tells the scene.
  void Changed();
  std::int64_t Offset(CellIndex index) const { return size_.Offset(index); }
  glm::vec3 LocalCentre(CellIndex index) const {
    return spacing_ * glm::vec3(static_cast<float>(index.i), static_cast<float>(index.j),
                                static_cast<float>(index.k));
  }

  GridSize size_;
  float spacing_ = 1.0f;
  glm::vec3 cubeSize_{1.0f, 1.0f, 1.0f};
  std::vector<CubeState> cubes_;
  std::vector<FadingCube> fading_;  // few: the cubes a move or two switched
  std::vector<TGLMaterial> materials_{TGLMaterial{}};
  float wireWidth_ = 1.0f;
  std::array<TGLMarkStyle, kMaxMarkStyles + 1> markStyles_;
  std::uint64_t version_ = ++lastVersion_;
  static std::uint64_t lastVersion_;  // of every lattice, on the interface thread
};

}  // namespace cubeflip
