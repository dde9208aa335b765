// The game core alone at 100 x 100 x 100: commands chosen at random from the command table (and
// the pointer and the clock), carried out without drawing and without answering solver work.
#include <chrono>
#include <cstdio>
#include <random>

#include "core/commandtable.h"
#include "core/gamecore.h"

namespace {

constexpr int kSize = 100;
constexpr double kMinSeconds = 2.0;

// Draws the next command from `random`; `core` is only read, for the cell a click would land on.
cubeflip::Command RandomCommand(const cubeflip::GameCore& core, std::mt19937& random) {
  const auto table = cubeflip::CommandTable();
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<>(low, high)(random);
  };
  const cubeflip::CellIndex cell{pick(0, kSize - 1), pick(0, kSize - 1), pick(0, kSize - 1)};
  // Of five equal outcomes, 0 moves the pointer, 1 advances the clock by 0 to 30 ms, and 2 to 4
  // take a random table row.
  switch (pick(0, 4)) {
    case 0:
      return cubeflip::cmd::PointerOver{cell};
    case 1:
      return cubeflip::cmd::Tick{pick(0, 30) / 1000.0};
    default:
      break;
  }
  const cubeflip::CommandRow& row = table[static_cast<std::size_t>(pick(0, int(table.size()) - 1))];
  // Clicks, drags and wheel turns get their cell or amount here; other rows' commands go out as
  // the table holds them.
  switch (row.input) {
    case cubeflip::Input::LeftClick:
      return cubeflip::cmd::Press{core.View().hover};
    case cubeflip::Input::RightDrag:
      return cubeflip::cmd::OrbitBy{double(pick(-20, 20)), double(pick(-20, 20))};
    case cubeflip::Input::Wheel:
      return cubeflip::cmd::Zoom{double(pick(-2, 2))};
    default:
      return row.command;
  }
}

}  // namespace

int main() {
  cubeflip::GameCore core;
  core.SetGridSize({kSize, kSize, kSize}, {1, std::uint64_t{1} << 40});
  core.Apply(cubeflip::cmd::NewBoard{
      std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize * kSize, 1)});
  core.Apply(cubeflip::cmd::Shown{});
  // The fixed seed repeats the same draws from run to run; only how many are used depends on
  // speed.
  std::mt19937 random(11);
  long commands = 0;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> elapsed{};
  do {
    // The clock is read once per 1000 commands, so reading it hardly weighs on the rate.
    for (int batch = 0; batch < 1000; ++batch) {
      core.Apply(RandomCommand(core, random));
    }
    commands += 1000;
    elapsed = std::chrono::steady_clock::now() - start;
  } while (elapsed.count() < kMinSeconds);
  // Divides by the time really taken, which includes choosing the commands and the last batch's
  // overrun past kMinSeconds.
  std::printf("core N=%d commands_per_s=%.0f\n", kSize,
              static_cast<double>(commands) / elapsed.count());
  return 0;
}
