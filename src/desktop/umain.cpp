// The game window's events, translated into the game driver's calls, and what the driver asks of
// the window: the card, the map, the picker, the background work, the clipboard and the win
// message.
#include "desktop/umain.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QWheelEvent>
#include <limits>

#include "core/gamebudget.h"
#include "desktop/apptitle.h"
#include "desktop/gamekeys.h"
#include "desktop/machinememory.h"
#include "desktop/scene/sceneviewer.h"
#include "desktop/winmessage.h"
#include "scene/picking.h"
#include "ui_frmGame.h"
#include "view/statuscard.h"

namespace cubeflip {
namespace {

constexpr double kWheelNotch = 120.0;  // Qt's units of one wheel notch

PointerButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    default:
      return kOtherButton;
  }
}

unsigned ButtonsOf(Qt::MouseButtons buttons) {
  unsigned held = kNoButton;
  if (buttons & Qt::LeftButton) held |= kLeftButton;
  if (buttons & Qt::RightButton) held |= kRightButton;
  if (buttons & ~(Qt::LeftButton | Qt::RightButton)) held |= kOtherButton;
  return held;
}

}  // namespace

TfrmGame::TfrmGame(QWidget* owner)
    : QDialog(owner),
      driver_(*this),
      GLScene(driver_.Scene().scene),
      GLLightSource2(driver_.Scene().light2),
      gldcCamera(driver_.Scene().target),
      GLCamera(driver_.Scene().camera),
      GLLightSource(driver_.Scene().light),
      GLCadencer(this),
      Cells(driver_.Core().Board()),
      BlinkTime(driver_.Core().BlinkTime()),
      ui_(std::make_unique<Ui::frmGame>()) {
  ui_->setupUi(this);
  map_ = new TLayerMap(this);
  card_ = new TStatusCard(this);
  windowSize_ = size();
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  GLSceneViewer()->SetScene(&GLScene);
  GLSceneViewer()->SetCamera(&GLCamera);
  GLSceneViewer()->SetBackgroundColor(Qt::white);

  connect(GLSceneViewer(), &TGLSceneViewer::MouseDown, this, &TfrmGame::GLSceneViewerMouseDown);
  connect(GLSceneViewer(), &TGLSceneViewer::MouseUp, this, &TfrmGame::GLSceneViewerMouseUp);
  connect(GLSceneViewer(), &TGLSceneViewer::MouseMove, this, &TfrmGame::GLSceneViewerMouseMove);
  connect(GLSceneViewer(), &TGLSceneViewer::MouseWheel, this, &TfrmGame::GLSceneViewerMouseWheel);
  connect(&GLCadencer, &TGLCadencer::OnProgress, this, &TfrmGame::GLCadencerProgress);
  connect(ui_->btnRandom, &QPushButton::clicked, this, &TfrmGame::btnRandomClick);
  connect(ui_->btnFill, &QPushButton::clicked, this, &TfrmGame::btnFillClick);
  connect(ui_->btnClean, &QPushButton::clicked, this, &TfrmGame::btnCleanClick);
  connect(ui_->btnCheckWin, &QPushButton::clicked, this, &TfrmGame::btnCheckWinClick);
  // Each column as wide as its longest text. The list takes clicks only, never the focus (its form
  // says so), so every key still reaches the game: P hides it again.
  ui_->lstLevels->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(ui_->lstLevels, &QTreeWidget::itemClicked, this, &TfrmGame::lstLevelsClick);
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
  return TGLCube(*driver_.Scene().Cubes(), *View().hover);
}

// The desktop sets up a box in slices only from the menu.
void TfrmGame::SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z) {
  constexpr GameSetup::Pace kAtOnce{std::numeric_limits<std::int64_t>::max(), 1};
  BeginSetUp(x, y, z, kAtOnce);
  // Sized again while it shows, the window plays the new game at once.
  if (isVisible()) driver_.Shown();
}

bool TfrmGame::BeginSetUp(std::int32_t x, std::int32_t y, std::int32_t z,
                          const GameSetup::Pace& pace) {
  return driver_.Start({x, y, z}, GameStorageBudget(MachineAvailableBytes()), pace);
}

