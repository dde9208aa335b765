// The game in the page: a thin layer, like the desktop's game window, that turns the canvas's
// mouse, touch, wheel and key events, the button bar's buttons, the animation frames and the
// clipboard into commands for the game core, and follows what each changed: the picture
// (GameCanvas), the status card, the controls and the level picker in HTML over it, the solver
// work on its workers, the clipboard and the win message.
#pragma once

#include <emscripten/html5.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/commandtable.h"
#include "core/gamecore.h"
#include "gamecanvas.h"
#include "solverworkers.h"

namespace cubeflip {

class GamePage {
 public:
  enum class Pattern { kAllLit, kRandom };

  GamePage();
  GamePage(const GamePage&) = delete;
  GamePage& operator=(const GamePage&) = delete;

  // The canvas's WebGL context: made at the first game, or earlier when the page has time. Throws
  // (as GameCanvas does) when the browser cannot draw the game, leaving no canvas.
  void MakeCanvas();
  // A new game on a box of `size`, in place of any game before. Throws, changing nothing,
  // GridSizeError when the box is refused, or the canvas's error when the browser cannot draw the
  // game. A random board is dealt on a worker; the game shows then.
  // A large box is set up a slice at a time (GameSetup) beside the game being played, under the
  // menu's progress bar: `started` is called once the new game takes that game's place, at once
  // for a small box; never when the set-up is cancelled.
  void Start(GridSize size, Pattern pattern, std::function<void()> started);
  // A game shows and takes events (not while a random board is being dealt, nor before a game).
  bool Playing() const { return core_ && playing_; }
  // Gives up the set-up of a large box: the page and the game being played stay as they were.
  void CancelSetUp();
  // Tests set a large box up on a small one, slowly.
  void SetSetUpPaceForTests(const GameSetup::Pace& pace) { setUpPace_ = pace; }

  // The page's read-only view of the game, as JSON, for its tests: the board's lit count and
  // moves, hover, cursor, peel, marks, camera, the card's lines, the win message's state and the
  // level picker (its rows while it shows).
  std::string StateJson() const;
  // The cell the canvas shows at these CSS pixels, as JSON (null for none).
  std::string CubeAtJson(double cssX, double cssY) const;
  // The layer map's square of a cell, in CSS pixels of the picture, as JSON (null for none).
  std::string MapSquareJson(CellIndex cell) const;
  // Text read from the clipboard (or the page's board code field) after Ctrl+V.
  void Paste(const std::string& text);
  // The win message's OK: the game takes the keys again.
  void CloseWinMessage();
  // The browser's full screen ended (Esc, or its own controls) or was refused: so does the
  // game's full view.
  void LeftFullView();
  // A button of the bar: the command of the table's row `row`, as its key sends it.
  void PressButton(std::size_t row);
  // A row of the level picker: the level at that step of the ladder.
  void PickLevel(std::size_t step);

 private:
  void Apply(const Command& command);
  // Never throws: the card says why, and the picture is drawn again from the core, now or, if that
  // fails as well, at the next frame.
  void FollowFailure(const char* reason) noexcept;
  // A row of the command table, from its key or its button.
  void Send(const CommandRow& row);
  // The picture, the card and the map follow what changed; nothing else, so that a failure here
  // can be taken back.
  void DrawChanges(const Changes& changes);
  // What else the changes ask for: a pick, the deal's outcome, the full view, work, the clipboard
  // and the win message.
  void ActOn(const Changes& changes);
  void Frame(double timeMs);
  void RefreshCard();
  void DrawMap();
  // The picker's rows as the core gives them, or the picker hidden.
  void DrawPicker();
  void StartWork(const SolverWork& work);
  void ShowWinMessage();
  void Show();
  // The new game in place of the one before: the canvas, the workers and the page follow it.
  void TakePlace(std::unique_ptr<GameCore> core);
  void Begin(Pattern pattern);
  static void SetUpSlice(void* page);
  // The menu's progress bar and Cancel in place of its buttons, or its buttons back.
  void ShowSetUp(bool shown);
  // Which game an answer belongs to: answers for a game since replaced are dropped.
  bool IsCurrent(std::uint64_t game) const { return core_ && game == game_; }

  static EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* page);
  static EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* page);
  static EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void* page);
  static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* page);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* page);
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* page);
  static EM_BOOL OnFrame(double time, void* page);

  std::unique_ptr<GameCanvas> canvas_;
  std::unique_ptr<GameCore> core_;  // one a game, as the desktop makes one window a game
  // This run's results, handed to every game the page starts, so the picker remembers them.
  std::shared_ptr<LevelRecord> record_ = std::make_shared<LevelRecord>();
  // A large box's game while it is set up, with how it began.
  struct SetUp {
    std::unique_ptr<GameSetup> slices;
    std::unique_ptr<GameCore> core;
    Pattern pattern = Pattern::kAllLit;
    std::function<void()> started;
  };
  std::optional<SetUp> setUp_;
  GameSetup::Pace setUpPace_;
  SolverWorkers workers_;
  std::uint64_t game_ = 0;
  bool playing_ = false;         // the game shows and takes events
  bool winMessage_ = false;      // the win message shows: the game takes no key or click
  bool pictureChanged_ = false;  // a frame is due
  bool mapChanged_ = false;      // the layer map is drawn again with the next frame
  bool wholePictureDue_ = false;  // a failure's own drawing failed: the next frame draws it all
  cmd::ViewSize viewSize_{};     // as last told to the core
  double lastFrameMs_ = -1.0;
  std::string shownCard_;  // what the card element holds, so it is rewritten only on a change
  std::string shownLine_;  // what the status line under the game holds, once the game wrote it
};

}  // namespace cubeflip
