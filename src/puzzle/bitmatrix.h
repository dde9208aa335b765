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

 private:
  int rows_ = 0;
  int columns_ = 0;
  int words_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace cubeflip
