// The game window: the puzzle grid shown as a box of translucent cubes, played with the mouse.
// Handlers translate the viewer's events into moves on the grid and keep the picture in step:
// every cube is visible exactly when its cell is lit, except the hovered cube's neighbours while
// the move preview has them inverted.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/grid.h"
#include "scene/cadencer.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/cubelattice.h"
#include "scene/dummycube.h"
#include "scene/lightsource.h"
#include "scene/scene.h"

class QMouseEvent;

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

  // The grid and its cubes travel together: each operation that changes a cell sets its cube's
  // visibility in the same step.

  // Builds the grid and its cubes, all lit; once per window, before it is shown. Throws
  // GridSizeError ("Range check error", "Out of memory") before creating anything.
  void SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z);
  void SetAllCells(bool value);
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

  // What the window owns, named as in its form so tests can reach them.
  TGLScene GLScene;
  TGLLightSource& GLLightSource2;
  TGLDummyCube& gldcCamera;
  TGLCamera& GLCamera;
  TGLLightSource& GLLightSource;
  TGLCadencer GLCadencer;

  PuzzleGrid Cells;
  int LastMouseX = 0;
  int LastMouseY = 0;
  std::optional<TGLCube> HoverCube;
  double BlinkTime = 0.0;

  static constexpr double kBlinkSeconds = 0.5;

 public slots:
  void GLSceneViewerMouseDown(QMouseEvent* event);
  void GLSceneViewerMouseMove(QMouseEvent* event);
  void GLCadencerProgress(double deltaTime, double newTime);
  void btnRandomClick();
  void btnFillClick();
  void btnCleanClick();
  void btnCheckWinClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void HoverOver(const std::optional<TGLCube>& picked);
  // Returns the cubes the preview inverted to their cells, all but `keep`.
  void RestorePreviewedCubes(const std::optional<TGLCube>& keep);
  void ShowWinMessage();

  std::unique_ptr<Ui::frmGame> ui_;
  TGLCubeLattice* cubes_ = nullptr;
  std::vector<CellIndex> previewed_;  // cells whose cube the preview may have left inverted
};

}  // namespace cubeflip
