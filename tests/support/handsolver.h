// A reference for the solver: the chase written again, one layer at a time over whole rows, and the
// face system eliminated by the portable elimination, so that M4RI's is checked against it.
#pragma once

#include <algorithm>
#include <vector>

#include "puzzle/bitmatrix.h"
#include "puzzle/gf2portable.h"
#include "puzzle/gf2system.h"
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

    system_ = Chase(cubeflip::BitMatrix::Identity(faceCells_), nullptr);
    factored_ = cubeflip::Gf2System(cubeflip::FactorPortably(system_));
  }

  int KernelDimension() const { return factored_.Kernel().Rows(); }

  // The lamps the board leaves lit on the last layer must lie in R's image: the first presses
  // solved for them must leave exactly them lit.
  bool CanClear(const cubeflip::PuzzleGrid& grid) const {
    if (faceCells_ == 0) return true;
    std::vector<bool> board;
    for (int t = 0; t < layers_; ++t) {
      for (int s = 0; s < faceCells_; ++s) board.push_back(grid.IsLit(CellAt(t, s)));
    }
    const cubeflip::BitMatrix leftLit = Chase(cubeflip::BitMatrix(faceCells_, 1), &board);
    std::vector<std::uint64_t> lit(static_cast<std::size_t>((faceCells_ + 63) / 64));
    for (int s = 0; s < faceCells_; ++s) {
      if (leftLit.Get(s, 0)) lit[static_cast<std::size_t>(s / 64)] |= std::uint64_t{1} << (s % 64);
    }
    const std::vector<std::uint64_t> presses = factored_.SolveInImage(lit.data());
    for (int s = 0; s < faceCells_; ++s) {
      if (cubeflip::OddOverlap(system_.Row(s), presses.data(), system_.Words()) !=
          leftLit.Get(s, 0))
        return false;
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
  // R: row s, column u is whether a lone press on face cell u of the first layer leaves lamp s of
  // the last layer lit.
  cubeflip::BitMatrix system_;
  cubeflip::Gf2System factored_{cubeflip::Gf2Factors{}};
};

}  // namespace testsupport
