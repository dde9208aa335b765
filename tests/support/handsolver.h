// The solver's former elimination, written by hand, kept as an independent reference: the chase
// one layer at a time over whole rows, then Gauss-Jordan one column at a time.
#pragma once

#include <algorithm>
#include <vector>

#include "puzzle/bitmatrix.h"
#include "puzzle/grid.h"

namespace testsupport {

class HandSolver {
 public:
  explicit HandSolver(cubeflip::GridSize size) {
    if (size.CellCount() == 0) return;
    const std::int32_t sizes[3] = {size.x, size.y, size.z};
    axis_ = static_cast<int>(std::max_element(sizes, sizes + 3) - sizes);
    layers_ = sizes[axis_];
    faceColumns_ = sizes[axis_ == 2 ? 1 : 2];
    faceCells_ = sizes[axis_ == 0 ? 1 : 0] * faceColumns_;

    cubeflip::BitMatrix reduced = Chase(cubeflip::BitMatrix::Identity(faceCells_), nullptr);
    transform_ = cubeflip::BitMatrix::Identity(faceCells_);
    for (int column = 0; column < faceCells_; ++column) {
      int pivot = rank_;
      while (pivot < faceCells_ && !reduced.Get(pivot, column)) ++pivot;
      if (pivot == faceCells_) continue;
      reduced.SwapRows(pivot, rank_);
      transform_.SwapRows(pivot, rank_);
      for (int r = 0; r < faceCells_; ++r) {
        if (r == rank_ || !reduced.Get(r, column)) continue;
        cubeflip::XorInto(reduced.Row(r), reduced.Row(rank_), reduced.Words());
        cubeflip::XorInto(transform_.Row(r), transform_.Row(rank_), transform_.Words());
      }
      ++rank_;
    }
  }

  int KernelDimension() const { return faceCells_ - rank_; }

  // The lamps the board leaves lit on the last layer must lie in R's image: the rows of the
  // transform past the rank, which combine R's rows to zero, must each meet them evenly.
  bool CanClear(const cubeflip::PuzzleGrid& grid) const {
    if (faceCells_ == 0) return true;
    std::vector<bool> board;
    for (int t = 0; t < layers_; ++t) {
      for (int s = 0; s < faceCells_; ++s) board.push_back(grid.IsLit(CellAt(t, s)));
    }
    const cubeflip::BitMatrix leftLit = Chase(cubeflip::BitMatrix(faceCells_, 1), &board);
    for (int r = rank_; r < faceCells_; ++r) {
      bool odd = false;
      for (int s = 0; s < faceCells_; ++s) odd ^= transform_.Get(r, s) && leftLit.Get(s, 0);
      if (odd) return false;
    }
    return true;
  }

 private:
  cubeflip::CellIndex CellAt(int layer, int faceCell) const {
    const int row = faceCell / faceColumns_;
    const int column = faceCell % faceColumns_;
    if (axis_ == 0) return {layer, row, column};
    if (axis_ == 1) return {row, layer, column};
    return {row, column, layer};
  }

  cubeflip::BitMatrix Chase(cubeflip::BitMatrix current, const std::vector<bool>* board) const {
    const int words = current.Words();
    cubeflip::BitMatrix previous(faceCells_, current.Columns());
    cubeflip::BitMatrix next = previous;
    std::size_t n = 0;
    for (int t = 0; t < layers_; ++t) {
      for (int s = 0; s < faceCells_; ++s, ++n) {
        std::uint64_t* lit = next.Row(s);
        std::copy_n(current.Row(s), words, lit);
        cubeflip::XorInto(lit, previous.Row(s), words);
        const int column = s % faceColumns_;
        if (column > 0) cubeflip::XorInto(lit, current.Row(s - 1), words);
        if (column + 1 < faceColumns_) cubeflip::XorInto(lit, current.Row(s + 1), words);
        if (s >= faceColumns_) cubeflip::XorInto(lit, current.Row(s - faceColumns_), words);
        if (s + faceColumns_ < faceCells_) {
          cubeflip::XorInto(lit, current.Row(s + faceColumns_), words);
        }
        if (board != nullptr && (*board)[n]) lit[0] ^= 1u;
      }
      std::swap(previous, current);
      std::swap(current, next);
    }
    return current;
  }

  int axis_ = 0;
  int layers_ = 0;
  int faceColumns_ = 0;
  int faceCells_ = 0;
  int rank_ = 0;
  // transform_ * R is in reduced row echelon form.
  cubeflip::BitMatrix transform_;
};

}  // namespace testsupport
