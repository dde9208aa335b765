// A front end that fails to draw, or to draw a frame, a given number of times in a row, then draws
// as the front end it wraps: the driver's failures tested through the platform it talks to, on a
// real window or page.
#pragma once

#include <stdexcept>

#include "driver/gameplatform.h"

namespace testsupport {

class FailingPlatform : public cubeflip::GamePlatform {
 public:
  explicit FailingPlatform(cubeflip::GamePlatform& wrapped) : wrapped_(wrapped) {}

  int drawsToFail = 0;
  int framesToFail = 0;

  std::optional<cubeflip::CellIndex> CellAt(double x, double y) const override {
    return wrapped_.CellAt(x, y);
  }
  void Draw(const cubeflip::Redraw& redraw) override {
    FailIf(drawsToFail);
    wrapped_.Draw(redraw);
  }
  void DrawFrame() override {
    FailIf(framesToFail);
    wrapped_.DrawFrame();
  }
  void WriteClipboard(const std::string& text) override { wrapped_.WriteClipboard(text); }
  void ReadClipboard() override { wrapped_.ReadClipboard(); }
  void ShowWinMessage(bool shown) override { wrapped_.ShowWinMessage(shown); }
  void ShowFullView(bool full) override { wrapped_.ShowFullView(full); }
  void RunWork(cubeflip::SolverWorker slot, std::uint64_t ticket,
               const cubeflip::SolverWork& work) override {
    wrapped_.RunWork(slot, ticket, work);
  }
  void CancelWork() override { wrapped_.CancelWork(); }
  void ShowGame() override { wrapped_.ShowGame(); }
  void StartFailed(const std::string& message) override { wrapped_.StartFailed(message); }

 private:
  static void FailIf(int& left) {
    if (left == 0) return;
    --left;
    throw std::runtime_error("the view broke");
  }

  cubeflip::GamePlatform& wrapped_;
};

}  // namespace testsupport
