// Exhaustive Gray-code walk over small kernels, bounded greedy descent over the others.
#include "puzzle/cosetsearch.h"

#include <bit>

// Both searches count the bits of every word at every step. The x86-64 baseline has no POPCNT
// instruction, and counting without it is about four times slower; a clone of each search built
// for POPCNT is chosen when the program loads, where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__)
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
                                           const BitMatrix& basis) {
  const int words = basis.Words();
  std::vector<std::uint64_t> member = bits;
  std::int64_t fewest = OnesIn(bits.data(), words);
  std::uint32_t fewestCode = 0;
  const std::uint32_t members = std::uint32_t{1} << basis.Rows();
  for (std::uint32_t step = 1; step < members; ++step) {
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
                                           const BitMatrix& basis) {
  const int words = basis.Words();
  std::int64_t ones = OnesIn(bits.data(), words);
  std::int64_t spent = 0;
  bool lowered = true;
  while (lowered && spent < kDescentWordSteps) {
    lowered = false;
    for (int r = 0; r < basis.Rows(); ++r, spent += words) {
      const std::int64_t after = OnesOfSum(bits.data(), basis.Row(r), words);
      if (after < ones) {
        XorInto(bits.data(), basis.Row(r), words);
        ones = after;
        lowered = true;
      }
    }
    // A pair can lower the count where neither row alone does.
    for (int r = 0; !lowered && r < basis.Rows() && spent < kDescentWordSteps; ++r) {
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

CUBEFLIP_POPCNT_CLONE bool NoMemberIsLighter(const std::vector<std::uint64_t>& bits,
                                             const BitMatrix& basis) {
  const int words = basis.Words();
  std::vector<std::uint64_t> member = bits;
  const std::int64_t ones = OnesIn(bits.data(), words);
  const std::uint32_t members = std::uint32_t{1} << basis.Rows();
  for (std::uint32_t step = 1; step < members; ++step) {
    const std::uint64_t* row = basis.Row(std::countr_zero(step));
    std::int64_t memberOnes = 0;
    for (int w = 0; w < words; ++w) {
      member[static_cast<std::size_t>(w)] ^= row[w];
      memberOnes += std::popcount(member[static_cast<std::size_t>(w)]);
    }
    if (memberOnes < ones) return false;
  }
  return true;
}

}  // namespace

bool WalksEveryMember(int basisRows, int words) {
  return basisRows <= kMostRowsWalked && (std::int64_t{1} << basisRows) * words <= kWalkWordSteps;
}

bool MakeLightestInCoset(std::vector<std::uint64_t>& bits, const BitMatrix& basis) {
  if (WalksEveryMember(basis.Rows(), basis.Words())) {
    WalkEveryMember(bits, basis);
    return true;
  }
  DescendGreedily(bits, basis);
  return false;
}

std::optional<bool> IsLightestInCoset(const std::vector<std::uint64_t>& bits,
                                      const BitMatrix& basis) {
  if (!WalksEveryMember(basis.Rows(), basis.Words())) return std::nullopt;
  return NoMemberIsLighter(bits, basis);
}

}  // namespace cubeflip
