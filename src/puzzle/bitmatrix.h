// Rows of bits packed into 64-bit words, and the word-wise operations the solver is built from.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cubeflip {

inline void XorInto(std::uint64_t* target, const std::uint64_t* source, int words) {
  for (int w = 0; w < words; ++w) target[w] ^= source[w];
}

inline std::int64_t OnesIn(const std::uint64_t* bits, int words) {
  std::int64_t ones = 0;
  for (int w = 0; w < words; ++w) ones += std::popcount(bits[w]);
  return ones;
}

inline bool OddOverlap(const std::uint64_t* a, const std::uint64_t* b, int words) {
  std::uint64_t parity = 0;
  for (int w = 0; w < words; ++w) parity ^= a[w] & b[w];
  return std::popcount(parity) % 2 != 0;
}

// Transposes a 64 x 64 block in place: bit c of word r goes to bit r of word c. Swaps ever
// smaller off-diagonal blocks: 32 x 32, then 16 x 16 within each, and so on.
inline void Transpose64(std::uint64_t* block) {
  std::uint64_t lowHalves = 0x00000000FFFFFFFFull;
  for (int half = 32; half != 0; half >>= 1, lowHalves ^= lowHalves << half) {
    for (int r = 0; r < 64; r = (r + half + 1) & ~half) {
      const std::uint64_t swapped = ((block[r] >> half) ^ block[r + half]) & lowHalves;
      block[r] ^= swapped << half;
      block[r + half] ^= swapped;
    }
  }
}

// Row r, column c is bit c % 64 of word c / 64 of the row; bits past the last column stay 0.
class BitMatrix {
 public:
  BitMatrix() = default;
  BitMatrix(int rows, int columns)
      : rows_(rows),
        columns_(columns),
        words_((columns + 63) / 64),
        bits_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(words_)) {}

  static BitMatrix Identity(int size) {
    BitMatrix identity(size, size);
    for (int r = 0; r < size; ++r) identity.Flip(r, r);
    return identity;
  }

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int Words() const { return words_; }
  std::size_t Bytes() const { return bits_.size() * sizeof(std::uint64_t); }

  std::uint64_t* Row(int r) { return bits_.data() + static_cast<std::size_t>(r) * words_; }
  const std::uint64_t* Row(int r) const {
    return bits_.data() + static_cast<std::size_t>(r) * words_;
  }
  bool Get(int r, int c) const { return (Row(r)[c / 64] >> (c % 64)) & 1u; }
  void Flip(int r, int c) { Row(r)[c / 64] ^= std::uint64_t{1} << (c % 64); }
  void SwapRows(int a, int b) {
    if (a != b) std::swap_ranges(Row(a), Row(a) + words_, Row(b));
  }

  // Column c of this matrix as row c, 64 x 64 bits at a time.
  BitMatrix Transposed() const {
    BitMatrix transposed(columns_, rows_);
    std::uint64_t block[64];
    for (int firstRow = 0; firstRow < rows_; firstRow += 64) {
      const int rows = std::min(64, rows_ - firstRow);
      for (int w = 0; w < words_; ++w) {
        for (int r = 0; r < 64; ++r) block[r] = r < rows ? Row(firstRow + r)[w] : 0;
        Transpose64(block);
        const int columns = std::min(64, columns_ - 64 * w);
        for (int c = 0; c < columns; ++c) transposed.Row(64 * w + c)[firstRow / 64] = block[c];
      }
    }
    return transposed;
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
  int words_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace cubeflip
