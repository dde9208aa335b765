// Building a game's grid and cubes: the time TfrmGame::SetGridSize takes, and the heap it keeps
// per cell afterwards.
#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/umain.h"

namespace {

constexpr int kRuns = 3;

// Bytes the program holds from malloc, in the heap arenas and in chunks mapped on their own.
std::int64_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  for (int n : {100, 50}) {
    std::vector<double> times;
    std::int64_t held = 0;
    for (int run = 0; run < kRuns; ++run) {
      auto game = std::make_unique<cubeflip::TfrmGame>();
      const std::int64_t before = HeapInUse();
      const auto start = std::chrono::steady_clock::now();
      game->SetGridSize(n, n, n);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      held = std::max(held, HeapInUse() - before);
    }
    std::sort(times.begin(), times.end());
    const double cells = static_cast<double>(n) * n * n;
    std::printf("build N=%d ms=%.1f bytes_per_cell=%.2f\n", n, times[kRuns / 2],
                static_cast<double>(held) / cells);
    std::fflush(stdout);
  }
  return 0;
}
