// The game window's events, translated into moves, history steps and the view's state.
#include "game/umain.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/apptitle.h"
#include "game/machinememory.h"
#include "game/winmessage.h"
#include "puzzle/random.h"
#include "puzzle/solver.h"
#include "puzzle/solvercache.h"
#include "scene/picking.h"
#include "scene/sceneviewer.h"
#include "ui_frmGame.h"
#include "view/statuscard.h"

namespace cubeflip {
namespace {

// A cell costs its lamp, its cube, and its start board in the play session; a game is refused when
// its cells would not fit.
constexpr std::uint64_t kBytesPerCell = 2 + TGLCubeLattice::kBytesPerCube;

// A camera key turns the box as a drag of this many pixels would.
constexpr double kOrbitKeyPixels = 5.0;
// One notch of the wheel multiplies or divides the focal length by this.
constexpr float kZoomPerNotch = 1.1f;
constexpr float kShortestFocalLength = 20.0f;
constexpr float kLongestFocalLength = 200.0f;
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
      Cells(session_.Grid()),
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
  ShowAllCells();
}

void TfrmGame::ShowAllCells() {
  ForEachCell(Cells.Size(), [this](CellIndex cell) { ShowCell(cell); });
}

void TfrmGame::SetBoard(const std::vector<std::uint8_t>& board) {
  Cells.SetBoard(board);
  BeginSession();
}

void TfrmGame::SetAllCells(bool value) {
  Cells.SetAllCells(value);
  BeginSession();
}

// Making a large random board winnable needs its size's solver, which can take a good part of a
// second to build, and a long box's board takes a while to judge: the board is drawn and made
// winnable on another thread while the program waits under a wait cursor, repainting but taking no
// input. Then the grid takes the board, and the cubes whose cells changed follow.
void TfrmGame::RandomizeGrid() {
  PuzzleGrid board = BoardCopy();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop wait;
  TBackgroundWork draw;
  draw.Run([&board, &wait, seed = FreshSeed()](const CancelToken& cancel) {
    board.RandomizeGrid(seed, cancel);
    return [&wait] { wait.quit(); };
  });
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  QApplication::restoreOverrideCursor();
  Cells.SetBoard(board.Board());
  BeginSession();
}

void TfrmGame::BeginSession() {
  session_.Begin();
  FollowBoardWithHints(std::nullopt);
  if (isVisible()) WorkOutPar();
}

// Par belongs to a game being played: it is worked out once the window shows, for the board the
// game starts from.
void TfrmGame::WorkOutPar() {
  if (!LightsOutSolver::Covers(Cells.Size())) return;
  parWork_.Run([this, board = BoardCopy()](const CancelToken& cancel) {
    const std::shared_ptr<const LightsOutSolver> solver = SolverFor(board.Size(), cancel);
    const auto par = solver ? solver->ShortestKnownSolution(board, cancel) : std::nullopt;
    return [this, par] {
      if (!par) return;
      session_.SetStartPar({static_cast<std::int64_t>(par->presses.size()), par->exact});
      RefreshCard();
    };
  });
}

PuzzleGrid TfrmGame::BoardCopy() const {
  PuzzleGrid board = Cells;
  board.SetCellChangedHandler(nullptr);
  return board;
}

void TfrmGame::ToggleCube(const std::optional<TGLCube>& cube) {
  if (!cube) return;
  const CellIndex cell = ParseCubeName(*cube);
  session_.Press(cell);
  FollowBoardWithHints(cell);
  NoteIfSolved();
}

void TfrmGame::FollowBoardWithHints(std::optional<CellIndex> pressed) {
  switch (view_.hints) {
    case ViewState::Hints::Off:
      return;
    case ViewState::Hints::NextMove:
      view_.hints = ViewState::Hints::Off;
      ShowHintMarks({});
      return;
    case ViewState::Hints::Solution:
      break;
  }
  // Pressing a cell of a solution leaves a solution without it; pressing another adds it.
  if (pressed) {
    std::vector<CellIndex> marks = view_.hintMarks;
    const auto at = std::lower_bound(marks.begin(), marks.end(), *pressed, VisitingOrder());
    if (at != marks.end() && *at == *pressed) {
      marks.erase(at);
    } else {
      marks.insert(at, *pressed);
    }
    ShowHintMarks(std::move(marks));
  }
  AskForHints(ViewState::Hints::Solution);
}

void TfrmGame::AskForHints(ViewState::Hints hints) {
  view_.hints = hints;
  hintWork_.Run([this, hints, board = BoardCopy()](const CancelToken& cancel) {
    const std::shared_ptr<const LightsOutSolver> solver = SolverFor(board.Size(), cancel);
    auto solution = solver ? solver->ShortestKnownSolution(board, cancel) : std::nullopt;
    return [this, hints, solution = std::move(solution)]() mutable {
      if (view_.hints != hints) return;
      std::vector<CellIndex> marks =
          solution ? std::move(solution->presses) : std::vector<CellIndex>{};
      if (hints == ViewState::Hints::NextMove) {
        if (marks.empty()) {
          view_.hints = ViewState::Hints::Off;
          return;
        }
        marks.resize(1);
        session_.CountHint();
      }
      ShowHintMarks(std::move(marks));
      RefreshCard();
    };
  });
}

// A solution shown on a large box has hundreds of thousands of marks, and a move changes few of
// them: only the cells whose mark comes or goes are shown again.
void TfrmGame::ShowHintMarks(std::vector<CellIndex> cells) {
  std::swap(cells, view_.hintMarks);
  std::vector<CellIndex> changed;
  std::set_symmetric_difference(cells.begin(), cells.end(), view_.hintMarks.begin(),
                                view_.hintMarks.end(), std::back_inserter(changed),
                                VisitingOrder());
  for (CellIndex cell : changed) ShowCell(cell);
}

void TfrmGame::NoteIfSolved() {
  if (!solvedInMoves_ && IsSolved()) {
    solvedInMoves_ = session_.MoveCount();
    clockRunning_ = false;
  }
  RefreshCard();
}

void TfrmGame::RefreshCard() {
  if (!card_->isVisible()) return;
  StatusFacts facts;
  facts.moves = session_.MoveCount();
  facts.hints = session_.HintsUsed();
  if (!LightsOutSolver::Covers(Cells.Size())) {
    facts.par.state = ParFacts::State::Unchecked;
  } else if (const auto& par = session_.StartPar()) {
    facts.par = {ParFacts::State::Known, par->moves, par->exact};
  }
  facts.seconds = playSeconds_;
  facts.solved = solvedInMoves_.has_value();
  facts.solvedMoves = solvedInMoves_.value_or(0);
  card_->SetLines(StatusLines(facts));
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
  // The pointer takes the hover back from the keyboard cursor.
  if (const std::optional<CellIndex> cursor = view_.cursor) {
    view_.cursor.reset();
    ShowCell(*cursor);
  }
  const std::optional<TGLCube> picked =
      PickCube(GLScene, GLSceneViewer()->Camera(), GLSceneViewer()->width(),
               GLSceneViewer()->height(), at.x(), at.y());
  HoverOver(picked ? std::optional(picked->Index()) : std::nullopt);
}

void TfrmGame::HoverOver(std::optional<CellIndex> after) {
  const std::optional<CellIndex> before = view_.hover;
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
  if (clockRunning_) {
    const auto shownSecond = static_cast<std::int64_t>(playSeconds_);
    playSeconds_ += deltaTime;
    if (static_cast<std::int64_t>(playSeconds_) != shownSecond) RefreshCard();
  }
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
  const bool changed = (session_.*step)();
  RestorePreviewedCubes(std::nullopt);
  if (!changed) return;
  FollowBoardWithHints(std::nullopt);
  NoteIfSolved();
}

void TfrmGame::MoveCursor(CursorKey key) {
  const GridSize size = Cells.Size();
  if (size.CellCount() == 0) return;
  const CameraFrame camera = scene_.CameraFrame();
  if (view_.cursor) {
    SetCursor(StepCursor(*view_.cursor, LatticeStepFor(key, camera), size, view_.peel));
  } else if (view_.hover && !view_.peel.Hides(size, *view_.hover)) {
    SetCursor(view_.hover);
  } else {
    SetCursor(FirstCursorCell(size, view_.peel, camera));
  }
}

// The cursor's cell is the hovered cell while the cursor is shown.
void TfrmGame::SetCursor(std::optional<CellIndex> cell) {
  const std::optional<CellIndex> before = view_.cursor;
  if (cell == before) return;
  view_.cursor = cell;
  if (before) ShowCell(*before);
  HoverOver(cell);
  if (cell) ShowCell(*cell);
}

void TfrmGame::PressAtCursor() {
  if (!view_.cursor) return;
  ToggleCube(HoverCube());
  if (IsSolved()) ShowWinMessage();
}

void TfrmGame::Peel(bool more) {
  const GridSize size = Cells.Size();
  if (more && view_.peel.layers == 0) view_.peel = PeelFacing(scene_.CameraFrame());
  std::int32_t layer = 0;  // the one layer that comes or goes
  if (more) {
    if (!view_.peel.PeelOneMore(size)) return;
    layer = view_.peel.InnermostLayer(size);
  } else {
    if (view_.peel.layers == 0) return;
    layer = view_.peel.InnermostLayer(size);
    view_.peel.PutOneBack();
  }
  // The cursor may not stay in a peeled layer: it moves inwards to the first layer left.
  if (view_.cursor && view_.peel.Hides(size, *view_.cursor)) {
    SetCursor(view_.peel.FirstLeftFrom(size, *view_.cursor));
  }
  ForEachCellInLayer(size, view_.peel.axis, layer, [this](CellIndex cell) { ShowCell(cell); });
}

void TfrmGame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  clockRunning_ = !solvedInMoves_;
  if (!session_.StartPar()) WorkOutPar();
  move(screen()->availableGeometry().center() - rect().center());
}

