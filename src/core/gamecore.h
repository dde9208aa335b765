// The game without a window: the play session (the board and its history), the view's state (what
// undo leaves alone: hover, preview, cursor, peel, spread, ghosts, contrast, hint marks, the card,
// the fading cubes), the camera's place, the fingers on the view and the game's record (moves,
// hints, par, the play clock, the first solve). It takes commands as values and answers each with
// the changes the window has to follow; it never draws, never waits, and asks for solver work as
// values (core/solverwork.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cameraplace.h"
#include "core/command.h"
#include "core/levelrecord.h"
#include "core/touchgesture.h"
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
  static constexpr double kNoticeSeconds = 2.0;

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
  struct PointerPlace {
    double x = 0.0;
    double y = 0.0;
    bool known = false;
  };
  const PointerPlace& Pointer() const { return pointer_; }
  // Where a drag with the right button last turned the box from.
  const PointerPlace& DragFrom() const { return dragFrom_; }
  // The longest clipboard text worth reading for a board code of this box or of another box a code
  // may open.
  std::size_t LongestPaste() const;
  // The largest box a pasted board code opens: its code is some 200,000 characters.
  static constexpr GridSize kLargestBoxACodeOpens{100, 100, 100};

  const PlaySession& Session() const { return session_; }
  const PuzzleGrid& Board() const { return session_.Grid(); }
  const ViewState& View() const { return view_; }
  const CameraPlace& Camera() const { return camera_; }
  CellLook LookOf(CellIndex cell) const { return LookOfCell(Board(), view_, cell); }
  StatusFacts Status() const;
  // Whether the texts and the controls are a touch screen's (TouchControlGroups) or the keys'.
  bool TouchScreen() const { return touchScreen_; }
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
  const double& BlinkTime() const { return blinkTime_; }

  static constexpr double kBlinkSeconds = 0.5;

 private:
  void Carry(const Command& command);
  void NotePointer(const Command& command);
  void Do(const cmd::PointerMove& move);
  void Do(const cmd::PointerDown& down);
  void Do(const cmd::PointerUp&) {}
  void Do(const cmd::TouchDown& down);
  void Do(const cmd::TouchMove& move) { FollowTouch(touch_.Move(OnMap(move.touch))); }
  void Do(const cmd::TouchUp& up) { FollowTouch(touch_.Up(OnMap(up.touch), up.cancelled)); }
  void Do(const cmd::Press& press);
  void Do(const cmd::PointerOver& pointer);
  void Do(const cmd::Undo&) { StepHistory(&PlaySession::Undo); }
  void Do(const cmd::Redo&) { StepHistory(&PlaySession::Redo); }
  void Do(const cmd::Restart&);
  void Do(const cmd::CursorStep& step);
  void Do(const cmd::PressAtCursor&);
  void Do(const cmd::OrbitBy& orbit);
  void Do(const cmd::Zoom& zoom);
  void Do(const cmd::Home&);
  void Do(const cmd::PeelLayer&) { Peel(true); }
  void Do(const cmd::PutLayerBack&) { Peel(false); }
  void Do(const cmd::Spread&) { SetSpacing(view_.spacing + ViewState::kSpacingStep); }
  void Do(const cmd::CloseSpread&) { SetSpacing(view_.spacing - ViewState::kSpacingStep); }
  void Do(const cmd::Ghosts&);
  void Do(const cmd::Contrast&);
  void Do(const cmd::Hint&);
  void Do(const cmd::Solution&);
  void Do(const cmd::Card&);
  void Do(const cmd::Controls&);
  void Do(const cmd::NextLevel&);
  void Do(const cmd::PreviousLevel&);
  void Do(const cmd::LevelPicker&);
  void Do(const cmd::PickLevel& pick);
  void Do(const cmd::CopyCode&);
  void Do(const cmd::PasteCode& paste);
  void Do(const cmd::Nothing&) {}
  void Do(const cmd::Tick& tick);
  void Do(const cmd::Blink& blink) { BlinkNeighbours(blink.cell); }
  void Do(const cmd::EndPreview&);
  void Do(const cmd::Shown& shown);
  void Do(const cmd::NewGame&);
  void Do(const cmd::Fill&) { BeginBoard(EveryLamp(1)); }
  void Do(const cmd::Clean&) { BeginBoard(EveryLamp(0)); }
  void Do(const cmd::RandomGame& random);
  void Do(const cmd::NewBoard& board);
  void Do(const cmd::LayerMap&);
  void Do(const cmd::FullView&);
  void Do(const cmd::ViewSize& size);
  void Do(const SolverAnswer& answer);

  // Never throws: short of memory for the list, or past an eighth of the box, every cell is named
  // changed.
  void Changed(CellIndex cell) noexcept;
  std::vector<std::uint8_t> EveryLamp(std::uint8_t lit) const;
  // The picture moved under a still pointer: the preview is dropped and the front end picks again.
  void MovedUnderPointer();
  void FollowTouch(const TouchGesture::Meaning& meaning);
  void NoteTouchScreen();
  void PressCell(CellIndex cell);
  // Whether the pointer was last seen over the layer map, which then takes its moves and wheel.
  bool PointerOnMap() const;
  bool OnMap(double x, double y) const;
  // A finger on the layer map touches the cell of the square under it.
  cmd::Touch OnMap(cmd::Touch touch) const;
  // The pointer or a finger hovers `cell`; the map keeps its layer in view unless it came from
  // the map itself, which must not move under the pointer.
  void HoverPointed(std::optional<CellIndex> cell, bool fromMap);
  // The map keeps the layer of the cell last hovered in 3D, or of the cursor, among those shown.
  void FocusMapOn(CellIndex cell);
  void ScrollMap(double notches);
  LayerMapRequest MapRequest() const;
  // Undo, redo and restart: the board changes, the preview is dropped, no message is due.
  // Whether the step changed the board.
  bool StepHistory(bool (PlaySession::*step)());
  void HoverOver(std::optional<CellIndex> cell);
  // The cursor's cell is the hovered cell while the cursor is shown.
  void SetCursor(std::optional<CellIndex> cell);
  void Peel(bool more);
  void SetSpacing(float spacing);
  void BlinkNeighbours(CellIndex centre);
  void StartFade(CellIndex cell);
  void FollowFades(double seconds);
  // Every fading cube shown as its cell now stands.
  void EndFades();
  // Returns the cells the preview inverted to their own looks, all but `keep`.
  void RestorePreviewedCells(std::optional<CellIndex> keep);
  // After every change of the board: a next-move mark goes, a solution shown is brought up to date
  // (at once for a `pressed` cell, then exactly once the solver answers).
  void FollowBoardWithHints(std::optional<CellIndex> pressed);
  void AskForHints(ViewState::Hints hints);
  // The marks an answer shows: the solver's, or the solution the game already knows where that is
  // shorter (a level's own presses, followed through the moves since).
  std::vector<CellIndex> ShortestMarks(const SolverAnswer& answer) const;
  // A solution of the board as it stands, where the game knows one without the solver: the start
  // board's, with every press made since the last restart added to it (a press is its own inverse).
  std::optional<std::vector<CellIndex>> KnownSolution() const;
  void Celebrate();
  void EndCelebration() noexcept;
  // A passing line on the card that changes nothing else.
  void Notify(std::string line);
  void AskForPar();
  void AskForLevel(LadderPlace place);
  void ShowCardForLevel();
  // A new box of `size`, the view as a new game shows it: the ladder's next box, or a code's.
  void ChangeBox(GridSize size, bool fromLadder);
  // The card says why a pasted text began no game.
  void RefusePaste(std::string line);
  // A board set by other means than a press: a new session, its record started again.
  void BeginBoard(const std::vector<std::uint8_t>& board, bool askForPar = true);
  // What a new board starts beyond the session: the record, no deal awaited, no notice, no hints.
  void BeginRecord(bool askForPar);
  // The view as a new box shows it, and its record started; the card, the map and the full view
  // stay as the player left them.
  void ResetForBox(const StorageBudget& budget);
  // A level's or a random board's deal: the newest one asked for begins its board.
  void TakeDeal(const SolverAnswer& answer);
  void ShowHintMarks(std::vector<CellIndex> cells);
  void TurnHintsOff();
  // A new board's record: no time played, not solved, par not yet known.
  void StartRecord();
  // The play clock stops at the first solve, whichever way the board got there.
  void NoteIfSolved();
  bool SolverCovers() const;

  PlaySession session_;
  ViewState view_;
  CameraPlace camera_;
  Changes changes_;  // of the command being carried out

  bool shown_ = false;
  bool clockRunning_ = false;  // from the showing, or a new board since, to the first solve
  double playSeconds_ = 0.0;
  std::optional<std::int64_t> solvedInMoves_;
  std::string parFailure_;
  std::string hintFailure_;
  double blinkTime_ = 0.0;

  std::uint64_t lastGeneration_ = 0;
  std::uint64_t parGeneration_ = 0;   // of the par work awaited, or 0
  std::uint64_t hintGeneration_ = 0;  // of the hint work awaited, or 0
  std::uint64_t dealGeneration_ = 0;  // of the level or random deal awaited, or 0
  std::int64_t level_ = 0;            // the level played, 0 for a board of another kind
  // The presses that clear the session's start board, in visiting order, where the game knows them
  // from the board's making (a level's deal).
  // Shared, so that saving the state before each command copies no presses.
  std::shared_ptr<const std::vector<CellIndex>> startSolution_;
  std::optional<CellIndex> lastPressed_;  // where a solving press's celebration starts
  std::shared_ptr<LevelRecord> record_ = std::make_shared<LevelRecord>();
  std::string notice_;                // the card's line about a code or a level not dealt
  double noticeSeconds_ = 0.0;        // left of a passing notice, 0 for one that stays
  bool cardForNotice_ = false;        // the card shows only for the passing notice
  bool cardHiddenByPlayer_ = false;   // F1 hid the card: levels do not show it again
  bool boxFromLadder_ = false;        // the levels climbed to this box
  StorageBudget budget_{};            // of the box: the ladder's next box is held to it too
  PointerPlace pointer_;
  PointerPlace dragFrom_;
  cmd::ViewSize viewSize_{};  // none until the front end lays its view out
  TouchGesture touch_;
  // The player plays by touch (a finger came, or the front end said so): the card names buttons.
  // A fact of the screen, not of a command: a failed command does not take it back.
  bool touchScreen_ = false;
  std::function<void(const Command&)> fault_;

  // What a failed command is taken back to, beyond the session (which keeps its own mark).
  struct Saved;
  Saved Save() const;
  void Restore(const Saved& saved, const std::string& reason);
  void Fail(const std::optional<Saved>& saved, const std::string& reason);
};

}  // namespace cubeflip
