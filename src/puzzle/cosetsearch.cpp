// Exhaustive Gray-code walk over small kernels, bounded greedy descent over the others; whether a
// lighter member exists at all, by the walk or by pairing the halves of the kernel.
#include "puzzle/cosetsearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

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

CUBEFLIP_POPCNT_CLONE void WalkEveryMember(std::vector<std::uint64_t>& bits, const BitMatrix& basis,
                                           const CancelToken& cancel) {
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

CUBEFLIP_POPCNT_CLONE void DescendGreedily(std::vector<std::uint64_t>& bits, const BitMatrix& basis,
                                           const CancelToken& cancel) {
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

// Members walked side by side: lane l starts from `bits` plus the combination l of the top rows,
// and every lane takes the same Gray-code steps over the other rows. Eight lanes of one word each
// fill a 512-bit register, and a processor with a vector popcount counts them in one instruction.
constexpr int kLaneRows = 3;
constexpr int kLanes = 1 << kLaneRows;
struct alignas(64) LaneWords {
  std::array<std::uint64_t, kLanes> lane;
};

[[gnu::always_inline]] inline bool NoLaneFindsALighterMember(const std::vector<std::uint64_t>& bits,
                                                             const BitMatrix& basis) {
  const int words = basis.Words();
  const auto ones = static_cast<std::uint64_t>(OnesIn(bits.data(), words));
  // A basis of fewer rows than lanes fills the spare lanes with members already walked.
  const int laneRows = std::min(basis.Rows(), kLaneRows);
  const int walkedRows = basis.Rows() - laneRows;
  std::vector<LaneWords> lanes(static_cast<std::size_t>(words));
  std::array<std::uint64_t, kLanes> laneOnes{};
  for (int w = 0; w < words; ++w) {
    for (int lane = 0; lane < kLanes; ++lane) {
      std::uint64_t word = bits[static_cast<std::size_t>(w)];
      for (int r = 0; r < laneRows; ++r) {
        if ((lane >> r) & 1) word ^= basis.Row(walkedRows + r)[w];
      }
      lanes[static_cast<std::size_t>(w)].lane[static_cast<std::size_t>(lane)] = word;
      laneOnes[static_cast<std::size_t>(lane)] += static_cast<std::uint64_t>(std::popcount(word));
    }
  }
  const auto lighterLane = [&] {
    std::uint64_t fewest = ones;
    for (const std::uint64_t laneCount : laneOnes) fewest = std::min(fewest, laneCount);
    return fewest < ones;
  };
  if (lighterLane()) return false;
  const std::uint32_t steps = std::uint32_t{1} << walkedRows;
  for (std::uint32_t step = 1; step < steps; ++step) {
    const std::uint64_t* row = basis.Row(std::countr_zero(step));
    laneOnes = {};
    for (int w = 0; w < words; ++w) {
      const std::uint64_t rowWord = row[w];
      std::array<std::uint64_t, kLanes>& word = lanes[static_cast<std::size_t>(w)].lane;
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        word[lane] ^= rowWord;
        laneOnes[lane] += static_cast<std::uint64_t>(std::popcount(word[lane]));
      }
    }
    if (lighterLane()) return false;
  }
  return true;
}

// Where the processor counts eight words at once, the lanes are walked by a build for it; clones
// cannot name that feature here, so the choice is made once, by hand.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
[[gnu::target("avx512f,avx512vpopcntdq")]] bool NoMemberIsLighterWide(
    const std::vector<std::uint64_t>& bits, const BitMatrix& basis) {
  return NoLaneFindsALighterMember(bits, basis);
}
CUBEFLIP_POPCNT_CLONE bool NoMemberIsLighterNarrow(const std::vector<std::uint64_t>& bits,
                                                   const BitMatrix& basis) {
  return NoLaneFindsALighterMember(bits, basis);
}
bool CountsEightWordsAtOnce() {
  static const bool wide = __builtin_cpu_supports("avx512vpopcntdq");
  return wide;
}
bool NoMemberIsLighter(const std::vector<std::uint64_t>& bits, const BitMatrix& basis) {
  return CountsEightWordsAtOnce() ? NoMemberIsLighterWide(bits, basis)
                                  : NoMemberIsLighterNarrow(bits, basis);
}
#else
bool CountsEightWordsAtOnce() {
  return false;
}
bool NoMemberIsLighter(const std::vector<std::uint64_t>& bits, const BitMatrix& basis) {
  return NoLaneFindsALighterMember(bits, basis);
}
#endif

// Every combination of `count` rows of `basis` from row `first` on, XORed onto `start` (zero
// when null): combination c, at words c * basis.Words(), holds row first + r when bit r of c is
// set.
std::vector<std::uint64_t> Combinations(const BitMatrix& basis, int first, int count,
                                        const std::uint64_t* start) {
  const int words = basis.Words();
  std::vector<std::uint64_t> combinations((std::size_t{1} << count) *
                                          static_cast<std::size_t>(words));
  if (start != nullptr) std::copy_n(start, words, combinations.begin());
  for (std::size_t c = 1; c < (std::size_t{1} << count); ++c) {
    const std::uint64_t* without = &combinations[(c & (c - 1)) * static_cast<std::size_t>(words)];
    const std::uint64_t* row = basis.Row(first + std::countr_zero(c));
    std::uint64_t* combination = &combinations[c * static_cast<std::size_t>(words)];
    for (int w = 0; w < words; ++w) combination[w] = without[w] ^ row[w];
  }
  return combinations;
}

// The `length` (1 to 64) bits of `row` from bit `from` on.
std::uint64_t BitsAt(const std::uint64_t* row, int from, int length) {
  const int word = from / 64;
  const int shift = from % 64;
  std::uint64_t bits = row[word] >> shift;
  if (shift != 0 && shift + length > 64) bits |= row[word + 1] << (64 - shift);
  return length == 64 ? bits : bits & ((std::uint64_t{1} << length) - 1);
}

// A member is x + y, x from `bits` plus a combination of the first half of the rows and y a
// combination of the others; it is lighter than `bits` iff x and y differ in fewer than
// |bits| places. Cut the places into at least |bits| blocks: two halves that differ in fewer
// places than there are blocks agree on a whole block, so only the pairs that agree on some
// block are compared, found by sorting the y by the block's bits.
CUBEFLIP_POPCNT_CLONE bool SomeMemberIsLighterByBlocks(const std::vector<std::uint64_t>& bits,
                                                       const BitMatrix& basis, int blocks) {
  const int words = basis.Words();
  const auto ones = OnesIn(bits.data(), words);
  const int firstHalf = basis.Rows() / 2;
  const std::vector<std::uint64_t> xs = Combinations(basis, 0, firstHalf, bits.data());
  const std::vector<std::uint64_t> ys =
      Combinations(basis, firstHalf, basis.Rows() - firstHalf, nullptr);
  const std::size_t xCount = std::size_t{1} << firstHalf;
  const std::size_t yCount = std::size_t{1} << (basis.Rows() - firstHalf);
  std::vector<std::pair<std::uint64_t, std::size_t>> yByBlock(yCount);
  const std::int64_t places = basis.Columns();
  for (int block = 0; block < blocks; ++block) {
    const auto from = static_cast<int>(places * block / blocks);
    const int length = static_cast<int>(places * (block + 1) / blocks) - from;
    for (std::size_t y = 0; y < yCount; ++y) {
      yByBlock[y] = {BitsAt(&ys[y * static_cast<std::size_t>(words)], from, length), y};
    }
    std::sort(yByBlock.begin(), yByBlock.end());
    for (std::size_t x = 0; x < xCount; ++x) {
      const std::uint64_t* xBits = &xs[x * static_cast<std::size_t>(words)];
      const std::uint64_t key = BitsAt(xBits, from, length);
      for (auto match =
               std::lower_bound(yByBlock.begin(), yByBlock.end(), std::pair{key, std::size_t{0}});
           match != yByBlock.end() && match->first == key; ++match) {
        if (OnesOfSum(xBits, &ys[match->second * static_cast<std::size_t>(words)], words) < ones) {
          return true;
        }
      }
    }
  }
  return false;
}

// Rough word steps of the two ways of telling whether some member is lighter: the walk, and the
// blocks (sorting and looking up both halves for each block, plus the pairs expected to agree on
// a block if the bits were random). The walk's lanes take a word step in less time than the
// blocks do: an eighth of it counted eight at once, two fifths of it one at a time, as the two
// ways' times cross on 6 x 6 x 6 here.
double WalkSteps(const BitMatrix& basis) {
  const double laneSpeedUp = CountsEightWordsAtOnce() ? 8.0 : 2.5;
  return std::ldexp(1.0, basis.Rows()) * basis.Words() / laneSpeedUp;
}
double BlockSteps(const BitMatrix& basis, int blocks) {
  const int firstHalf = basis.Rows() / 2;
  const double halves = std::ldexp(1.0, firstHalf) + std::ldexp(1.0, basis.Rows() - firstHalf);
  const double pairs = blocks * std::ldexp(1.0, basis.Rows()) /
                       std::exp2(static_cast<double>(basis.Columns()) / blocks);
  return blocks * halves * 16 + pairs * basis.Words();
}

}  // namespace

