// The game below both front ends: it owns the game core and the scene, starts a game (a slice at a
// time for a large box), deals it and tears it down, carries out every command behind one failure
// barrier, routes solver work to its slots and their answers back, and decides what the player's
// raw input means before the core takes it. A front end implements GamePlatform and translates its
// events into the calls below; no exception leaves a call of the driver's, but Start's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/command.h"
#include "core/commandtable.h"
#include "core/gamecore.h"
#include "core/levelrecord.h"
#include "driver/gameplatform.h"
#include "driver/keypress.h"
#include "scene/gamescene.h"
#include "scene/gamesetup.h"
#include "view/layermapdrawing.h"
#include "view/layermappicture.h"

namespace cubeflip {

enum class TouchPhase { Down, Move, Up, Cancel };

class GameDriver {
 public:
  enum class Pattern { kAllLit, kRandom };

  explicit GameDriver(GamePlatform& platform);
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // The front end the driver talks to; a test wraps the front end's own to make it fail.
  void UsePlatform(GamePlatform& platform) { platform_ = &platform; }
  GamePlatform& Platform() const { return *platform_; }

  // A new game on a box of `size`, every lamp lit. Throws GridSizeError or std::bad_alloc before
  // changing anything. A small box takes the old game's place at once; a large one (`pace`) is set
  // up a slice at a time by SetUpStep while the old game goes on. Whether slices are to come.
  bool Start(GridSize size, const StorageBudget& budget, const GameSetup::Pace& pace);
  // One slice more of the set-up Start began; true once the new game has taken the old one's
  // place. Throws as Start does, the set-up then given up and the old game going on.
  bool SetUpStep();
  double SetUpProgress() const;
  bool SettingUp() const { return setUp_ != nullptr; }
  // Gives the set-up up: the game played before stays as it was.
  void CancelSetUp() { setUp_.reset(); }
  // The game started is to be played with `pattern`: true when it may show at once; a random board
  // is dealt first, and GamePlatform::ShowGame or StartFailed tells how that went.
  bool Begin(Pattern pattern);
  // The game is in front of the player: its clock runs, and it takes input. On a touch screen, as
  // the front end finds it, the texts name buttons rather than keys.
  void Shown(bool touchScreen = false);
  // The game's record of levels, handed to every game this driver starts.
  void ShareLevelRecord(std::shared_ptr<LevelRecord> record);

  // Carries out `command` behind the failure barrier: a command that fails, or whose changes
  // cannot be drawn, leaves the board and its history as they were and puts one line on the card.
  void Apply(const Command& command);

  // The player's input, dropped while no game shows or the win message does. Each says whether the
  // game took the event, so the front end keeps the toolkit's own use of the others.
  // The pointer moved to (x, y), in the view's logical pixels: true when it turns the box.
  bool PointerMove(double x, double y, unsigned buttons, unsigned modifiers);
  bool PointerDown(double x, double y, PointerButton button);
  bool PointerUp(double x, double y, PointerButton button);
  bool Wheel(double notches);
  // A finger's touch; a finger that lifts, or moves, still counts while the win message shows.
  bool Touch(TouchPhase phase, std::int64_t finger, double x, double y);
  // A key: true when it has a row of the command table. A modifier key alone is no key press (Shift
  // held to type `?` must not hide the controls); any other key hides the controls.
  bool Key(const KeyPress& key);
  // A button of the browser's bar: the command of the table's row `row`, as its key sends it.
  void PressRow(std::size_t row);
  // A row of the level picker.
  void PickLevel(std::size_t step);
  // The clipboard's text, asked for by GamePlatform::ReadClipboard, or a board code typed in.
  void Paste(const std::string& text);
  void CloseWinMessage();
  // The front end's full screen ended by other means (the browser's Esc): so does the full view.
  void FullViewEnded();

  // The view's size in logical pixels and device pixels to one.
  void ViewSize(double width, double height, double deviceScale);
  // One frame of the front end's clock, `seconds` after the last: the clock ticks, then the
  // platform draws, behind the failure barrier, once the game shows.
  void Frame(double seconds);

  // Solver work's answers, from GamePlatform::RunWork's slots: an answer for work since replaced or
  // cancelled, or for a game since ended, is dropped here, so no front end filters answers.
  void TakeAnswer(std::uint64_t ticket, SolverAnswer answer);
  void WorkFailed(std::uint64_t ticket, const std::string& reason);

  // What the platform draws.
  const GameCore& Core() const { return *core_; }
  // Tests reach the core's own fault seam through this.
  GameCore& Core() { return *core_; }
  const GameScene& Scene() const { return scene_; }
  GameScene& Scene() { return scene_; }
  LayerMapDrawing MapDrawing() const;
  // The level picker's rows while it shows (none while hidden), and the row of the level played.
  struct PickerShown {
    bool shown = false;
    std::vector<PickerRow> rows;
    std::optional<std::size_t> played;
  };
  PickerShown Picker(bool withRows = true) const;
  // Whether a game was started and is not gone, whether it shows, and whether it takes the
  // player's input: not while the win message shows.
  bool HasGame() const { return game_; }
  bool Playing() const { return game_ && shown_; }
  bool TakesInput() const { return Playing() && !winMessage_; }
  bool WinMessageShown() const { return winMessage_; }

 private:
  // Never throws: the card says why, and the picture is drawn again from the core, now or, if that
  // fails as well, at the next frame.
  void FollowFailure(std::exception_ptr failure) noexcept;
  void DrawChanges(const Changes& changes);
  // What else the changes ask for: a pick, the deal's outcome, the full view, work, the clipboard
  // and the win message.
  void ActOn(const Changes& changes);
  void StartWork(const SolverWork& work);
  // The set-up done: the new game in the old one's place.
  void FinishSetUp();
  // The game played so far goes: its work cancelled, its win message closed.
  void EndGame();
  // A slot's answer, or none for a stale ticket; the slot is free again.
  std::optional<SolverAnswer> Answered(std::uint64_t ticket);

  GamePlatform* platform_;
  GameScene scene_;
  // Made again in place for each game, so that what a front end reads of it (the board) stays
  // where it is from game to game.
  std::optional<GameCore> core_;
  std::shared_ptr<LevelRecord> record_ = std::make_shared<LevelRecord>();
  std::unique_ptr<GameSetup> setUp_;
  std::optional<cmd::ViewSize> viewSize_;
  bool game_ = false;  // started, and not gone since
  bool shown_ = false;
  bool awaitingDeal_ = false;  // the game shows once its random board is dealt
  bool winMessage_ = false;
  bool wholePictureDue_ = false;  // a failure's own drawing failed: the next frame draws it all
  bool mapShown_ = false;
  bool pickerShown_ = false;
  // Every piece of work gets a new ticket, across games; a slot's awaited one, or 0, and the
  // answer it gives when it fails.
  std::uint64_t lastTicket_ = 0;
  struct Awaited {
    std::uint64_t ticket = 0;
    SolverAnswer failed;
  };
  std::array<Awaited, kSolverWorkers> awaited_{};
};

}  // namespace cubeflip
