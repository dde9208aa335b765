// The game without a window: the play session (the board and its history) and the core's state
// (core/corestate.h: the view's state, what undo leaves alone; the camera's place; the fingers on
// the view; the game's record of moves, hints, par, the play clock and the first solve). It takes
// commands as values and answers each with the changes the window has to follow; it never draws,
// never waits, and asks for solver work as values (core/solverwork.h). A command that fails is
// taken back whole: the session to its mark, the state to its copy (Rollback).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cameraplace.h"
#include "core/command.h"
#include "core/corestate.h"
#include "core/gamerecord.h"
#include "core/levelrecord.h"
#include "core/touchgesture.h"
#include "core/vieweffects.h"
#include "puzzle/boxladder.h"
#include "puzzle/playsession.h"
#include "view/celllook.h"
#include "view/layermap.h"
#include "view/statuscard.h"
#include "view/viewstate.h"

namespace cubeflip {

// Whether `command`, while the controls panel shows, only hides it: the next key or click does
// nothing else, while turning the box and zooming, the clock and the solver's answers go on.
bool HidesControls(const Command& command);

class GameCore {
 public:
  GameCore();
  // The session reports changed cells to this object: it stays where it was made.
  GameCore(const GameCore&) = delete;
  GameCore& operator=(const GameCore&) = delete;

  // A box of `size`, every lamp unlit, a new session and the view as a new game shows it (the
  // camera's place and the card stay). Throws GridSizeError before changing anything.
  void SetGridSize(GridSize size, const StorageBudget& budget);
  // The same followed by cmd::NewGame, on a board made ahead (every lamp lit, for a large box a
  // slice at a time) and taken whole, with the session's own copy of it. No cell is named changed:
  // a scene built from GameScene::LitCubes already shows every one as the new game does. Throws
  // GridSizeError before changing anything, std::invalid_argument for a board not all lit.
  Changes BeginLitBox(GridSize size, const StorageBudget& budget, SlicedFill<std::uint8_t> board,
                      SlicedFill<std::uint8_t> startBoard);

  // How long the card keeps a passing notice ("Board code copied").
  static constexpr double kNoticeSeconds = kPassingNoticeSeconds;

  // The front end's drawing of a command's changes.
  using Show = std::function<void(const Changes&)>;
  // Carries out `command`. A command that fails halfway (out of memory), or whose changes `show`
  // fails to draw, leaves the board and its history as they were, and the card says what failed;
  // the changes returned are then those of the rollback, which `show` has not drawn.
  Changes Apply(const Command& command, const Show& show = {});
  // A failure of the front end's own in following a command's changes: the card says it, and the
  // whole picture is drawn again.
  Changes NoteFailure(const std::string& reason);
  // Tests make a command fail after it ran, to see it taken back.
  void SetFaultForTests(std::function<void(const Command&)> fault) { fault_ = std::move(fault); }

  // Where the pointer was last reported in the view, for picking again when the picture moves.
  using PointerPlace = cubeflip::PointerPlace;
  const PointerPlace& Pointer() const { return state_.input.pointer; }
  // Where a drag with the right button last turned the box from.
  const PointerPlace& DragFrom() const { return state_.input.dragFrom; }
  // The longest clipboard text worth reading for a board code of this box or of another box a code
  // may open.
  std::size_t LongestPaste() const;
  // The largest box a pasted board code opens: its code is some 200,000 characters.
  static constexpr GridSize kLargestBoxACodeOpens{100, 100, 100};

