// The game's pseudo-random generator: a 32-bit linear congruential generator whose draws decide
// which lamps a random game lights.
#pragma once

#include <cstdint>

namespace cubeflip {

class LampRandom {
 public:
  explicit LampRandom(std::uint32_t seed) : seed_(seed) {}

  // Uniform over 0 .. range-1: the next seed scaled into the range by its upper 32 bits.
  std::uint32_t Next(std::uint32_t range) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{seed_} * range) >> 32);
  }

  // A cell is lit when its draw over 0..99 exceeds 50: 49 chances in 100.
  bool NextLampLit() { return Next(100) > 50; }

 private:
  std::uint32_t seed_;
};

// The low 32 bits of a monotonic high-resolution clock, so that each random game differs.
std::uint32_t FreshSeed();

}  // namespace cubeflip