bool WalksEveryMember(int basisRows, int words) {
  return basisRows <= kMostRowsWalked && (std::int64_t{1} << basisRows) * words <= kWalkWordSteps;
}

bool MakeLightestInCoset(std::vector<std::uint64_t>& bits, const BitMatrix& basis,
                         const CancelToken& cancel) {
  if (WalksEveryMember(basis.Rows(), basis.Words())) {
    WalkEveryMember(bits, basis, cancel);
    return true;
  }
  DescendGreedily(bits, basis, cancel);
  return false;
}

std::optional<bool> IsLightestInCoset(const std::vector<std::uint64_t>& bits,
                                      const BitMatrix& basis) {
  if (!WalksEveryMember(basis.Rows(), basis.Words())) return std::nullopt;
  const std::int64_t ones = OnesIn(bits.data(), basis.Words());
  if (ones == 0) return true;
  // At least as many blocks as ones, of at most 64 places each, and at least one place each.
  const auto blocks = static_cast<int>(std::min<std::int64_t>(
      basis.Columns(), std::max<std::int64_t>(ones, (basis.Columns() + 63) / 64)));
  if (BlockSteps(basis, blocks) < WalkSteps(basis)) {
    return !SomeMemberIsLighterByBlocks(bits, basis, blocks);
  }
  return NoMemberIsLighter(bits, basis);
}

}  // namespace cubeflip
