// The game window: a thin layer that turns the viewer's, the keyboard's and the clock's events into
// calls of the game driver (driver/gamedriver.h), and does what the driver asks of a front end:
// picks, shows the card, the map and the picker, runs solver work off this thread, writes and reads
// the clipboard and shows the win message.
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
#include "driver/gamedriver.h"
#include "driver/gameplatform.h"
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

class TfrmGame : public QDialog, private GamePlatform {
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
  double SetUpProgress() const { return driver_.SetUpProgress(); }
  // The game set up is to be played with `pattern`: true when it may show at once; a random board
  // is dealt on the worker first (Dealt or DealFailed tell when it is in).
  bool Begin(GameDriver::Pattern pattern) { return driver_.Begin(pattern); }
  // These ask the core for a board by other means than a move, which begins a new session and
  // record on it: every lamp lit or unlit, or a random board that can always be won, dealt on the
  // worker.
  void SetAllCells(bool value);
  void RandomizeGrid();
  // A board given whole, one byte a cell in visiting order, 1 for lit: for tests.
  void BeginWithBoard(const std::vector<std::uint8_t>& board);
  bool IsSolved() const { return Cells.IsSolved(); }
  // This run's level results, which the menu hands from game to game; before the game starts.
  void ShareLevelRecord(std::shared_ptr<LevelRecord> record);

  std::optional<TGLCube> FindCube(std::int32_t i, std::int32_t j, std::int32_t k);
  CellIndex ParseCubeName(const TGLCube& cube) const;
  void RefreshCubes();

  TGLSceneViewer* GLSceneViewer() const;
  // The status and help card (F1); hidden until asked for.
  const TStatusCard& StatusCard() const { return *card_; }
  // The layer map (L); hidden until asked for.
  const TLayerMap& LayerMap() const { return *map_; }
  const GameCore& Core() const { return driver_.Core(); }
  const PlaySession& Session() const { return Core().Session(); }
  const ViewState& View() const { return Core().View(); }
  // The driver of the game; tests wrap this window's platform in one that fails.
  GameDriver& Driver() { return driver_; }

 private:
  GameDriver driver_;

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
  // The board Begin asked for is in, or could not be dealt (the game is then gone).
  void Dealt();
  void DealFailed(const QString& reason);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the driver asks of the window (driver/gameplatform.h): the game's start told to the menu,
  void ShowGame() override { emit Dealt(); }
  void StartFailed(const std::string& message) override {
    emit DealFailed(QString::fromStdString(message));
  }
  // the view,
  std::optional<CellIndex> CellAt(double x, double y) const override;
  void Draw(const Redraw& redraw) override;
  // (the viewer draws by itself whenever the scene changes)
  void DrawFrame() override {}
  void ShowFullView(bool full) override;
  // the win message, modal: the box is closed when this returns,
  void ShowWinMessage(bool shown) override;
  // the work on the worker threads,
  void RunWork(SolverWorker slot, std::uint64_t ticket, const SolverWork& work) override;
  void CancelWork() override;
  // and the clipboard.
  void WriteClipboard(const std::string& text) override;
  void ReadClipboard() override;

  void RefreshCard();
  void RefreshMap();
  // The level picker's rows as the core words them, shown while the view asks for them; the row of
  // the level played is marked, and in view whenever the list appears.
  void RefreshPicker();
  void MarkPlayedLevel(bool scrollToIt);

  std::unique_ptr<Ui::frmGame> ui_;
  TStatusCard* card_ = nullptr;
  TLayerMap* map_ = nullptr;
  QSize windowSize_;  // as the form gives it, for coming back from the full view
  // Declared last, so that their work is cancelled, and their answers dropped, before anything the
  // answers touch goes.
  std::array<TBackgroundWork, kSolverWorkers> workers_;  // one a SolverWorker
};

}  // namespace cubeflip
