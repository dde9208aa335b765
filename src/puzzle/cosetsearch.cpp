// Exhaustive Gray-code walk over small kernels, bounded greedy descent over the others.
#include "puzzle/cosetsearch.h"

#include <algorithm>
#include <bit>

// Both searches count the bits of every word at every step. The x86-64 baseline has no POPCNT
// instruction, and counting without it is about four times slower; a clone of each search built
// for POPCNT is chosen when the program loads, where the processor has it. ThreadSanitizer's
// runtime is not up yet when the loader picks a clone, so its builds keep the baseline.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define CUBEFLIP_POPCNT_CLONE [[gnu::target_clones("popcnt", "default")]]
#else
#define CUBEFLIP_POPCNT_CLONE
#endif

namespace cubeflip {
namespace {

constexpr int kMostRowsWalked = 24;
// Word steps (XOR, count) of the walk: about 1.2 ns each here with POPCNT, so 2^28 take about
// 0.35 s (9 x 9 x 9, d = 24, takes 2^24 steps of 12 words).
constexpr std::int64_t kWalkWordSteps = std::int64_t{1} << 28;
// Word steps of the greedy descent.
constexpr std::int64_t kDescentWordSteps = std::int64_t{1} << 27;
// Word steps between two looks at the cancel token: well under a millisecond.
constexpr std::int64_t kWordStepsPerCancelCheck = std::int64_t{1} << 16;

// The ones of a ^ b, or of a ^ b ^ c.
inline std::int64_t OnesOfSum(const std::uint64_t* a, const std::uint64_t* b, int words) {
  std::int64_t ones = 0;
  for (int w = 0; w < words; ++w) ones += std::popcount(a[w] ^ b[w]);
  return ones;
}
inline std::int64_t OnesOfSum(const std::uint64_t* a, const std::uint64_t* b,
                              const std::uint64_t* c, int words) {
  std::int64_t ones = 0;
  for (int w = 0; w < words; ++w) ones += std::popcount(a[w] ^ b[w] ^ c[w]);
  return ones;
}

CUBEFLIP_POPCNT_CLONE void WalkEveryMember(std::vector<std::uint64_t>& bits,
                                           const BitMatrix& basis, const CancelToken& cancel) {
  const int words = basis.Words();
  std::vector<std::uint64_t> member = bits;
  std::int64_t fewest = OnesIn(bits.data(), words);
  std::uint32_t fewestCode = 0;
  const std::uint32_t members = std::uint32_t{1} << basis.Rows();
  const auto stepsPerCheck =
      static_cast<std::uint32_t>(std::max<std::int64_t>(1, kWordStepsPerCancelCheck / words));
  for (std::uint32_t step = 1; step < members; ++step) {
    if (step % stepsPerCheck == 0) cancel.ThrowIfCancelled();
    // Gray code: step n flips the basis row of n's lowest set bit.
    const std::uint64_t* row = basis.Row(std::countr_zero(step));
    std::int64_t ones = 0;
    for (int w = 0; w < words; ++w) {
      member[static_cast<std::size_t>(w)] ^= row[w];
      ones += std::popcount(member[static_cast<std::size_t>(w)]);
    }
    if (ones < fewest) {
      fewest = ones;
      fewestCode = step ^ (step >> 1);
    }
  }
  for (int r = 0; r < basis.Rows(); ++r) {
    if ((fewestCode >> r) & 1u) XorInto(bits.data(), basis.Row(r), words);
  }
}

CUBEFLIP_POPCNT_CLONE void DescendGreedily(std::vector<std::uint64_t>& bits,
                                           const BitMatrix& basis, const CancelToken& cancel) {
  const int words = basis.Words();
  std::int64_t ones = OnesIn(bits.data(), words);
  std::int64_t spent = 0;
  bool lowered = true;
  while (lowered && spent < kDescentWordSteps) {
    lowered = false;
    for (int r = 0; r < basis.Rows(); ++r, spent += words) {
      cancel.ThrowIfCancelled();
      const std::int64_t after = OnesOfSum(bits.data(), basis.Row(r), words);
      if (after < ones) {
        XorInto(bits.data(), basis.Row(r), words);
        ones = after;
        lowered = true;
      }
    }
    // A pair can lower the count where neither row alone does.
    for (int r = 0; !lowered && r < basis.Rows() && spent < kDescentWordSteps; ++r) {
      cancel.ThrowIfCancelled();
      for (int s = r + 1; s < basis.Rows(); ++s, spent += words) {
        const std::int64_t after = OnesOfSum(bits.data(), basis.Row(r), basis.Row(s), words);
        if (after < ones) {
          XorInto(bits.data(), basis.Row(r), words);
          XorInto(bits.data(), basis.Row(s), words);
          ones = after;
          lowered = true;
        }
      }
    }
  }
}

}  // namespace

bool MakeLightestInCoset(std::vector<std::uint64_t>& bits, const BitMatrix& basis,
                         const CancelToken& cancel) {
  if (basis.Rows() <= kMostRowsWalked &&
      (std::int64_t{1} << basis.Rows()) * basis.Words() <= kWalkWordSteps) {
    WalkEveryMember(bits, basis, cancel);
    return true;
  }
  DescendGreedily(bits, basis, cancel);
  return false;
}

}  // namespace cubeflip
