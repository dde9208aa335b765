// What the game driver (driver/gamedriver.h) asks of a front end: the few things only a window or a
// page can do. Each front end implements these calls and translates its own events into the
// driver's; every rule stays below, in the driver and the core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/solverwork.h"
#include "puzzle/gridsize.h"

namespace cubeflip {

// What a drawing brings up to date beyond the scene, which the front end's view follows by itself:
// each part is read from the driver (CardShown, MapDrawing, PickerShown).
struct Redraw {
  bool card = false;
  bool map = false;
  bool picker = false;
  // Another level is played while the picker shows: its row is marked.
  bool playedLevel = false;
};

class GamePlatform {
 public:
  virtual ~GamePlatform() = default;

  // The cell whose cube the view shows at this point, in logical pixels from its top-left corner.
  virtual std::optional<CellIndex> CellAt(double x, double y) const = 0;
  // The card, the map and the picker as the driver now has them. A throw here is a failure to
  // follow the command: the driver takes the command back.
  virtual void Draw(const Redraw& redraw) = 0;
  // One frame of the front end's clock is due: the view draws what changed since the last.
  virtual void DrawFrame() = 0;
  virtual void WriteClipboard(const std::string& text) = 0;
  // Reads the clipboard and hands its text to GameDriver::Paste, at once or later.
  virtual void ReadClipboard() = 0;
  // The win message shown, or taken away by a new game; its closing is told to
  // GameDriver::CloseWinMessage.
  virtual void ShowWinMessage(bool shown) = 0;
  // The view fills the screen, or is the window or the page again.
  virtual void ShowFullView(bool full) = 0;
  // Runs `work` in its slot, cancelling the slot's older work, and answers through
  // GameDriver::TakeAnswer with `ticket`, or GameDriver::WorkFailed when the work could not be
  // carried out: every piece of work is answered unless cancelled.
  virtual void RunWork(SolverWorker slot, std::uint64_t ticket, const SolverWork& work) = 0;
  // Every piece of work cancelled: no answer is due.
  virtual void CancelWork() = 0;
  // The game dealt later (GameDriver::Begin) is ready: the front end shows it, then tells Shown.
  virtual void ShowGame() = 0;
  // The game could not be dealt and is gone: the front end says why where the player starts games.
  virtual void StartFailed(const std::string& message) = 0;
};

}  // namespace cubeflip
