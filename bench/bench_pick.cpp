// Picking cost on the game's scene: PickCube at pseudo-random pixels of the game's viewport, with
// every cell lit, with about half of them unlit, and with those unlit ones shown as ghosts.
#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "desktop/umain.h"
#include "scene/picking.h"

namespace {

constexpr int kWidth = 632;
constexpr int kHeight = 446;
constexpr int kPositions = 4096;
constexpr double kMinSeconds = 1.0;

struct Pixel {
  int x;
  int y;
};

std::vector<Pixel> PixelSequence() {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> x(0, kWidth - 1);
  std::uniform_int_distribution<int> y(0, kHeight - 1);
  std::vector<Pixel> pixels(kPositions);
  for (Pixel& pixel : pixels) pixel = {x(random), y(random)};
  return pixels;
}

// Microseconds per pick, over whole passes through `pixels` until kMinSeconds have passed.
double MicrosecondsPerPick(cubeflip::TfrmGame& game, const std::vector<Pixel>& pixels) {
  long picks = 0;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> elapsed{};
  do {
    for (const Pixel& pixel : pixels) {
      cubeflip::PickCube(game.GLScene, &game.GLCamera, kWidth, kHeight, pixel.x, pixel.y);
    }
    picks += static_cast<long>(pixels.size());
    elapsed = std::chrono::steady_clock::now() - start;
  } while (elapsed.count() < kMinSeconds);
  return elapsed.count() * 1e6 / static_cast<double>(picks);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::vector<Pixel> pixels = PixelSequence();
  for (int n : {20, 50, 100}) {
    auto game = std::make_unique<cubeflip::TfrmGame>();
    game->SetGridSize(n, n, n);
    std::printf("pick N=%d us=%.2f\n", n, MicrosecondsPerPick(*game, pixels));
    std::fflush(stdout);

    std::mt19937 random(static_cast<std::mt19937::result_type>(n));
    std::bernoulli_distribution unlit(0.5);
    std::vector<std::uint8_t> board = game->Cells.Board();
    cubeflip::ForEachCell(game->Cells.Size(), [&](cubeflip::CellIndex c) {
      if (unlit(random)) board[static_cast<std::size_t>(game->Cells.Size().Offset(c))] = 0;
    });
    game->BeginWithBoard(board);
    std::printf("pick N=%d half_hidden us=%.2f\n", n, MicrosecondsPerPick(*game, pixels));
    std::fflush(stdout);

    // The unlit half drawn as ghosts, turned on by their key: picked like solid cubes.
    QKeyEvent ghosts(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier);
    QApplication::sendEvent(game.get(), &ghosts);
    std::printf("pick N=%d ghosts=1 us=%.2f\n", n, MicrosecondsPerPick(*game, pixels));
    std::fflush(stdout);
  }
  return 0;
}
