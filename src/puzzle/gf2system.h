// A square linear system over GF(2), factored once so that many right-hand sides solve cheaply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "puzzle/bitmatrix.h"
#include "puzzle/gf2factors.h"

namespace cubeflip {

// Every member is read-only after construction, so one system may serve several threads at once.
class Gf2System {
 public:
  // Factors the square matrix `a` with the elimination the build chose: M4RI's PLUQ decomposition
  // (gf2system_m4ri.cpp), or the portable one (gf2system_portable.cpp) where M4RI is missing.
  explicit Gf2System(const BitMatrix& a);
  explicit Gf2System(Gf2Factors factors) : f_(std::move(factors)) {}

  int Size() const { return f_.size; }
  int Rank() const { return f_.rank; }
  // A basis of the solutions of A x = 0, one a row, reduced: row j is 1 at its free column
  // FreeColumn(j), where every other row is 0. The free columns rise with the rows.
  const BitMatrix& Kernel() const { return f_.kernel; }
  int FreeColumn(int j) const { return f_.freeColumns[static_cast<std::size_t>(j)]; }
  // Some x with A x = b, for `b` (Size() bits) in A's column space; for any other b, an x that
  // solves nothing. Costs about Rank()^2 / 64 word operations.
  std::vector<std::uint64_t> SolveInImage(const std::uint64_t* b) const;
  std::size_t Bytes() const;

 private:
  Gf2Factors f_;
};

}  // namespace cubeflip
