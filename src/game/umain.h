// The game window: a thin layer that turns the viewer's, the keyboard's and the clock's events into
// calls on the play session (the board and its history) and the view's state (hover, preview), and
// keeps the picture in step by showing the look of every cell that changed.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/backgroundwork.h"
#include "game/gamekeys.h"
#include "game/gamescene.h"
#include "game/statuscardwidget.h"
#include "puzzle/playsession.h"
#include "scene/cadencer.h"
#include "scene/cube.h"
#include "view/cameraframe.h"
#include "view/viewstate.h"

class QMouseEvent;
class QWheelEvent;

namespace Ui {
class frmGame;
}

namespace cubeflip {

class TGLSceneViewer;

class TfrmGame : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmGame(QWidget* owner = nullptr);
  ~TfrmGame() override;

  // Builds the grid and its cubes, all lit; once per window, before it is shown. Throws
  // GridSizeError ("Range check error", "Out of memory") before creating anything.
  void SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z);
  // These two set the board by other means than a move, and so begin a new session on it.
  void SetAllCells(bool value);
  // A board dealt elsewhere, of this grid's size: a new session on it.
  void SetBoard(const std::vector<std::uint8_t>& board);
  // A random pattern that can always be won (see PuzzleGrid::RandomizeGrid).
  void RandomizeGrid();
  void ToggleCube(const std::optional<TGLCube>& cube);
  bool IsSolved() const { return Cells.IsSolved(); }

  void BuildGrid();
  std::optional<TGLCube> FindCube(std::int32_t i, std::int32_t j, std::int32_t k);
  CellIndex ParseCubeName(const TGLCube& cube) const;
  void SetCubeHighlight(const std::optional<TGLCube>& cube, bool on);
  void RefreshCubes();
  void BlinkNeighbours(const std::optional<TGLCube>& cube);

  TGLSceneViewer* GLSceneViewer() const;
  // The status and help card (F1); hidden until asked for.
  const TStatusCard& StatusCard() const { return *card_; }
  const PlaySession& Session() const { return session_; }
  const ViewState& View() const { return view_; }

 private:
  GameScene scene_;
  PlaySession session_;

 public:
  // What the window owns, named as in its form so tests can reach them.
  TGLScene& GLScene;
  TGLLightSource& GLLightSource2;
  TGLDummyCube& gldcCamera;
  TGLCamera& GLCamera;
  TGLLightSource& GLLightSource;
  TGLCadencer GLCadencer;

  PuzzleGrid& Cells;
  int LastMouseX = 0;
  int LastMouseY = 0;
  double BlinkTime = 0.0;
  // The cube under the pointer as last picked (kept in the view's state).
  std::optional<TGLCube> HoverCube() const;

  static constexpr double kBlinkSeconds = 0.5;

 public slots:
  void GLSceneViewerMouseDown(QMouseEvent* event);
  void GLSceneViewerMouseMove(QMouseEvent* event);
  void GLSceneViewerMouseWheel(QWheelEvent* event);
  void GLCadencerProgress(double deltaTime, double newTime);
  void btnRandomClick();
  void btnFillClick();
  void btnCleanClick();
  void btnCheckWinClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Carries out what a key asks for.
  void Execute(GameCommand command);
  // Shows the look the board and the view's state give `cell`.
  void ShowCell(CellIndex cell);
  void ShowAllCells();
  void HoverOver(std::optional<CellIndex> cell);
  // The first cursor key shows the cursor where it is; later ones move it.
  void MoveCursor(CursorKey key);
  void SetCursor(std::optional<CellIndex> cell);
  void PressAtCursor();
  void Peel(bool more);
  // The play clock stops at the first solve, whichever way the board got there.
  void NoteIfSolved();
  // A board set by other means than a move: a new session, its par worked out afresh.
  void BeginSession();
  void WorkOutPar();
  // After every change of the board: a next-move mark goes, a solution shown is brought up to date
  // (at once without `pressed`, then exactly once the solver answers).
  void FollowBoardWithHints(std::optional<CellIndex> pressed);
  void AskForHints(ViewState::Hints hints);
  void ShowHintMarks(std::vector<CellIndex> cells);
  // The board as it stands, to hand to another thread.
  PuzzleGrid BoardCopy() const;
  void RefreshCard();
  // Returns the cubes the preview inverted to their cells, all but `keep`.
  void RestorePreviewedCubes(std::optional<CellIndex> keep);
  // Undo, redo and restart: the board changes, the preview is dropped, no message is shown.
  void StepHistory(bool (PlaySession::*step)());
  void ShowWinMessage();

  std::unique_ptr<Ui::frmGame> ui_;
  ViewState view_;
  TStatusCard* card_ = nullptr;
  bool clockRunning_ = false;  // from the window's showing to the first solve
  double playSeconds_ = 0.0;
  std::optional<std::int64_t> solvedInMoves_;
  // Declared last, so they are gone (their threads joined) before anything their results touch.
  TBackgroundWork parWork_;
  TBackgroundWork hintWork_;
};

}  // namespace cubeflip
