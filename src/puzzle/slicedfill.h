// A vector of one value repeated, filled a slice at a time: a box of hundreds of millions of cells
// is made without holding the interface thread for long, and its pages are touched only as each
// slice fills them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace cubeflip {

template <typename T>
class SlicedFill {
 public:
  // Reserves room for `count` values at once, so that running out of memory shows before the
  // first slice; none is written yet.
  SlicedFill(std::int64_t count, T value) : count_(count), value_(value) {
    values_.reserve(static_cast<std::size_t>(count));
  }

  // Writes up to `most` more values; true once all are written.
  bool Fill(std::int64_t most) {
    const std::int64_t now = std::min(most, count_ - Filled());
    values_.insert(values_.end(), static_cast<std::size_t>(now), value_);
    return Full();
  }
  std::int64_t Count() const { return count_; }
  std::int64_t Filled() const { return static_cast<std::int64_t>(values_.size()); }
  bool Full() const { return Filled() == count_; }
  const T& Value() const { return value_; }

  // The values, once all are written.
  std::vector<T> Take() && {
    if (!Full()) throw std::logic_error("a fill taken before it was full");
    return std::move(values_);
  }

 private:
  std::int64_t count_;
  T value_;
  std::vector<T> values_;
};

}  // namespace cubeflip