bool TfrmGame::SetUpStep() {
  return driver_.SetUpStep();
}

void TfrmGame::Draw(const Redraw& redraw) {
  if (redraw.card) RefreshCard();
  if (redraw.map) RefreshMap();
  if (redraw.picker) {
    RefreshPicker();
  } else if (redraw.playedLevel) {
    MarkPlayedLevel(false);  // another level dealt while the list is open
  }
}

void TfrmGame::WriteClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TfrmGame::ReadClipboard() {
  driver_.Paste(QGuiApplication::clipboard()->text().toStdString());
}

std::optional<CellIndex> TfrmGame::CellAt(double x, double y) const {
  const std::optional<TGLCube> picked =
      PickCube(GLScene, GLSceneViewer()->Camera(), GLSceneViewer()->width(),
               GLSceneViewer()->height(), static_cast<int>(x), static_cast<int>(y));
  return picked ? std::optional(picked->Index()) : std::nullopt;
}

std::optional<TGLCube> TfrmGame::FindCube(std::int32_t i, std::int32_t j, std::int32_t k) {
  TGLCubeLattice* cubes = driver_.Scene().Cubes();
  return cubes ? cubes->CubeAt({i, j, k}) : std::nullopt;
}

CellIndex TfrmGame::ParseCubeName(const TGLCube& cube) const {
  return TGLCubeLattice::IndexFromName(cube.Name()).value_or(cube.Index());
}

void TfrmGame::RefreshCubes() {
  driver_.Apply(cmd::EndPreview{});
}

void TfrmGame::SetAllCells(bool value) {
  if (value) {
    driver_.Apply(cmd::Fill{});
  } else {
    driver_.Apply(cmd::Clean{});
  }
}

void TfrmGame::BeginWithBoard(const std::vector<std::uint8_t>& board) {
  driver_.Apply(cmd::NewBoard{board});
}

// Making a large random board winnable needs its size's solver, which can take a good part of a
// second to build: the core asks for it as solver work, and a new session begins on it once it is
// in, unless a newer board came first.
void TfrmGame::RandomizeGrid() {
  driver_.Apply(cmd::RandomGame{});
}

// A slot's newer work cancels its older; a job that fails, or is dropped, answers as failed.
void TfrmGame::RunWork(SolverWorker slot, std::uint64_t ticket, const SolverWork& work) {
  workers_[static_cast<std::size_t>(slot)].Run(
      [this, ticket, work](const CancelToken& cancel) {
        SolverAnswer answer = CarryOut(work, cancel);
        return std::function<void()>(
            [this, ticket, answer = std::move(answer)] { driver_.TakeAnswer(ticket, answer); });
      },
      [this, ticket](const std::string& reason) { driver_.WorkFailed(ticket, reason); });
}

void TfrmGame::CancelWork() {
  for (TBackgroundWork& worker : workers_) worker.Cancel();
}

void TfrmGame::RefreshCard() {
  const GameCore& core = Core();
  const GameCore::CardShows shows = core.Card();
  const bool shown = shows != GameCore::CardShows::Nothing;
  if (card_->isHidden() == shown) {
    card_->setVisible(shown);
    card_->raise();
  }
  if (shows == GameCore::CardShows::Status) card_->ShowStatus(StatusLines(core.Status()));
  if (shows == GameCore::CardShows::Controls) card_->ShowControls();
}

void TfrmGame::RefreshMap() {
  map_->Show(driver_.MapDrawing());
}

void TfrmGame::RefreshPicker() {
  QTreeWidget* list = ui_->lstLevels;
  const GameDriver::PickerShown picker = driver_.Picker();
  if (!picker.shown) {
    list->hide();
    return;
  }
  const std::vector<PickerRow>& rows = picker.rows;
  if (list->topLevelItemCount() != static_cast<int>(rows.size())) {
    list->clear();
    for (std::size_t n = 0; n < rows.size(); ++n) new QTreeWidgetItem(list);
  }
  for (std::size_t n = 0; n < rows.size(); ++n) {
    QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(n));
    item->setText(0, QString::fromStdString(rows[n].title));
    item->setText(1, QString::fromStdString(rows[n].par));
    item->setText(2, QString::fromStdString(rows[n].result));
  }
  const bool appearing = list->isHidden();
  list->show();
  list->raise();
  MarkPlayedLevel(appearing);
}

