// The game window's events, translated into moves, history steps and the view's state.
#include "game/umain.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

#include "game/apptitle.h"
#include "game/machinememory.h"
#include "game/winmessage.h"
#include "puzzle/random.h"
#include "scene/picking.h"
#include "scene/sceneviewer.h"
#include "ui_frmGame.h"

namespace cubeflip {
namespace {

// A cell costs its lamp, its cube, and its start board in the play session; a game is refused when
// its cells would not fit.
constexpr std::uint64_t kBytesPerCell = 2 + TGLCubeLattice::kBytesPerCube;

}  // namespace

TfrmGame::TfrmGame(QWidget* owner)
    : QDialog(owner),
      GLScene(scene_.scene),
      GLLightSource2(scene_.light2),
      gldcCamera(scene_.target),
      GLCamera(scene_.camera),
      GLLightSource(scene_.light),
      GLCadencer(this),
      Cells(session_.Grid()),
      ui_(std::make_unique<Ui::frmGame>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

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

  // A changed cell shows its new state, whatever the preview had made of it.
  Cells.SetCellChangedHandler([this](CellIndex cell, bool) {
    if (!scene_.Cubes()) return;
    view_.DropPreview(cell);
    ShowCell(cell);
  });
}

// The scene goes before the widgets that show it: detach the viewer first.
TfrmGame::~TfrmGame() {
  GLSceneViewer()->SetScene(nullptr);
}

TGLSceneViewer* TfrmGame::GLSceneViewer() const {
  return ui_->GLSceneViewer;
}

std::optional<TGLCube> TfrmGame::HoverCube() const {
  if (!view_.hover) return std::nullopt;
  return TGLCube(*scene_.Cubes(), *view_.hover);
}

void TfrmGame::SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z) {
  Cells.SetGridSize({x, y, z}, MachineStorageBudget(kBytesPerCell));
  BuildGrid();
}

void TfrmGame::BuildGrid() {
  // Built again, nothing may still point into the old cubes.
  view_ = ViewState{};
  scene_.Build(Cells.Size());
  SetAllCells(true);
  RefreshCubes();
}

void TfrmGame::ShowCell(CellIndex cell) {
  scene_.ShowLook(cell, LookOfCell(Cells, view_, cell));
}

std::optional<TGLCube> TfrmGame::FindCube(std::int32_t i, std::int32_t j, std::int32_t k) {
  return scene_.Cubes() ? scene_.Cubes()->CubeAt({i, j, k}) : std::nullopt;
}

CellIndex TfrmGame::ParseCubeName(const TGLCube& cube) const {
  return TGLCubeLattice::IndexFromName(cube.Name()).value_or(cube.Index());
}

void TfrmGame::SetCubeHighlight(const std::optional<TGLCube>& cube, bool on) {
  if (cube) scene_.Paint(cube->Index(), on ? CellTint::Highlight : CellTint::Normal);
}

void TfrmGame::RefreshCubes() {
  view_.previewInverted.clear();
  ForEachCell(Cells.Size(), [this](CellIndex cell) { ShowCell(cell); });
}

void TfrmGame::SetAllCells(bool value) {
  Cells.SetAllCells(value);
  session_.Begin();
}

void TfrmGame::RandomizeGrid() {
  Cells.RandomizeGrid(FreshSeed());
  session_.Begin();
}

void TfrmGame::ToggleCube(const std::optional<TGLCube>& cube) {
  if (cube) session_.Press(ParseCubeName(*cube));
}

void TfrmGame::BlinkNeighbours(const std::optional<TGLCube>& cube) {
  if (!cube) return;
  const CellIndex centre = ParseCubeName(*cube);
  for (const CellIndex& step : kFaceNeighbourSteps) {
    const CellIndex cell = centre + step;
    if (!Cells.Contains(cell)) continue;
    view_.TogglePreview(cell);
    ShowCell(cell);
  }
}

void TfrmGame::RestorePreviewedCubes(std::optional<CellIndex> keep) {
  std::vector<CellIndex> restored;
  std::swap(restored, view_.previewInverted);
  for (CellIndex cell : restored) {
    if (cell == keep) {
      view_.previewInverted.push_back(cell);
    } else {
      ShowCell(cell);
    }
  }
}

void TfrmGame::GLSceneViewerMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    LastMouseX = at.x();
    LastMouseY = at.y();
  } else if (event->button() == Qt::LeftButton) {
    ToggleCube(HoverCube());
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
  const std::optional<CellIndex> before = view_.hover;
  const std::optional<CellIndex> after =
      picked ? std::optional(picked->Index()) : std::optional<CellIndex>();
  // Every small move over the same cube lands here; nothing changes, so nothing is repainted.
  if (after && after == before) return;
  view_.hover = after;
  // Moving straight from cube to cube must not leave the old cube's neighbours inverted. The new
  // cube itself stays as it is, even when the preview is showing it, so it does not vanish from
  // under the pointer. Only previewed cubes can differ from their cells, so restoring them brings
  // every cube back to its cell without visiting the whole grid.
  RestorePreviewedCubes(after);
  if (before) ShowCell(*before);
  if (after) ShowCell(*after);
}

void TfrmGame::GLCadencerProgress(double deltaTime, double /*newTime*/) {
  BlinkTime += deltaTime;
  if (BlinkTime >= kBlinkSeconds) {
    BlinkNeighbours(HoverCube());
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

void TfrmGame::StepHistory(bool (PlaySession::*step)()) {
  (session_.*step)();
  RestorePreviewedCubes(std::nullopt);
}

void TfrmGame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  move(screen()->availableGeometry().center() - rect().center());
}

// Esc and Enter do nothing in the game: only the close box or Alt+F4 end it. The other keys reach
// the extras beyond the mouse game.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  const bool plain = modifiers == Qt::NoModifier;
  const bool ctrl = modifiers == Qt::ControlModifier;
  const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  if ((ctrl && key == Qt::Key_Z) || (plain && key == Qt::Key_U)) {
    StepHistory(&PlaySession::Undo);
  } else if ((ctrl && key == Qt::Key_Y) || (ctrlShift && key == Qt::Key_Z) ||
             (plain && key == Qt::Key_R)) {
    StepHistory(&PlaySession::Redo);
  } else if (plain && key == Qt::Key_F5) {
    StepHistory(&PlaySession::Restart);
  } else if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    // nothing, as the mouse game always had it
  } else {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
}

}  // namespace cubeflip
