// The game window's events, translated into commands for the game core, and the changes it answers
// followed in the picture, the card and the background work.
#include "game/umain.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include "game/apptitle.h"
#include "game/gamekeys.h"
#include "game/machinememory.h"
#include "game/winmessage.h"
#include "puzzle/random.h"
#include "scene/picking.h"
#include "scene/sceneviewer.h"
#include "ui_frmGame.h"
#include "view/statuscard.h"

namespace cubeflip {
namespace {

// A cell costs its lamp, its cube, and its start board in the play session; a game is refused when
// its cells would not fit.
constexpr std::uint64_t kBytesPerCell = 2 + TGLCubeLattice::kBytesPerCube;
constexpr double kWheelNotch = 120.0;  // Qt's units of one wheel notch

}  // namespace

TfrmGame::TfrmGame(QWidget* owner)
    : QDialog(owner),
      GLScene(scene_.scene),
      GLLightSource2(scene_.light2),
      gldcCamera(scene_.target),
      GLCamera(scene_.camera),
      GLLightSource(scene_.light),
      GLCadencer(this),
      Cells(core_.Board()),
      BlinkTime(core_.BlinkTime()),
      ui_(std::make_unique<Ui::frmGame>()) {
  ui_->setupUi(this);
  card_ = new TStatusCard(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  GLSceneViewer()->SetScene(&GLScene);
  GLSceneViewer()->SetCamera(&GLCamera);
  GLSceneViewer()->SetBackgroundColor(Qt::white);

  connect(GLSceneViewer(), &TGLSceneViewer::MouseDown, this, &TfrmGame::GLSceneViewerMouseDown);
  connect(GLSceneViewer(), &TGLSceneViewer::MouseMove, this, &TfrmGame::GLSceneViewerMouseMove);
  connect(GLSceneViewer(), &TGLSceneViewer::MouseWheel, this, &TfrmGame::GLSceneViewerMouseWheel);
  connect(&GLCadencer, &TGLCadencer::OnProgress, this, &TfrmGame::GLCadencerProgress);
  connect(ui_->btnRandom, &QPushButton::clicked, this, &TfrmGame::btnRandomClick);
  connect(ui_->btnFill, &QPushButton::clicked, this, &TfrmGame::btnFillClick);
  connect(ui_->btnClean, &QPushButton::clicked, this, &TfrmGame::btnCleanClick);
  connect(ui_->btnCheckWin, &QPushButton::clicked, this, &TfrmGame::btnCheckWinClick);
}

// The scene goes before the widgets that show it: detach the viewer first.
TfrmGame::~TfrmGame() {
  GLSceneViewer()->SetScene(nullptr);
}

TGLSceneViewer* TfrmGame::GLSceneViewer() const {
  return ui_->GLSceneViewer;
}

std::optional<TGLCube> TfrmGame::HoverCube() const {
  if (!View().hover) return std::nullopt;
  return TGLCube(*scene_.Cubes(), *View().hover);
}

void TfrmGame::SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z) {
  core_.SetGridSize({x, y, z}, MachineStorageBudget(kBytesPerCell));
  BuildGrid();
}

void TfrmGame::BuildGrid() {
  scene_.Build(Cells.Size());
  scene_.FollowCamera(core_);
  SetAllCells(true);
  RefreshCubes();
}

void TfrmGame::Follow(const Changes& changes) {
  scene_.Follow(changes, core_);
  if (changes.card) RefreshCard();
  for (const SolverWork& work : changes.work) StartWork(work);
  if (!changes.clipboard.empty()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(changes.clipboard));
  }
  if (changes.winMessage) ShowWinMessage();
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
  Apply(cmd::EndPreview{});
}

void TfrmGame::BlinkNeighbours(const std::optional<TGLCube>& cube) {
  if (cube) Apply(cmd::Blink{ParseCubeName(*cube)});
}

void TfrmGame::ToggleCube(const std::optional<TGLCube>& cube) {
  if (!cube) return;
  Changes changes = core_.Apply(cmd::Press{ParseCubeName(*cube)});
  changes.winMessage = false;
  Follow(changes);
}

void TfrmGame::SetAllCells(bool value) {
  BeginWithBoard(
      std::vector<std::uint8_t>(static_cast<std::size_t>(Cells.Size().CellCount()), value ? 1 : 0));
}

