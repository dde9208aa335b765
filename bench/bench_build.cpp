// Building a game's grid and cubes: the time TfrmGame::SetGridSize takes, and the heap it keeps
// per cell afterwards; and how fast sizes beyond the machine are refused.
#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "desktop/umain.h"
#include "puzzle/gridsize.h"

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

  // Sizes the menu can ask for that no machine here can hold: refused before anything is made.
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  const cubeflip::GridSize refused[] = {
      {100000, 100000, 100000}, {2000, 2000, 2000}, {1 << 29, 1, 1},
      {1, 1 << 29, 1},          {kLargest, 1, 1},   {(1 << 29) - 1, (1 << 29) - 1, kLargest}};
  for (const cubeflip::GridSize& size : refused) {
    cubeflip::TfrmGame game;
    const auto start = std::chrono::steady_clock::now();
    const char* message = "accepted";
    try {
      game.SetGridSize(size.x, size.y, size.z);
    } catch (const cubeflip::GridSizeError& error) {
      message = error.what();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("refuse %dx%dx%d ms=%.3f message=\"%s\"\n", size.x, size.y, size.z, ms, message);
  }
  return 0;
}
