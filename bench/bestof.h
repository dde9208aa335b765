// The best of three runs of a piece of work, in milliseconds: the run least disturbed by whatever
// else the machine does.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace benchsupport {

inline double BestMilliseconds(const std::function<void()>& run) {
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = round == 0 ? took.count() : std::min(best, took.count());
  }
  return best;
}

}  // namespace benchsupport