  const PlaySession& Session() const { return session_; }
  const PuzzleGrid& Board() const { return session_.Grid(); }
  const ViewState& View() const { return state_.view; }
  const CameraPlace& Camera() const { return state_.camera; }
  CellLook LookOf(CellIndex cell) const { return LookOfCell(Board(), state_.view, cell); }
  StatusFacts Status() const;
  // What the card shows: nothing, the status lines, or the controls, which take the lines' place.
  enum class CardShows { Nothing, Status, Controls };
  CardShows Card() const;
  // The layer map as it shows in the view the front end last reported: no layers while hidden.
  LayerMapLayout Map() const;
  // The level picker's rows: the ladder's levels with this run's results.
  std::vector<PickerRow> Picker() const;
  // This run's results, shared with the games the front end starts after this one.
  const std::shared_ptr<LevelRecord>& SharedLevelRecord() const { return record_; }
  void ShareLevelRecord(std::shared_ptr<LevelRecord> record);
  // Boxes up to this many cells celebrate a level solved: every cube is redrawn at each tick.
  static constexpr std::int64_t kMostCelebratedCells = std::int64_t{1} << 16;
  // Seconds of ticks gathered towards the next blink of the preview.
  const double& BlinkTime() const { return state_.blinkTime; }

  static constexpr double kBlinkSeconds = 0.5;
  // The game window's view, in logical pixels, that the start picture of a game was made for: a
  // game first shown in a view of another size starts framed.
  static constexpr double kStartViewWidth = 632.0;
  static constexpr double kStartViewHeight = 446.0;

 private:
  // Dispatch with rollback (gamecore.cpp).
  void Carry(const Command& command);
  // A failed command taken back to `rollback_`, or, without one, nothing was changed yet: the card
  // only says why. Never throws.
  void Fail(const std::string& reason) noexcept;
  ViewEffects Effects() { return {state_.view, session_.Grid(), changes_}; }
  RecordKeeper Keeper() { return {state_.record, state_.view, changes_}; }

  // The board: moves, history steps, new boards and boxes, codes (gamecore.cpp).
  void Do(const cmd::Press& press);
  void Do(const cmd::PressAtCursor&);
  void Do(const cmd::Undo&) { StepHistory(&PlaySession::Undo); }
  void Do(const cmd::Redo&) { StepHistory(&PlaySession::Redo); }
  void Do(const cmd::Restart&);
  void Do(const cmd::NewGame&);
  void Do(const cmd::Fill&) { BeginBoard(EveryLamp(1)); }
  void Do(const cmd::Clean&) { BeginBoard(EveryLamp(0)); }
  void Do(const cmd::NewBoard& board);
  void Do(const cmd::CopyCode&);
  void Do(const cmd::PasteCode& paste);
  void Do(const cmd::ReadClipboard&) { changes_.readClipboard = true; }
  void Do(const cmd::Shown& shown);
  void Do(const cmd::Nothing&) {}
  void PressCell(CellIndex cell);
  // Undo, redo and restart: the board changes, the preview is dropped, no message is due.
  // Whether the step changed the board.
  bool StepHistory(bool (PlaySession::*step)());
  // After every change of the board: the first solve is noted, and a level cleared celebrated.
  void NoteIfSolved();
  std::vector<std::uint8_t> EveryLamp(std::uint8_t lit) const;
  // A board set by other means than a press: a new session, its record started again.
  void BeginBoard(const std::vector<std::uint8_t>& board, bool askForPar = true);
  // What a new board starts beyond the session: the record, no deal awaited, no notice, no hints.
  void BeginRecord(bool askForPar);
  // The view as a new box shows it, and its record started; the card, the map, the full view and
  // the touch screen stay as they were.
  void ResetForBox(const StorageBudget& budget);
  // A new box of `size` during a command (the ladder's next box, or a code's): a step of its own,
  // which the session keeps and from which a failure later in the command is taken back.
  void ChangeBox(GridSize size, bool fromLadder);

