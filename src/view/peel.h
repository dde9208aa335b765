// Peeling the box: layers of cells taken away from one side, to see and reach the cells inside.
#pragma once

#include <cstdint>

#include "puzzle/gridsize.h"

namespace cubeflip {

struct Peel {
  int axis = 0;          // 0, 1, 2 for i, j, k
  bool fromHigh = true;  // layers go from the box's high side (the last index) inwards
  std::int32_t layers = 0;

  // Whether `cell` of a box of `size` lies in a peeled layer.
  bool Hides(GridSize size, CellIndex cell) const {
    if (layers == 0) return false;
    const std::int32_t at = Component(cell, axis);
    return fromHigh ? at >= Component(size, axis) - layers : at < layers;
  }

  // `cell`, or the cell it moves to inwards across the peeled layers: the first one left.
  CellIndex FirstLeftFrom(GridSize size, CellIndex cell) const {
    if (!Hides(size, cell)) return cell;
    const std::int32_t firstLeft = fromHigh ? Component(size, axis) - layers - 1 : layers;
    (axis == 0 ? cell.i : axis == 1 ? cell.j : cell.k) = firstLeft;
    return cell;
  }

  // The index, across the axis, of the peeled layer nearest the box's middle.
  std::int32_t InnermostLayer(GridSize size) const {
    return fromHigh ? Component(size, axis) - layers : layers - 1;
  }

  // One more layer, up to all but one of the box's layers across the axis; whether it could.
  bool PeelOneMore(GridSize size) {
    if (layers + 1 >= Component(size, axis)) return false;
    ++layers;
    return true;
  }
  bool PutOneBack() {
    if (layers == 0) return false;
    --layers;
    return true;
  }

  static std::int32_t Component(CellIndex cell, int axis) {
    return axis == 0 ? cell.i : axis == 1 ? cell.j : cell.k;
  }
  static std::int32_t Component(GridSize size, int axis) {
    return axis == 0 ? size.x : axis == 1 ? size.y : size.z;
  }
};

}  // namespace cubeflip
