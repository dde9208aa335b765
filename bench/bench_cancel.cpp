// How soon cancelled work stops: from Cancel until the worker is idle, while it is in our own
// loops of the solver's work (the chase of a long box's face system, the shortest-solution search).
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <thread>

#include "desktop/backgroundwork.h"
#include "puzzle/grid.h"
#include "puzzle/solver.h"

using namespace cubeflip;
using Clock = std::chrono::steady_clock;

namespace {

// Runs `job` on a worker, cancels it `after` into its run and returns the milliseconds until the
// worker is idle again; negative when the job had ended before the cancel.
template <typename Job>
double MillisecondsToStop(Job job, std::chrono::milliseconds after) {
  TBackgroundWork work;
  work.Run([job](const CancelToken& cancel) {
    job(cancel);
    return std::function<void()>();
  });
  std::this_thread::sleep_for(after);
  if (!work.Busy()) return -1.0;
  const Clock::time_point cancelled = Clock::now();
  work.Cancel();
  while (work.Busy()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  return std::chrono::duration<double, std::milli>(Clock::now() - cancelled).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // The longest covered box: its chase alone takes over a second.
  const GridSize longBox{32, 32, 14534};
  std::printf(
      "cancel ms=%.2f during=chase box=32x32x14534\n",
      MillisecondsToStop([longBox](const CancelToken& cancel) { LightsOutSolver(longBox, cancel); },
                         std::chrono::milliseconds(50)));
  // 9 x 9 x 9 has kernel dimension 24: the exact search walks 2^24 press patterns.
  const GridSize walked{9, 9, 9};
  const LightsOutSolver solver(walked);
  PuzzleGrid board;
  board.SetGridSize(walked, {1, std::uint64_t{1} << 30});
  board.SetAllCells(true);
  std::printf("cancel ms=%.2f during=search box=9x9x9\n",
              MillisecondsToStop(
                  [&](const CancelToken& cancel) { solver.ShortestKnownSolution(board, cancel); },
                  std::chrono::milliseconds(100)));
  return 0;
}
