// A square linear system over GF(2), factored once so that many right-hand sides solve cheaply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/bitmatrix.h"

namespace cubeflip {

// Every member is read-only after construction, so one system may serve several threads at once.
class Gf2System {
 public:
  // Factors the square matrix `a` as A = P L U Q (M4RI's PLUQ decomposition).
  explicit Gf2System(const BitMatrix& a);

  int Size() const { return size_; }
  int Rank() const { return rank_; }
  // A basis of the solutions of A x = 0, one a row, reduced: row j is 1 at its free column
  // FreeColumn(j), where every other row is 0. The free columns rise with the rows.
  const BitMatrix& Kernel() const { return kernel_; }
  int FreeColumn(int j) const { return freeColumns_[static_cast<std::size_t>(j)]; }
  // Some x with A x = b, for `b` (Size() bits) in A's column space; for any other b, an x that
  // solves nothing. Costs about Rank()^2 / 64 word operations.
  std::vector<std::uint64_t> SolveInImage(const std::uint64_t* b) const;
  std::size_t Bytes() const;

 private:
  int size_ = 0;
  int rank_ = 0;
  // Rank() x Rank(): L strictly below the diagonal (its unit diagonal implied), U on and above.
  BitMatrix factors_;
  // P and Q as swaps: P^-1 swaps entry i with rowSwaps_[i] for i rising; Q^-1 swaps entry i with
  // columnSwaps_[i] for i falling.
  std::vector<int> rowSwaps_;
  std::vector<int> columnSwaps_;
  BitMatrix kernel_;
  std::vector<int> freeColumns_;
};

}  // namespace cubeflip
