// Solving with a factored GF(2) system, whichever backend factored it.
#include "puzzle/gf2system.h"

#include <algorithm>
#include <bit>

namespace cubeflip {
namespace {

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

std::vector<std::uint64_t> Gf2System::SolveInImage(const std::uint64_t* b) const {
  std::vector<std::uint64_t> x(b, b + (f_.size + 63) / 64);
  if (f_.rank == 0) {
    std::fill(x.begin(), x.end(), 0);
    return x;
  }
  // L U (Q x) = P^-1 b; then the unknowns of Q x past the rank are left 0.
  for (int i = 0; i < f_.size; ++i) SwapBits(x, i, f_.rowSwaps[static_cast<std::size_t>(i)]);
  for (int i = 1; i < f_.rank; ++i) {
    if (OddOverlapIn(f_.factors.Row(i), x, 0, i)) x[i / 64] ^= std::uint64_t{1} << (i % 64);
  }
  for (int i = f_.rank - 1; i >= 0; --i) {
    if (OddOverlapIn(f_.factors.Row(i), x, i + 1, f_.rank))
      x[i / 64] ^= std::uint64_t{1} << (i % 64);
  }
  for (int i = f_.rank; i < f_.size; ++i) x[i / 64] &= ~(std::uint64_t{1} << (i % 64));
  for (int i = f_.size - 1; i >= 0; --i)
    SwapBits(x, i, f_.columnSwaps[static_cast<std::size_t>(i)]);
  return x;
}

std::size_t Gf2System::Bytes() const {
  return f_.factors.Bytes() + f_.kernel.Bytes() +
         (f_.rowSwaps.size() + f_.columnSwaps.size() + f_.freeColumns.size()) * sizeof(int);
}

}  // namespace cubeflip