void TfrmGame::BeginWithBoard(const std::vector<std::uint8_t>& board) {
  Apply(cmd::NewBoard{board});
}

// Making a large random board winnable needs its size's solver, which can take a good part of a
// second to build, and a long box's board takes a while to judge: the board is drawn and made
// winnable on the worker while the game goes on, and a new session begins on it once it is ready,
// so nothing done meanwhile reaches the new board.
void TfrmGame::RandomizeGrid() {
  PuzzleGrid board = Cells;
  board.SetCellChangedHandler(nullptr);
  dealWork_.Run(
      [this, board = std::move(board), seed = FreshSeed()](const CancelToken& cancel) mutable {
        board.RandomizeGrid(seed, cancel);
        return std::function<void()>([this, dealt = board.Board()] { BeginWithBoard(dealt); });
      });
}

void TfrmGame::StartWork(SolverWork work) {
  // A level's deal and a random deal both make the next board: the newer one wins.
  TBackgroundWork& worker = work.purpose == SolverPurpose::Par     ? parWork_
                            : work.purpose == SolverPurpose::Level ? dealWork_
                                                                   : hintWork_;
  SolverAnswer failed{work.purpose, work.generation, std::nullopt, {}};
  worker.Run(
      [this, work = std::move(work)](const CancelToken& cancel) {
        SolverAnswer answer = CarryOut(work, cancel);
        return std::function<void()>([this, answer = std::move(answer)] { Apply(answer); });
      },
      [this, failed](const std::string& reason) mutable {
        failed.failure = reason;
        Apply(failed);
      });
}

void TfrmGame::RefreshCard() {
  const bool shown = View().card || View().controls;
  if (card_->isHidden() == shown) {
    card_->setVisible(shown);
    card_->raise();
  }
  if (shown)
    card_->Show(View().controls ? std::vector<std::string>{} : StatusLines(core_.Status()));
}

void TfrmGame::GLSceneViewerMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    LastMouseX = at.x();
    LastMouseY = at.y();
  } else if (event->button() == Qt::LeftButton) {
    // The move is at the cube the last pointer motion picked, not at a fresh pick here.
    Apply(cmd::Press{View().hover});
  }
}

void TfrmGame::GLSceneViewerMouseMove(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons() == Qt::RightButton && event->modifiers() == Qt::NoModifier) {
    Apply(cmd::OrbitBy{static_cast<double>(at.x() - LastMouseX),
                       static_cast<double>(at.y() - LastMouseY)});
    LastMouseX = at.x();
    LastMouseY = at.y();
    return;
  }
  const std::optional<TGLCube> picked =
      PickCube(GLScene, GLSceneViewer()->Camera(), GLSceneViewer()->width(),
               GLSceneViewer()->height(), at.x(), at.y());
  Apply(cmd::PointerOver{picked ? std::optional(picked->Index()) : std::nullopt});
}

// The wheel zooms: forward lengthens the focal length, narrowing the view.
void TfrmGame::GLSceneViewerMouseWheel(QWheelEvent* event) {
  Apply(cmd::Zoom{event->angleDelta().y() / kWheelNotch});
  event->accept();
}

void TfrmGame::GLCadencerProgress(double deltaTime, double /*newTime*/) {
  Apply(cmd::Tick{deltaTime});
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
  Apply(cmd::Shown{});
  move(screen()->availableGeometry().center() - rect().center());
}

// Esc and Enter do nothing in the game (their rows send nothing): only the close box or Alt+F4 end
// it. Keys beyond the table are left to the dialog.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  if (const CommandRow* row = RowForKey(event->key(), event->modifiers())) {
    Command command = row->command;
    if (auto* paste = std::get_if<cmd::PasteCode>(&command)) {
      // No code of this box is longer: a longer text is turned down without copying all of it.
      const auto longest = static_cast<qsizetype>(Cells.Size().CellCount() / 5 + 100);
      paste->text = QGuiApplication::clipboard()->text().left(longest).toStdString();
    }
    Apply(command);
    event->accept();
  } else {
    QDialog::keyPressEvent(event);
  }
}

}  // namespace cubeflip
