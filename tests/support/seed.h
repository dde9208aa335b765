// Seeds for randomised tests: printed so a failure can be replayed with CUBEFLIP_SEED=<seed>.
#pragma once

#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace testsupport {

inline std::uint32_t Seed(const char* test) {
  std::uint32_t seed = 0;
  bool given = false;
  const QByteArray fromEnvironment = qgetenv("CUBEFLIP_SEED");
  if (!fromEnvironment.isEmpty()) seed = fromEnvironment.toUInt(&given);
  if (!given) {
    seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  std::printf("%s: seed %u (replay with CUBEFLIP_SEED=%u)\n", test, seed, seed);
  return seed;
}

}  // namespace testsupport
