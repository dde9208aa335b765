// The game in the page: a thin layer, like the desktop's game window, that turns the canvas's
// mouse, touch, wheel and key events, the button bar's buttons and the animation frames into calls
// of the game driver (driver/gamedriver.h), and does what the driver asks of a front end: the
// picture (GameCanvas), the status card, the controls, the layer map and the level picker in HTML
// over it, the solver work on its workers, the clipboard and the win message.
#pragma once

#include <emscripten/html5.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "driver/gamedriver.h"
#include "driver/gameplatform.h"
#include "gamecanvas.h"
#include "solverworkers.h"

namespace cubeflip {

class GamePage : private GamePlatform {
 public:
  using Pattern = GameDriver::Pattern;

  GamePage();
  GamePage(const GamePage&) = delete;
  GamePage& operator=(const GamePage&) = delete;

  // The canvas's WebGL context: made at the first game, or earlier when the page has time. Throws
  // (as GameCanvas does) when the browser cannot draw the game, leaving no canvas.
  void MakeCanvas();
  // A new game on a box of `size`, in place of any game before. Throws GridSizeError when the box
  // is refused, or the canvas's error when the browser cannot draw the game, the game before going
  // on as it was. A random board is dealt on a worker; the game shows then. A large box is set up a
  // slice at a time (GameSetup) beside the game being played, under the menu's progress bar:
  // `started` is called once the new game takes that game's place, at once for a small box; never
  // when the set-up is cancelled.
  void Start(GridSize size, Pattern pattern, std::function<void()> started);
  // Gives up the set-up of a large box: the page and the game being played stay as they were.
  void CancelSetUp();
  // Tests set a large box up on a small one, slowly.
  void SetSetUpPaceForTests(const GameSetup::Pace& pace) { setUpPace_ = pace; }

  const GameDriver& Driver() const { return driver_; }
  GameDriver& Driver() { return driver_; }
  // The cell the canvas shows at these CSS pixels.
  std::optional<CellIndex> CubeAt(double cssX, double cssY) const {
    return canvas_ ? canvas_->CubeAt(cssX, cssY) : std::nullopt;
  }

 private:
  // What the driver asks of the page (driver/gameplatform.h).
  std::optional<CellIndex> CellAt(double x, double y) const override { return CubeAt(x, y); }
  void Draw(const Redraw& redraw) override;
  void DrawFrame() override;
  void WriteClipboard(const std::string& text) override;
  void ReadClipboard() override;
  void ShowWinMessage(bool shown) override;
  void ShowFullView(bool full) override;
  void RunWork(SolverWorker slot, std::uint64_t ticket, const SolverWork& work) override;
  void CancelWork() override { workers_.CancelAll(); }
  void ShowGame() override;
  void StartFailed(const std::string& message) override;

  void RefreshCard();
  void DrawMap();
  // The picker's rows as the driver gives them, or the picker hidden.
  void DrawPicker();
  // The new game has taken the old one's place: the page follows it, and it is played.
  void Begin(Pattern pattern, const std::function<void()>& started);
  static void SetUpSlice(void* page);
  // The menu's progress bar and Cancel in place of its buttons, or its buttons back.
  void ShowSetUp(bool shown);

  static EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* page);
  static EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* page);
  static EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void* page);
  static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* page);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* page);
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* page);
  static EM_BOOL OnFrame(double time, void* page);

  GameDriver driver_;
  std::unique_ptr<GameCanvas> canvas_;
  // A large box's game while it is set up: how it is to be played once it is.
  struct SetUp {
    Pattern pattern = Pattern::kAllLit;
    std::function<void()> started;
  };
  std::optional<SetUp> setUp_;
  GameSetup::Pace setUpPace_;
  SolverWorkers workers_;
  bool mapChanged_ = false;                 // the layer map is drawn again with the next frame
  std::optional<std::size_t> markedLevel_;  // the picker's row marked as played
  double lastFrameMs_ = -1.0;
  std::string shownCard_;  // what the card element holds, so it is rewritten only on a change
  std::string shownLine_;  // what the status line under the game holds, once the game wrote it
};

// The page's one game, made at its first use.
GamePage& PageGame();

}  // namespace cubeflip