void TfrmGame::MarkPlayedLevel(bool scrollToIt) {
  QTreeWidget* list = ui_->lstLevels;
  const std::optional<std::size_t> step = driver_.Picker(false).played;
  QTreeWidgetItem* played = step ? list->topLevelItem(static_cast<int>(*step)) : nullptr;
  list->setCurrentItem(played);
  if (!played) list->clearSelection();
  if (played && scrollToIt) list->scrollToItem(played, QAbstractItemView::PositionAtCenter);
}

void TfrmGame::ShowFullView(bool full) {
  if (full) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
    // Without a window manager nobody answers the full-screen request: the window takes the
    // screen itself.
    setGeometry(screen()->geometry());
  } else {
    showNormal();
    setFixedSize(windowSize_);
    QRect window(QPoint(), windowSize_);
    window.moveCenter(screen()->availableGeometry().center());
    setGeometry(window);
  }
}

// The view takes the whole window, whatever its size; the card and the map follow it.
void TfrmGame::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  GLSceneViewer()->setGeometry(rect());
  card_->PlaceIn(rect());
  // The picker keeps the form's margin at the top and the bottom, in the full view as well.
  QTreeWidget* list = ui_->lstLevels;
  list->resize(list->width(), height() - 2 * list->y());
  driver_.ViewSize(width(), height(), devicePixelRatioF());
}

void TfrmGame::GLSceneViewerMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  driver_.PointerDown(at.x(), at.y(), ButtonOf(event->button()));
}

void TfrmGame::GLSceneViewerMouseUp(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  driver_.PointerUp(at.x(), at.y(), ButtonOf(event->button()));
}

void TfrmGame::GLSceneViewerMouseMove(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  driver_.PointerMove(at.x(), at.y(), ButtonsOf(event->buttons()),
                      ModifiersOfQt(event->modifiers()));
}

// The wheel zooms: forward lengthens the focal length, narrowing the view.
void TfrmGame::GLSceneViewerMouseWheel(QWheelEvent* event) {
  driver_.Wheel(event->angleDelta().y() / kWheelNotch);
  event->accept();
}

void TfrmGame::GLCadencerProgress(double deltaTime, double /*newTime*/) {
  driver_.Frame(deltaTime);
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

void TfrmGame::lstLevelsClick(QTreeWidgetItem* item) {
  const int step = ui_->lstLevels->indexOfTopLevelItem(item);
  if (step >= 0) driver_.PickLevel(static_cast<std::size_t>(step));
}

void TfrmGame::ShareLevelRecord(std::shared_ptr<LevelRecord> record) {
  driver_.ShareLevelRecord(std::move(record));
}

void TfrmGame::btnCheckWinClick() {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(),
                  IsSolved() ? kSolvedVerdict : kUnsolvedVerdict, QMessageBox::Ok, this);
  box.exec();
}

void TfrmGame::ShowWinMessage(bool shown) {
  if (!shown) return;
  QMessageBox box(QMessageBox::Information, kWinMessageCaption, WinMessageText(), QMessageBox::Ok,
                  this);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.show();
  box.move(box.screen()->availableGeometry().center() - box.rect().center());
  box.exec();
  driver_.CloseWinMessage();
}

// The clock starts at the showing: the first tick must not count the time the set-up took.
void TfrmGame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  GLCadencer.Restart();
  driver_.ViewSize(width(), height(), devicePixelRatioF());
  driver_.Shown();
  move(screen()->availableGeometry().center() - rect().center());
}

// Esc and Enter do nothing in the game (their rows send nothing): only the close box or Alt+F4 end
// it. Keys beyond the table are left to the dialog.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  if (driver_.Key(KeyPressOfQt(event->key(), event->modifiers()))) {
    event->accept();
  } else {
    QDialog::keyPressEvent(event);
  }
}

}  // namespace cubeflip
