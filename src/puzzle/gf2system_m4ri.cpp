// The one file that knows M4RI: factoring and the kernel by M4RI, for the desktop build.
#include <m4ri/m4ri.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <numeric>

#include "puzzle/gf2system.h"

namespace cubeflip {
namespace {

// M4RI keeps a process-wide cache of memory blocks and, as Debian builds it (without OpenMP),
// does not guard it: every call into the library holds this lock.
std::mutex& M4riLock() {
  static std::mutex lock;
  return lock;
}

mzd_t* ToM4ri(const BitMatrix& matrix) {
  mzd_t* copy = mzd_init(matrix.Rows(), matrix.Columns());
  for (int r = 0; r < matrix.Rows(); ++r) {
    std::memcpy(mzd_row(copy, r), matrix.Row(r), sizeof(std::uint64_t) * matrix.Words());
  }
  return copy;
}

// The first `rows` x `columns` corner of `matrix`.
BitMatrix FromM4ri(const mzd_t* matrix, int rows, int columns) {
  BitMatrix copy(rows, columns);
  const std::uint64_t lastWordMask =
      columns % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (columns % 64)) - 1;
  for (int r = 0; r < rows; ++r) {
    std::memcpy(copy.Row(r), mzd_row(matrix, r), sizeof(std::uint64_t) * copy.Words());
    if (copy.Words() > 0) copy.Row(r)[copy.Words() - 1] &= lastWordMask;
  }
  return copy;
}

Gf2Factors FactorWithM4ri(const BitMatrix& a) {
  Gf2Factors f;
  f.size = a.Rows();
  if (f.size == 0) return f;
  const std::lock_guard<std::mutex> hold(M4riLock());
  mzd_t* lu = ToM4ri(a);
  mzp_t* p = mzp_init(f.size);
  mzp_t* q = mzp_init(f.size);
  f.rank = mzd_pluq(lu, p, q, 0);
  f.rowSwaps.assign(p->values, p->values + f.size);
  f.columnSwaps.assign(q->values, q->values + f.size);
  f.factors = FromM4ri(lu, f.rank, f.rank);

  // With y = Q x and U = [U1 U2], A x = 0 iff U1 y1 = U2 y2: each free unknown of y2 set alone
  // gives y1 = U1^-1 U2 e_j.
  const int nullity = f.size - f.rank;
  if (nullity > 0) {
    mzd_t* kernel = mzd_init(f.size, nullity);
    if (f.rank > 0) {
      mzd_t* upper = mzd_submatrix(nullptr, lu, 0, 0, f.rank, f.rank);
      mzd_t* right = mzd_submatrix(nullptr, lu, 0, f.rank, f.rank, f.size);
      mzd_trsm_upper_left(upper, right, 0);
      mzd_t* top = mzd_init_window(kernel, 0, 0, f.rank, nullity);
      mzd_copy(top, right);
      mzd_free_window(top);
      mzd_free(right);
      mzd_free(upper);
    }
    for (int j = 0; j < nullity; ++j) mzd_write_bit(kernel, f.rank + j, j, 1);
    mzd_apply_p_left_trans(kernel, q);
    mzd_t* rows = mzd_transpose(nullptr, kernel);
    const BitMatrix unordered = FromM4ri(rows, nullity, f.size);
    mzd_free(rows);
    mzd_free(kernel);

    // Solution j is 1 at the column where Q^-1 moves unknown rank + j, and 0 at every other
    // solution's such column: the free columns. The rows go in rising order of them.
    std::vector<int> unknownAt(static_cast<std::size_t>(f.size));
    std::iota(unknownAt.begin(), unknownAt.end(), 0);
    for (int i = f.size - 1; i >= 0; --i) std::swap(unknownAt[i], unknownAt[f.columnSwaps[i]]);
    std::vector<int> solutionOfRow;
    for (int column = 0; column < f.size; ++column) {
      if (unknownAt[column] >= f.rank) {
        f.freeColumns.push_back(column);
        solutionOfRow.push_back(unknownAt[column] - f.rank);
      }
    }
    f.kernel = BitMatrix(nullity, f.size);
    for (int row = 0; row < nullity; ++row) {
      std::copy_n(unordered.Row(solutionOfRow[row]), f.kernel.Words(), f.kernel.Row(row));
    }
  }
  mzp_free(q);
  mzp_free(p);
  mzd_free(lu);
  return f;
}

}  // namespace

Gf2System::Gf2System(const BitMatrix& a) : Gf2System(FactorWithM4ri(a)) {}

}  // namespace cubeflip
