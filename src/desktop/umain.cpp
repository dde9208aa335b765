// The game window's events, translated into commands for the game core, and the changes it answers
// followed in the picture, the card and the background work.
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

#include "core/gamebudget.h"
#include "desktop/apptitle.h"
#include "desktop/gamekeys.h"
#include "desktop/machinememory.h"
#include "desktop/scene/sceneviewer.h"
#include "desktop/winmessage.h"
#include "scene/picking.h"
#include "ui_frmGame.h"
#include "view/layermapdrawing.h"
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

// Lone modifier keys are no key press of the game's: holding Shift to type `?` must not hide the
// controls panel.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
         key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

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
  return TGLCube(*scene_.Cubes(), *View().hover);
}

void TfrmGame::SetGridSize(std::int32_t x, std::int32_t y, std::int32_t z) {
  core_.SetGridSize({x, y, z}, GameStorageBudget(MachineAvailableBytes()));
  BuildGrid();
}

bool TfrmGame::BeginSetUp(std::int32_t x, std::int32_t y, std::int32_t z,
                          const GameSetup::Pace& pace) {
  const GridSize size{x, y, z};
  const StorageBudget budget = GameStorageBudget(MachineAvailableBytes());
  CheckGridSize(size, budget);
  if (!GameSetup::IsSliced(size, pace)) {
    SetGridSize(x, y, z);
    return false;
  }
  setUp_ = std::make_unique<GameSetup>(size, budget, scene_, pace);
  return true;
}

bool TfrmGame::SetUpStep() {
  if (!setUp_->Step()) return false;
  const Changes changes = setUp_->Finish(core_);
  setUp_.reset();
  DrawChanges(changes);
  ActOn(changes);
  return true;
}

void TfrmGame::BuildGrid() {
  scene_.Build(Cells.Size());
  scene_.FollowCamera(core_);
  Apply(cmd::NewGame{});
}

void TfrmGame::Apply(const Command& command) {
  try {
    bool shown = false;
    const Changes changes = core_.Apply(command, [&](const Changes& made) {
      DrawChanges(made);
      shown = true;
    });
    if (!shown) DrawChanges(changes);
    ActOn(changes);
  } catch (const std::bad_alloc&) {
    FollowFailure(kNotEnoughMemory);
  } catch (const std::exception& failure) {
    FollowFailure(failure.what());
  }
}

void TfrmGame::FollowFailure(const char* reason) noexcept {
  try {
    DrawChanges(core_.NoteFailure(reason));
  } catch (...) {
    // Memory short again: the next tick draws the picture, the card and the map whole.
    wholePictureDue_ = true;
  }
}

void TfrmGame::DrawChanges(const Changes& changes) {
  if (followFault_) followFault_();
  static const Changes kWholePicture = [] {
    Changes whole;
    whole.allCells = whole.camera = whole.card = whole.map = whole.picker = true;
    return whole;
  }();
  const Changes& shown = wholePictureDue_ ? kWholePicture : changes;
  scene_.Follow(shown, core_);
  if (shown.card) RefreshCard();
  const bool mapMoved = shown.map || shown.camera || shown.allCells || !shown.cells.empty();
  if (mapMoved && (View().map || map_->isVisible())) RefreshMap();
  if (shown.picker) {
    RefreshPicker();
  } else if (shown.card && ui_->lstLevels->isVisible()) {
    MarkPlayedLevel(false);  // another level dealt while the list is open
  }
  wholePictureDue_ = false;
}

void TfrmGame::ActOn(const Changes& changes) {
  if (changes.repick) {
    const GameCore::PointerPlace& pointer = core_.Pointer();
    Apply(cmd::PointerOver{CellAt(pointer.x, pointer.y)});
  }
  if (changes.fullView) FollowFullView();
  for (const SolverWork& work : changes.work) StartWork(work);
  if (!changes.clipboard.empty()) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(changes.clipboard));
  }
  if (changes.dealt) emit Dealt();
  if (!changes.dealFailure.empty()) emit DealFailed(QString::fromStdString(changes.dealFailure));
  if (changes.winMessage) ShowWinMessage();
}

std::optional<CellIndex> TfrmGame::CellAt(double x, double y) const {
  const std::optional<TGLCube> picked =
      PickCube(GLScene, GLSceneViewer()->Camera(), GLSceneViewer()->width(),
               GLSceneViewer()->height(), static_cast<int>(x), static_cast<int>(y));
  return picked ? std::optional(picked->Index()) : std::nullopt;
}

std::optional<TGLCube> TfrmGame::FindCube(std::int32_t i, std::int32_t j, std::int32_t k) {
  return scene_.Cubes() ? scene_.Cubes()->CubeAt({i, j, k}) : std::nullopt;
}

CellIndex TfrmGame::ParseCubeName(const TGLCube& cube) const {
  return TGLCubeLattice::IndexFromName(cube.Name()).value_or(cube.Index());
}

