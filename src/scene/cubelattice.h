// A box of equal cubes on a regular lattice, one cube per index triple (i, j, k) with i along x,
// j along y and k along z. Cube (i, j, k) is named "Cube<i>_<j>_<k>" and centred at
// spacing * (i, j, k) relative to the lattice. Each cube keeps only its visibility and a slot in a
// small palette of materials, so finding a cube by indices or by name is arithmetic and a lattice
// of a million cubes costs two bytes a cube.
#pragma once

#include <QVector3D>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/gridsize.h"
#include "scene/cube.h"
#include "scene/material.h"
#include "scene/sceneobject.h"

namespace cubeflip {

class TGLCubeLattice : public TGLBaseSceneObject {
 public:
  // Every cube of a lattice is visible, and all share the first palette material, until told
  // otherwise. Sizes must have been checked (CheckGridSize) by the caller.
  void SetBox(GridSize size, float spacing);

  GridSize Size() const { return size_; }
  float Spacing() const { return spacing_; }

  // Full edge lengths of every cube, along x, y and z.
  QVector3D CubeSize() const { return cubeSize_; }
  void SetCubeSize(QVector3D size);

  std::optional<TGLCube> CubeAt(CellIndex index);
  std::optional<TGLCube> CubeNamed(std::string_view name);
  static std::optional<CellIndex> IndexFromName(std::string_view name);
  static std::string NameOf(CellIndex index);

  QVector3D CubeCentre(CellIndex index) const { return AbsolutePosition() + LocalCentre(index); }
  bool CubeVisible(CellIndex index) const { return cubes_[Offset(index)].visible != 0; }
  void SetCubeVisible(CellIndex index, bool visible);

  // Materials in use, at most kMaxMaterials different ones at a time.
  static constexpr std::size_t kMaxMaterials = 16;
  const std::vector<TGLMaterial>& Materials() const { return materials_; }
  std::uint8_t CubeMaterialSlot(CellIndex index) const { return cubes_[Offset(index)].material; }
  void SetCubeMaterial(CellIndex index, const TGLMaterial& material);

  static constexpr std::size_t kBytesPerCube = 2;

 private:
  struct CubeState {
    std::uint8_t visible = 1;
    std::uint8_t material = 0;
  };
  static_assert(sizeof(CubeState) == kBytesPerCube);

  std::int64_t Offset(CellIndex index) const {
    return (std::int64_t{index.i} * size_.y + index.j) * size_.z + index.k;
  }
  QVector3D LocalCentre(CellIndex index) const {
    return spacing_ * QVector3D(static_cast<float>(index.i), static_cast<float>(index.j),
                                static_cast<float>(index.k));
  }
  std::uint8_t MaterialSlot(const TGLMaterial& material);

  GridSize size_;
  float spacing_ = 1.0f;
  QVector3D cubeSize_{1.0f, 1.0f, 1.0f};
  std::vector<CubeState> cubes_;
  std::vector<TGLMaterial> materials_{TGLMaterial{}};
};

}  // namespace cubeflip