// Esc and Enter do nothing in the game: only the close box or Alt+F4 end it. The other keys reach
// the extras beyond the mouse game.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  const std::optional<GameCommand> command = CommandForKey(event->key(), event->modifiers());
  if (command) {
    Execute(*command);
    event->accept();
  } else {
    QDialog::keyPressEvent(event);
  }
}

void TfrmGame::Execute(GameCommand command) {
  switch (command) {
    case GameCommand::Nothing:
      return;
    case GameCommand::Undo:
      StepHistory(&PlaySession::Undo);
      return;
    case GameCommand::Redo:
      StepHistory(&PlaySession::Redo);
      return;
    case GameCommand::Restart:
      StepHistory(&PlaySession::Restart);
      return;
    case GameCommand::CursorLeft:
      MoveCursor(CursorKey::Left);
      return;
    case GameCommand::CursorRight:
      MoveCursor(CursorKey::Right);
      return;
    case GameCommand::CursorUp:
      MoveCursor(CursorKey::Up);
      return;
    case GameCommand::CursorDown:
      MoveCursor(CursorKey::Down);
      return;
    case GameCommand::CursorAway:
      MoveCursor(CursorKey::Away);
      return;
    case GameCommand::CursorTowards:
      MoveCursor(CursorKey::Towards);
      return;
    case GameCommand::PressAtCursor:
      PressAtCursor();
      return;
    // Dragging left turns the box as the pointer goes: a turn of +5 degrees, like LastMouseX - X.
    case GameCommand::OrbitLeft:
      GLCamera.MoveAroundTarget(0.0, kOrbitKeyPixels);
      return;
    case GameCommand::OrbitRight:
      GLCamera.MoveAroundTarget(0.0, -kOrbitKeyPixels);
      return;
    case GameCommand::OrbitUp:
      GLCamera.MoveAroundTarget(kOrbitKeyPixels, 0.0);
      return;
    case GameCommand::OrbitDown:
      GLCamera.MoveAroundTarget(-kOrbitKeyPixels, 0.0);
      return;
    case GameCommand::CameraHome:
      scene_.ResetCamera();
      return;
    case GameCommand::PeelLayer:
      Peel(true);
      return;
    case GameCommand::PutLayerBack:
      Peel(false);
      return;
    case GameCommand::Spread:
      scene_.SetSpacing(
          std::min(scene_.Spacing() + GameScene::kSpacingStep, GameScene::kWidestSpacing));
      return;
    case GameCommand::Close:
      scene_.SetSpacing(std::max(scene_.Spacing() - GameScene::kSpacingStep, GameScene::kSpacing));
      return;
    case GameCommand::ToggleGhosts:
      view_.ghosts = !view_.ghosts;
      ShowAllCells();
      return;
    // Hints need the solver; on boxes beyond it the keys do nothing.
    case GameCommand::ShowHint:
      if (LightsOutSolver::Covers(Cells.Size())) AskForHints(ViewState::Hints::NextMove);
      return;
    case GameCommand::ToggleSolution:
      if (view_.hints == ViewState::Hints::Solution) {
        hintWork_.Cancel();
        view_.hints = ViewState::Hints::Off;
        ShowHintMarks({});
      } else if (LightsOutSolver::Covers(Cells.Size())) {
        session_.CountHint();
        AskForHints(ViewState::Hints::Solution);
        RefreshCard();
      }
      return;
    case GameCommand::ToggleCard:
      card_->setVisible(!card_->isVisible());
      card_->raise();
      RefreshCard();
      return;
    case GameCommand::ToggleContrast:
      view_.contrast = !view_.contrast;
      if (view_.hover) ShowCell(*view_.hover);
      for (CellIndex cell : view_.hintMarks) ShowCell(cell);
      return;
  }
}

// The wheel zooms: forward lengthens the focal length, narrowing the view.
void TfrmGame::GLSceneViewerMouseWheel(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / kWheelNotch;
  const float focalLength =
      GLCamera.FocalLength() * static_cast<float>(std::pow(kZoomPerNotch, notches));
  GLCamera.SetFocalLength(std::clamp(focalLength, kShortestFocalLength, kLongestFocalLength));
  event->accept();
}

}  // namespace cubeflip
