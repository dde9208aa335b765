// Which boards of a box can be cleared, and the presses that clear them: linear algebra over GF(2).
//
// Light chasing: number the layers t = 0 .. L-1 across the box's longest axis. Once the presses on
// layers 0 .. t are chosen, the only presses still able to put out a lamp on layer t are those on
// layer t+1, one under each lamp, so the lamps left lit on layer t force the presses on layer t+1.
// Every press in the box therefore follows from the presses p on the first layer, a face across
// the longest axis (the fewest unknowns), and the lamps left lit on the last layer are R p + c,
// with R depending on the sizes only and c on the board. The solver eliminates R once per size;
// a board then costs two chases and a product.
//
// R is symmetric, so a board can be cleared iff c is orthogonal to every null vector n of R.
// That parity is the board's parity against a kernel vector of the box: n chased from the last
// layer back towards the first. A lone lamp on the last layer at face cell f leaves c = e_f, and
// in reduced form only null vector n is 1 at its own free column f: that cell is the pivot of n.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/gridsize.h"

namespace cubeflip {

class PuzzleGrid;

class LightsOutSolver {
 public:
  // Whether building a solver for `size` takes well under about a second on a two-core machine,
  // judged from the sizes alone before any work starts.
  static bool IsQuickToBuild(GridSize size);

  // Runs the elimination for boxes of `size`: the expensive step, done once per size.
  explicit LightsOutSolver(GridSize size);

  GridSize Size() const { return size_; }

  // The patterns of presses that change nothing. Basis vector n contains its pivot cell, which no
  // other basis vector contains; a board can be cleared iff it lights an even number of the cells
  // of every basis vector.
  int KernelDimension() const { return static_cast<int>(freeColumns_.size()); }
  std::vector<CellIndex> KernelVector(int n) const;
  CellIndex KernelPivot(int n) const { return CellAt(layers_ - 1, freeColumns_[n]); }

  // The cells to switch to make `grid`'s board solvable, in visiting order: the pivot of each basis
  // vector that the board meets an odd number of times, since switching pivot n changes no other
  // parity. None when the board is solvable already.
  std::vector<CellIndex> CellsToMakeSolvable(const PuzzleGrid& grid) const;
  bool IsSolvable(const PuzzleGrid& grid) const { return CellsToMakeSolvable(grid).empty(); }

  // Cells whose presses, in any order, clear `grid`'s board; none when it cannot be cleared.
  std::optional<std::vector<CellIndex>> Solve(const PuzzleGrid& grid) const;

 private:
  // Rows of bits packed into 64-bit words; row r, column c is bit c % 64 of word c / 64.
  class BitRows {
   public:
    BitRows(int rows, int columns)
        : columns_(columns),
          words_((columns + 63) / 64),
          bits_(static_cast<std::size_t>(rows) * words_) {}
    static BitRows Identity(int size);
    int Columns() const { return columns_; }
    int Words() const { return words_; }
    std::uint64_t* Row(int r) { return bits_.data() + static_cast<std::size_t>(r) * words_; }
    const std::uint64_t* Row(int r) const {
      return bits_.data() + static_cast<std::size_t>(r) * words_;
    }
    bool Get(int r, int c) const { return (Row(r)[c / 64] >> (c % 64)) & 1u; }
    void Flip(int r, int c) { Row(r)[c / 64] ^= std::uint64_t{1} << (c % 64); }
    void SwapRows(int a, int b);

   private:
    int columns_;
    int words_;
    std::vector<std::uint64_t> bits_;
  };
  // One bit a cell, numbered t * faceCells_ + s for face cell s of layer t.
  using BoxBits = std::vector<std::uint64_t>;

  CellIndex CellAt(int layer, int faceCell) const;
  BoxBits ReadBoard(const PuzzleGrid& grid) const;
  // Chases the presses `first` on layer 0 (one column per pattern) through the box, handing each
  // layer's presses to `onLayer(t, presses)`; lamps of `board`, if given, count in column 0.
  // Returns the lamps each pattern leaves lit on the last layer.
  template <typename OnLayer>
  BitRows Chase(BitRows first, const BoxBits* board, OnLayer onLayer) const;
  // c: the lamps `board` leaves lit on the last layer when nothing is pressed on the first, as
  // one row.
  BitRows LeftLit(const BoxBits& board) const;
  // The null vectors with odd parity against `leftLit`, as indices into the kernel basis.
  std::vector<int> OddNullVectors(const BitRows& leftLit) const;

  GridSize size_;
  int chaseAxis_ = 0;  // 0, 1, 2 for x, y, z
  int layers_ = 0;
  int faceColumns_ = 0;  // face cell s sits in face row s / faceColumns_, column s % faceColumns_
  int faceCells_ = 0;
  // Gauss-Jordan on R: transform_ * R is in reduced row echelon form.
  BitRows transform_{0, 0};
  std::vector<int> pivotColumns_;  // of rows 0 .. rank-1
  std::vector<int> freeColumns_;   // the free column of each null vector
  BitRows nullVectors_{0, 0};      // one a row, in reduced form
};

}  // namespace cubeflip