void TfrmGame::RefreshCubes() {
  Apply(cmd::EndPreview{});
}

void TfrmGame::SetAllCells(bool value) {
  if (value) {
    Apply(cmd::Fill{});
  } else {
    Apply(cmd::Clean{});
  }
}

void TfrmGame::BeginWithBoard(const std::vector<std::uint8_t>& board) {
  Apply(cmd::NewBoard{board});
}

// Making a large random board winnable needs its size's solver, which can take a good part of a
// second to build: the core asks for it as solver work, and a new session begins on it once it is
// in, unless a newer board came first.
void TfrmGame::RandomizeGrid() {
  Apply(cmd::RandomGame{});
}

void TfrmGame::StartWork(SolverWork work) {
  TBackgroundWork& worker = workers_[static_cast<std::size_t>(WorkerFor(work.purpose))];
  SolverAnswer failed = FailedAnswer(work, {});
  worker.Run(
      [this, work = std::move(work)](const CancelToken& cancel) {
        SolverAnswer answer = CarryOut(work, cancel);
        return std::function<void()>([this, answer = std::move(answer)] { Apply(answer); });
      },
      [this, failed = std::move(failed)](const std::string& reason) mutable {
        failed.failure = reason;
        Apply(failed);
      });
}

void TfrmGame::RefreshCard() {
  const GameCore::CardShows shows = core_.Card();
  const bool shown = shows != GameCore::CardShows::Nothing;
  if (card_->isHidden() == shown) {
    card_->setVisible(shown);
    card_->raise();
  }
  if (shows == GameCore::CardShows::Status) card_->ShowStatus(StatusLines(core_.Status()));
  if (shows == GameCore::CardShows::Controls) card_->ShowControls();
}

void TfrmGame::RefreshMap() {
  map_->Show(DrawingOf(PictureOfLayerMap(core_.Map(), Cells, View())));
}

void TfrmGame::RefreshPicker() {
  QTreeWidget* list = ui_->lstLevels;
  if (!View().picker) {
    list->hide();
    return;
  }
  const std::vector<PickerRow> rows = core_.Picker();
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
  const std::int64_t level = core_.Status().level;
  const std::optional<std::size_t> step =
      level > 0 ? LadderStepIndex({Cells.Size(), level}) : std::nullopt;
  QTreeWidgetItem* played = step ? list->topLevelItem(static_cast<int>(*step)) : nullptr;
  list->setCurrentItem(played);
  if (!played) list->clearSelection();
  if (played && scrollToIt) list->scrollToItem(played, QAbstractItemView::PositionAtCenter);
}

void TfrmGame::FollowFullView() {
  if (View().fullView) {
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
  Apply(cmd::ViewSize{double(width()), double(height()), devicePixelRatioF()});
}

void TfrmGame::GLSceneViewerMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Apply(cmd::PointerDown{double(at.x()), double(at.y()), ButtonOf(event->button())});
}

void TfrmGame::GLSceneViewerMouseUp(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Apply(cmd::PointerUp{double(at.x()), double(at.y()), ButtonOf(event->button())});
}

// The core decides what the motion means; the cell under the pointer goes with it.
void TfrmGame::GLSceneViewerMouseMove(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Apply(cmd::PointerMove{double(at.x()), double(at.y()), ButtonsOf(event->buttons()),
                         ModifiersOfQt(event->modifiers()), CellAt(at.x(), at.y())});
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

void TfrmGame::lstLevelsClick(QTreeWidgetItem* item) {
  const int step = ui_->lstLevels->indexOfTopLevelItem(item);
  if (step >= 0) Apply(cmd::PickLevel{static_cast<std::size_t>(step)});
}

void TfrmGame::ShareLevelRecord(std::shared_ptr<LevelRecord> record) {
  core_.ShareLevelRecord(std::move(record));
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

// The clock starts at the showing: the first tick must not count the time the set-up took.
void TfrmGame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  GLCadencer.Restart();
  Apply(cmd::ViewSize{double(width()), double(height()), devicePixelRatioF()});
  Apply(cmd::Shown{});
  move(screen()->availableGeometry().center() - rect().center());
}

// Esc and Enter do nothing in the game (their rows send nothing): only the close box or Alt+F4 end
// it. Keys beyond the table still go to the core, as nothing, and are then left to the dialog.
void TfrmGame::keyPressEvent(QKeyEvent* event) {
  const CommandRow* row = RowForKey(event->key(), event->modifiers());
  if (!row) {
    if (!IsModifierKey(event->key())) Apply(cmd::Nothing{});
    QDialog::keyPressEvent(event);
    return;
  }
  Command command = row->command;
  if (auto* paste = std::get_if<cmd::PasteCode>(&command)) {
    const auto longest = static_cast<qsizetype>(core_.LongestPaste());
    paste->text = QGuiApplication::clipboard()->text().left(longest).toStdString();
  }
  Apply(command);
  event->accept();
}

}  // namespace cubeflip
