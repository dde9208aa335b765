// The game window's scene, its cubes, and the handlers that play the game.
#include "game/umain.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "game/apptitle.h"
#include "game/winmessage.h"
#include "puzzle/random.h"
#include "scene/picking.h"
#include "scene/sceneviewer.h"
#include "ui_frmGame.h"

namespace cubeflip {
namespace {

// Cube (i, j, k) sits at kSpacing * (i, j, k) with edge kCubeEdge, leaving a gap of 5 between
// neighbours.
constexpr float kSpacing = 10.0f;
constexpr float kCubeEdge = 5.0f;
constexpr float kCubeAlpha = 0.5f;
constexpr QVector4D kNormalColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr QVector4D kHighlightColour{1.0f, 0.0f, 0.0f, 1.0f};
// A cell costs its lamp and its cube; a game is refused when its cells would not fit.
constexpr std::uint64_t kBytesPerCell = 1 + TGLCubeLattice::kBytesPerCube;

}  // namespace

TfrmGame::TfrmGame(QWidget* owner)
    : QDialog(owner),
      GLLightSource2(GLScene.Objects().AddNewChild<TGLLightSource>()),
      gldcCamera(GLScene.Objects().AddNewChild<TGLDummyCube>()),
      GLCamera(gldcCamera.AddNewChild<TGLCamera>()),
      GLLightSource(GLScene.Objects().AddNewChild<TGLLightSource>()),
      GLCadencer(this),
      ui_(std::make_unique<Ui::frmGame>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  GLLightSource2.SetName("GLLightSource2");
  GLLightSource2.SetPosition({-100.0f, -50.0f, -100.0f});
  gldcCamera.SetName("gldcCamera");
  gldcCamera.SetPosition({25.0f, 25.0f, 25.0f});
  GLCamera.SetName("GLCamera");
  GLCamera.SetPosition({100.0f, 5.0f, 0.0f});
  GLCamera.SetTargetObject(&gldcCamera);
  GLCamera.SetFocalLength(50.0f);
  GLCamera.SetDepthOfView(200.0f);
  GLLightSource.SetName("GLLightSource");
  GLLightSource.SetPosition({100.0f, 50.0f, 100.0f});

  GLSceneViewer()->SetScene(&GLScene);
  GLSceneViewer()->SetCamera(&GLCamera);
  GLSceneViewer()->SetBackgroundColor(Qt::white);

  connect(GLSceneViewer(), &TGLSceneViewer::MouseDown, this, &TfrmGame::GLSceneViewerMouseDown);
  connect(GLSceneViewer(), &TGLSceneViewer::MouseMove, this, &TfrmGame::GLSceneViewerMouseMove);
  connect(&GLCadencer, &TGLCadencer::OnProgress, this, &TfrmGame::GLCadencerProgress);
  connect(ui_->btnRandom, &QPushButton::clicked, this, &TfrmGame::btnRandomClick);
  connect(ui_->btnFill, &QPushButton::clicked, this, &TfrmGame::btnFillClick);
  connect(ui_->btnClean, &QPushButton::clicked, this, &TfrmGame::btnCleanClick);
  connect(ui_->btnCheckWin, &QPushButton::clicked, this, &TfrmGame::btnCheckWinClick);

  Cells.SetCellChangedHandler([this](CellIndex cell, bool lit) {
    if (cubes_) cubes_->SetCubeVisible(cell, lit);
  });
}

// The scene goes before the widgets that show it: detach the viewer first.
TfrmGame::~TfrmGame() {
  GLSceneViewer()->SetScene(nullptr);
}

TGLSceneViewer* TfrmGame::GLSceneViewer() const {
  return ui_->GLSceneViewer;
}

void TfrmGame::SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z) {
  Cells.SetGridSize({x, y, z}, StorageBudget::ForThisMachine(kBytesPerCell));
  BuildGrid();
}

void TfrmGame::BuildGrid() {
  const GridSize size = Cells.Size();
  // Built again, the grid keeps its one lattice; nothing may still point into the old cubes.
  if (!cubes_) cubes_ = &GLScene.Objects().AddNewChild<TGLCubeLattice>();
  HoverCube.reset();
  previewed_.clear();
  cubes_->SetBox(size, kSpacing);
  cubes_->SetCubeSize({kCubeEdge, kCubeEdge, kCubeEdge});
  for (CellIndex c{}; c.i < size.x; ++c.i)
    for (c.j = 0; c.j < size.y; ++c.j)
      for (c.k = 0; c.k < size.z; ++c.k) SetCubeHighlight(TGLCube(*cubes_, c), false);

  // The target sits half a spacing beyond the middle of the cube centres, as the game always had.
  gldcCamera.SetPosition(QVector3D(static_cast<float>(size.x), static_cast<float>(size.y),
                                   static_cast<float>(size.z)) *
                         kSpacing / 2.0f);
  SetAllCells(true);
  RefreshCubes();
}

std::optional<TGLCube> TfrmGame::FindCube(std::int32_t i, std::int32_t j, std::int32_t k) {
  return cubes_ ? cubes_->CubeAt({i, j, k}) : std::nullopt;
}

