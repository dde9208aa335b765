// The one file that knows M4RI: factoring and the kernel are M4RI's; solving uses our packed rows.
#include "puzzle/gf2system.h"

#include <m4ri/m4ri.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <numeric>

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

void SwapBits(std::vector<std::uint64_t>& bits, int a, int b) {
  const bool atA = (bits[a / 64] >> (a % 64)) & 1u;
  const bool atB = (bits[b / 64] >> (b % 64)) & 1u;
  if (atA == atB) return;
  bits[a / 64] ^= std::uint64_t{1} << (a % 64);
  bits[b / 64] ^= std::uint64_t{1} << (b % 64);
}

// Bits of `words` from column `from` (inclusive) to `to` (exclusive), as a mask for word w.
std::uint64_t ColumnsMask(int w, int from, int to) {
  const int first = std::max(from - 64 * w, 0);
  const int end = std::min(to - 64 * w, 64);
  if (end <= first) return 0;
  const std::uint64_t upTo = end == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
  return upTo & ~((std::uint64_t{1} << first) - 1);
}

// The parity of row & x over columns [from, to).
bool OddOverlapIn(const std::uint64_t* row, const std::vector<std::uint64_t>& x, int from, int to) {
  if (to <= from) return false;
  std::uint64_t parity = 0;
  const int firstWord = from / 64;
  const int lastWord = (to - 1) / 64;
  for (int w = firstWord; w <= lastWord; ++w) {
    std::uint64_t overlap = row[w] & x[static_cast<std::size_t>(w)];
    if (w == firstWord || w == lastWord) overlap &= ColumnsMask(w, from, to);
    parity ^= overlap;
  }
  return std::popcount(parity) % 2 != 0;
}

}  // namespace

Gf2System::Gf2System(const BitMatrix& a) : size_(a.Rows()) {
  if (size_ == 0) return;
  const std::lock_guard<std::mutex> hold(M4riLock());
  mzd_t* lu = ToM4ri(a);
  mzp_t* p = mzp_init(size_);
  mzp_t* q = mzp_init(size_);
  rank_ = mzd_pluq(lu, p, q, 0);
  rowSwaps_.assign(p->values, p->values + size_);
  columnSwaps_.assign(q->values, q->values + size_);
  factors_ = FromM4ri(lu, rank_, rank_);

  // With y = Q x and U = [U1 U2], A x = 0 iff U1 y1 = U2 y2: each free unknown of y2 set alone
  // gives y1 = U1^-1 U2 e_j.
  const int nullity = size_ - rank_;
  if (nullity > 0) {
    mzd_t* kernel = mzd_init(size_, nullity);
    if (rank_ > 0) {
      mzd_t* upper = mzd_submatrix(nullptr, lu, 0, 0, rank_, rank_);
      mzd_t* right = mzd_submatrix(nullptr, lu, 0, rank_, rank_, size_);
      mzd_trsm_upper_left(upper, right, 0);
      mzd_t* top = mzd_init_window(kernel, 0, 0, rank_, nullity);
      mzd_copy(top, right);
      mzd_free_window(top);
      mzd_free(right);
      mzd_free(upper);
    }
    for (int j = 0; j < nullity; ++j) mzd_write_bit(kernel, rank_ + j, j, 1);
    mzd_apply_p_left_trans(kernel, q);
    mzd_t* rows = mzd_transpose(nullptr, kernel);
    const BitMatrix unordered = FromM4ri(rows, nullity, size_);
    mzd_free(rows);
    mzd_free(kernel);

    // Solution j is 1 at the column where Q^-1 moves unknown rank + j, and 0 at every other
    // solution's such column: the free columns. The rows go in rising order of them.
    std::vector<int> unknownAt(static_cast<std::size_t>(size_));
    std::iota(unknownAt.begin(), unknownAt.end(), 0);
    for (int i = size_ - 1; i >= 0; --i) std::swap(unknownAt[i], unknownAt[columnSwaps_[i]]);
    std::vector<int> solutionOfRow;
    for (int column = 0; column < size_; ++column) {
      if (unknownAt[column] >= rank_) {
        freeColumns_.push_back(column);
        solutionOfRow.push_back(unknownAt[column] - rank_);
      }
    }
    kernel_ = BitMatrix(nullity, size_);
    for (int row = 0; row < nullity; ++row) {
      std::copy_n(unordered.Row(solutionOfRow[row]), kernel_.Words(), kernel_.Row(row));
    }
  }
  mzp_free(q);
  mzp_free(p);
  mzd_free(lu);
}

std::vector<std::uint64_t> Gf2System::SolveInImage(const std::uint64_t* b) const {
  std::vector<std::uint64_t> x(b, b + (size_ + 63) / 64);
  if (rank_ == 0) {
    std::fill(x.begin(), x.end(), 0);
    return x;
  }
  // L U (Q x) = P^-1 b; then the unknowns of Q x past the rank are left 0.
  for (int i = 0; i < size_; ++i) SwapBits(x, i, rowSwaps_[static_cast<std::size_t>(i)]);
  for (int i = 1; i < rank_; ++i) {
    if (OddOverlapIn(factors_.Row(i), x, 0, i)) x[i / 64] ^= std::uint64_t{1} << (i % 64);
  }
  for (int i = rank_ - 1; i >= 0; --i) {
    if (OddOverlapIn(factors_.Row(i), x, i + 1, rank_)) x[i / 64] ^= std::uint64_t{1} << (i % 64);
  }
  for (int i = rank_; i < size_; ++i) x[i / 64] &= ~(std::uint64_t{1} << (i % 64));
  for (int i = size_ - 1; i >= 0; --i) SwapBits(x, i, columnSwaps_[static_cast<std::size_t>(i)]);
  return x;
}

std::size_t Gf2System::Bytes() const {
  return factors_.Bytes() + kernel_.Bytes() +
         (rowSwaps_.size() + columnSwaps_.size() + freeColumns_.size()) * sizeof(int);
}

}  // namespace cubeflip