  // The view's effects and the card (gamecoreview.cpp).
  void Do(const cmd::CursorStep& step);
  void Do(const cmd::OrbitBy& orbit);
  void Do(const cmd::Home&);
  void Do(const cmd::Frame&);
  // The box framed in the free area of the view (the game window's until one is reported), from
  // the camera's direction; and again after the view, the map or the spread changed, while framed.
  void FrameBox();
  void KeepFramed();
  // The view as last reported, or the game window's before any report.
  cmd::ViewSize ViewOrStart() const;
  void Do(const cmd::PeelLayer&);
  void Do(const cmd::PutLayerBack&);
  void Do(const cmd::Spread&);
  void Do(const cmd::CloseSpread&);
  void Do(const cmd::Ghosts&) { Effects().ToggleGhosts(); }
  void Do(const cmd::Contrast&) { Effects().ToggleContrast(); }
  void Do(const cmd::Card&) { Keeper().ToggleCard(); }
  void Do(const cmd::Controls&);
  void Do(const cmd::LevelPicker&);
  void Do(const cmd::FullView&);
  void Do(const cmd::Tick& tick);
  void Do(const cmd::Blink& blink) { Effects().BlinkNeighbours(blink.cell); }
  void Do(const cmd::EndPreview&);
  // A level cleared: its result noted in the run's record, the cubes celebrate.
  void Celebrate();

  // The pointer's, the fingers' and the layer map's input (gamecoreinput.cpp).
  void NotePointer(const Command& command);
  void Do(const cmd::PointerMove& move);
  void Do(const cmd::PointerDown& down);
  void Do(const cmd::PointerUp&) {}
  void Do(const cmd::TouchDown& down);
  void Do(const cmd::TouchMove& move);
  void Do(const cmd::TouchUp& up);
  void Do(const cmd::PointerOver& pointer);
  void Do(const cmd::Zoom& zoom);
  void Do(const cmd::LayerMap&);
  void Do(const cmd::ViewSize& size);
  void FollowTouch(const TouchGesture::Meaning& meaning);
  // The game is played on a touch screen (the front end says so, or the first fingers lifted): the
  // map is sized for fingers and the texts name buttons rather than keys.
  void NoteTouchScreen();
  // Whether the pointer was last seen over the layer map, which then takes its moves and wheel.
  bool PointerOnMap() const;
  bool OnMap(double x, double y) const;
  // A finger on the layer map touches the cell of the square under it, or while it taps, of the
  // square it went down on.
  cmd::Touch OnMap(cmd::Touch touch) const;
  void ScrollMap(double notches);
  void TurnMapPage(MapPage page);
  void FocusMapOnLayer(std::int32_t layer, int axis);
  LayerMapRequest MapRequest() const;
  // The picture moved under a still pointer: the preview is dropped and the front end picks again.
  void MovedUnderPointer() { Effects().MovedUnderPointer(state_.input.pointer.known); }

  // Solver requests and their answers, hints, par and deals (gamecoresolver.cpp).
  void Do(const cmd::Hint&);
  void Do(const cmd::Solution&);
  void Do(const cmd::NextLevel&);
  void Do(const cmd::PreviousLevel&);
  void Do(const cmd::PickLevel& pick);
  void Do(const cmd::RandomGame& random);
  void Do(const SolverAnswer& answer);
  // After every change of the board: a next-move mark goes, a solution shown is brought up to date
  // (at once for a `pressed` cell, then exactly once the solver answers).
  void FollowBoardWithHints(std::optional<CellIndex> pressed);
  void AskForHints(ViewState::Hints hints);
  // Hints belong to the board they were asked for: a new board starts without them.
  void TurnHintsOff();
  void AskForPar();
  void AskForLevel(LadderPlace place);
  // A level's or a random board's deal: the newest one asked for begins its board.
  void TakeDeal(const SolverAnswer& answer);
  bool SolverCovers() const;

  PlaySession session_;
  // What a failed command is taken back to, beyond the session (which keeps its own mark).
  CoreState state_;
  Changes changes_;  // of the command being carried out
  // From the command's start, or from the box it changed to; only while a command runs.
  std::optional<Rollback> rollback_;
  bool boxChanged_ = false;  // the command being carried out changed the box
  bool reverting_ = false;   // the session is taking a failed command back
  // The front end showed the game: a fact of the window's that no failure takes back.
  bool shown_ = false;
  // Never goes back, not even with a failed command: an answer to work asked for before a failure
  // never passes for an answer to work asked for after it.
  std::uint64_t lastGeneration_ = 0;
  std::shared_ptr<LevelRecord> record_ = std::make_shared<LevelRecord>();
  std::function<void(const Command&)> fault_;
};

}  // namespace cubeflip