CellIndex TfrmGame::ParseCubeName(const TGLCube& cube) const {
  return TGLCubeLattice::IndexFromName(cube.Name()).value_or(cube.Index());
}

void TfrmGame::SetCubeHighlight(const std::optional<TGLCube>& cube, bool on) {
  if (!cube) return;
  QVector4D colour = on ? kHighlightColour : kNormalColour;
  colour.setW(kCubeAlpha);
  TGLMaterial material;
  material.BlendingMode = TBlendingMode::bmTransparency;
  material.FrontProperties.Diffuse = colour;
  material.BackProperties.Diffuse = colour;
  cube->SetMaterial(material);
}

void TfrmGame::RefreshCubes() {
  const GridSize size = Cells.Size();
  for (CellIndex c{}; c.i < size.x; ++c.i)
    for (c.j = 0; c.j < size.y; ++c.j)
      for (c.k = 0; c.k < size.z; ++c.k) cubes_->SetCubeVisible(c, Cells.IsLit(c));
  previewed_.clear();
}

void TfrmGame::SetAllCells(bool value) {
  Cells.SetAllCells(value);
}

void TfrmGame::RandomizeGrid() {
  Cells.RandomizeGrid(FreshSeed());
}

void TfrmGame::ToggleCube(const std::optional<TGLCube>& cube) {
  if (!cube) return;
  Cells.ToggleCell(ParseCubeName(*cube));
}

void TfrmGame::BlinkNeighbours(const std::optional<TGLCube>& cube) {
  if (!cube) return;
  const CellIndex centre = ParseCubeName(*cube);
  for (const CellIndex& step : kFaceNeighbourSteps) {
    const CellIndex cell = centre + step;
    if (const auto neighbour = FindCube(cell.i, cell.j, cell.k)) {
      neighbour->SetVisible(!neighbour->Visible());
      if (std::find(previewed_.begin(), previewed_.end(), cell) == previewed_.end()) {
        previewed_.push_back(cell);
      }
    }
  }
}

void TfrmGame::RestorePreviewedCubes(const std::optional<TGLCube>& keep) {
  const auto kept = std::remove_if(previewed_.begin(), previewed_.end(), [&](CellIndex cell) {
    if (keep && keep->Index() == cell) return false;
    cubes_->SetCubeVisible(cell, Cells.IsLit(cell));
    return true;
  });
  previewed_.erase(kept, previewed_.end());
}

void TfrmGame::GLSceneViewerMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    LastMouseX = at.x();
    LastMouseY = at.y();
  } else if (event->button() == Qt::LeftButton) {
    ToggleCube(HoverCube);
    if (IsSolved()) ShowWinMessage();
  }
}

void TfrmGame::GLSceneViewerMouseMove(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons() == Qt::RightButton && event->modifiers() == Qt::NoModifier) {
    GLCamera.MoveAroundTarget(LastMouseY - at.y(), LastMouseX - at.x());
    LastMouseX = at.x();
    LastMouseY = at.y();
    return;
  }
  HoverOver(PickCube(GLScene, GLSceneViewer()->Camera(), GLSceneViewer()->width(),
                     GLSceneViewer()->height(), at.x(), at.y()));
}

void TfrmGame::HoverOver(const std::optional<TGLCube>& picked) {
  // Every small move over the same cube lands here; recolouring it blue and red again would only
  // ask for a repaint that changes nothing.
  if (picked && picked == HoverCube) {
    SetCubeHighlight(HoverCube, true);
    return;
  }
  SetCubeHighlight(HoverCube, false);
  if (!picked) {
    HoverCube.reset();
    // Only previewed cubes can differ from their cells, so restoring them brings every cube back
    // to its cell without visiting the whole grid.
    RestorePreviewedCubes(std::nullopt);
    return;
  }
  // Moving straight from cube to cube must not leave the old cube's neighbours inverted. The new
  // cube itself stays as it is, even when the preview is showing it, so it does not vanish from
  // under the pointer.
  RestorePreviewedCubes(picked);
  HoverCube = picked;
  SetCubeHighlight(HoverCube, true);
}

void TfrmGame::GLCadencerProgress(double deltaTime, double /*newTime*/) {
  BlinkTime += deltaTime;
  if (BlinkTime >= kBlinkSeconds) {
    BlinkNeighbours(HoverCube);
    BlinkTime = 0.0;
  }
}

void TfrmGame::btnRandomClick() {
  RandomizeGrid();
}
void TfrmGame::btnFillClick() {
  SetAllCells(true);
}
void TfrmGame::btnCleanClick() {
  SetAllCells(false);
}

void TfrmGame::btnCheckWinClick() {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(),
                  IsSolved() ? kSolvedVerdict : kUnsolvedVerdict, QMessageBox::Ok, this);
  box.exec();
}

void TfrmGame::ShowWinMessage() {
  QMessageBox box(QMessageBox::Information, kWinMessageCaption, WinMessageText(), QMessageBox::Ok,
                  this);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.show();
  box.move(box.screen()->availableGeometry().center() - box.rect().center());
  box.exec();
}

void TfrmGame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  move(screen()->availableGeometry().center() - rect().center());
}

// Esc and Enter do nothing in the game: only the close box or Alt+F4 end it.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace cubeflip
