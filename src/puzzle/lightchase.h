// Light chasing: how the presses on a box's first layer decide every other press, worked as row
// operations on packed bits.
//
// Number the layers t = 0 .. L-1 across the box's longest axis. Once the presses on layers 0 .. t
// are chosen, the only presses still able to put out a lamp on layer t are those on layer t+1, one
// under each lamp, so the lamps left lit on layer t force the presses on layer t+1. Every press in
// the box therefore follows from the presses p on the first layer, a face across the longest axis
// (the fewest unknowns), and the lamps left lit on the last layer are R p + c, with the face system
// R depending on the sizes only and c on the board.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "puzzle/bitmatrix.h"
#include "puzzle/cancel.h"
#include "puzzle/gridsize.h"

namespace cubeflip {

// One bit a cell, numbered t * FaceCells() + s for face cell s of layer t.
using LayerBits = std::vector<std::uint64_t>;

struct ChaseLayout {
  static ChaseLayout For(GridSize size);

  int FaceCells() const { return faceRows * faceColumns; }
  CellIndex CellAt(int layer, int faceCell) const;

  int axis = 0;  // the longest: 0, 1, 2 for x, y, z
  int layers = 0;
  // Face cell s sits in face row s / faceColumns, column s % faceColumns.
  int faceRows = 0;
  int faceColumns = 0;
};

// Chases the presses `first` on layer 0 (one column per pattern, a row per face cell) through the
// box, handing each layer's presses to `onLayer(t, presses)`; the lamps of `board`, if given, count
// in column 0. Returns the lamps each pattern leaves lit on the last layer.
template <typename OnLayer>
BitMatrix Chase(const ChaseLayout& layout, BitMatrix first, const LayerBits* board,
                OnLayer onLayer) {
  const int faceCells = layout.FaceCells();
  const int columns = layout.faceColumns;
  const int words = first.Words();
  BitMatrix previous(faceCells, first.Columns());
  BitMatrix current = std::move(first);
  BitMatrix next = previous;
  std::int64_t n = 0;
  for (int t = 0; t < layout.layers; ++t) {
    onLayer(t, static_cast<const BitMatrix&>(current));
    // Lamps left lit on layer t: switched by the presses on t and its in-layer neighbours, and by
    // the presses on the layer before.
    for (int s = 0; s < faceCells; ++s, ++n) {
      std::uint64_t* lit = next.Row(s);
      std::copy_n(current.Row(s), words, lit);
      XorInto(lit, previous.Row(s), words);
      const int column = s % columns;
      if (column > 0) XorInto(lit, current.Row(s - 1), words);
      if (column + 1 < columns) XorInto(lit, current.Row(s + 1), words);
      if (s >= columns) XorInto(lit, current.Row(s - columns), words);
      if (s + columns < faceCells) XorInto(lit, current.Row(s + columns), words);
      if (board != nullptr) lit[0] ^= ((*board)[static_cast<std::size_t>(n / 64)] >> (n % 64)) & 1u;
    }
    std::swap(previous, current);
    std::swap(current, next);
  }
  return current;
}

// R: column u holds the lamps left lit on the last layer by a lone press on face cell u of the
// first layer. The same chase as above with one pattern per face cell, done a few words of columns
// at a time so that each strip stays in the processor's cache. Looks at `cancel` after every
// layer of a strip.
BitMatrix FaceSystem(const ChaseLayout& layout, const CancelToken& cancel = CancelToken::Never());

}  // namespace cubeflip
