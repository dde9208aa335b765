// The game window: a thin layer that turns the viewer's, the keyboard's and the clock's events into
// commands for the game core (core/gamecore.h), and follows what each changed: the cells it shows,
// the camera, the card, the solver work to run off this thread, and the win message.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/gamecore.h"
#include "desktop/backgroundwork.h"
#include "desktop/layermapwidget.h"
#include "desktop/scene/cadencer.h"
#include "desktop/statuscardwidget.h"
#include "scene/cube.h"
#include "scene/gamescene.h"
#include "scene/gamesetup.h"

class QMouseEvent;
class QTreeWidgetItem;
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

  // Builds the grid and its cubes, all lit as a new game; once per window, before it is shown.
  // Throws GridSizeError ("Range check error", "Out of memory") before creating anything.
  void SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z);
  // The same for a box that may be large: a small one is set up at once; on a large one the set-up
  // only begins, and SetUpStep carries it on a slice at a time (GameSetup). Throws as SetGridSize
  // does, before anything is made. Whether slices are to come.
  bool BeginSetUp(std::int32_t x, std::int32_t y, std::int32_t z,
                  const GameSetup::Pace& pace = GameSetup::Pace{});
  // One slice of the set-up begun; true once the game is as SetGridSize leaves it.
  bool SetUpStep();
  double SetUpProgress() const { return setUp_ ? setUp_->Progress() : 1.0; }
  // These ask the core for a board by other means than a move, which begins a new session and
  // record on it: every lamp lit or unlit, or a random board that can always be won, dealt on the
  // worker (Dealt or DealFailed tell when it is in).
  void SetAllCells(bool value);
  void RandomizeGrid();
  // A board given whole, one byte a cell in visiting order, 1 for lit: for tests.
  void BeginWithBoard(const std::vector<std::uint8_t>& board);
  bool IsSolved() const { return Cells.IsSolved(); }
  // This run's level results, which the menu hands from game to game; before the game starts.
  void ShareLevelRecord(std::shared_ptr<LevelRecord> record);

  void BuildGrid();
  std::optional<TGLCube> FindCube(std::int32_t i, std::int32_t j, std::int32_t k);
  CellIndex ParseCubeName(const TGLCube& cube) const;
  void RefreshCubes();

  TGLSceneViewer* GLSceneViewer() const;
  // The status and help card (F1); hidden until asked for.
  const TStatusCard& StatusCard() const { return *card_; }
  // The layer map (L); hidden until asked for.
  const TLayerMap& LayerMap() const { return *map_; }
  const GameCore& Core() const { return core_; }
  const PlaySession& Session() const { return core_.Session(); }
  const ViewState& View() const { return core_.View(); }
  // Tests make drawing a command's changes fail, to see the failure answered.
  void SetFollowFaultForTests(std::function<void()> fault) { followFault_ = std::move(fault); }

 private:
  GameScene scene_;
  GameCore core_;

 public:
  // What the window owns, named as in its form so tests can reach them.
  TGLScene& GLScene;
  TGLLightSource& GLLightSource2;
  TGLDummyCube& gldcCamera;
  TGLCamera& GLCamera;
  TGLLightSource& GLLightSource;
  TGLCadencer GLCadencer;

  // The board, to read: only commands to the core change it.
  const PuzzleGrid& Cells;
  const double& BlinkTime;
  // The cube under the pointer as last picked (kept in the view's state).
  std::optional<TGLCube> HoverCube() const;

 public slots:
  void GLSceneViewerMouseDown(QMouseEvent* event);
  void GLSceneViewerMouseUp(QMouseEvent* event);
  void GLSceneViewerMouseMove(QMouseEvent* event);
  void GLSceneViewerMouseWheel(QWheelEvent* event);
  void GLCadencerProgress(double deltaTime, double newTime);
  void btnRandomClick();
  void btnFillClick();
  void btnCleanClick();
  void btnCheckWinClick();
  void lstLevelsClick(QTreeWidgetItem* item);

 signals:
  // The board RandomizeGrid asked for is in, or could not be dealt.
  void Dealt();
  void DealFailed(const QString& reason);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Exceptions may not cross Qt's event loop: a command whose changes cannot be drawn is taken
  // back by the core, and a failure after that is told on the card (FollowFailure).
  void Apply(const Command& command);
  // Never throws: the card says why, and the picture is drawn again from the core, now or, if that
  // fails as well, at the next tick.
  void FollowFailure(const char* reason) noexcept;
  // The picture, the card and the map follow what changed; nothing else, so that a failure here
  // can be taken back.
  void DrawChanges(const Changes& changes);
  // What else the changes ask for: a pick, the full view, work, the clipboard, the menu's signals
  // and the win message.
  void ActOn(const Changes& changes);
  std::optional<CellIndex> CellAt(double x, double y) const;
  void RefreshCard();
  void RefreshMap();
  // The level picker's rows as the core words them, shown while the view asks for them; the row of
  // the level played is marked, and in view whenever the list appears.
  void RefreshPicker();
  void MarkPlayedLevel(bool scrollToIt);
  // The view fills the screen, or is the window the form gives again.
  void FollowFullView();
  // Runs the work on the thread of its kind and hands the answer back to the core.
  void StartWork(SolverWork work);
  void ShowWinMessage();

  std::unique_ptr<GameSetup> setUp_;  // of a large box, while its slices are made
  std::unique_ptr<Ui::frmGame> ui_;
  TStatusCard* card_ = nullptr;
  TLayerMap* map_ = nullptr;
  QSize windowSize_;  // as the form gives it, for coming back from the full view
  // A failure's own drawing failed: the next DrawChanges draws everything.
  bool wholePictureDue_ = false;
  std::function<void()> followFault_;
  // Declared last, so that their work is cancelled, and their answers dropped, before anything the
  // answers touch goes.
  std::array<TBackgroundWork, kSolverWorkers> workers_;  // one a SolverWorker
};

}  // namespace cubeflip
