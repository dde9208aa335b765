// The menu window: the title screen where the player types the box's sizes and starts a game.
#include "desktop/uMenu.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <new>

#include "core/levelrecord.h"
#include "desktop/apptitle.h"
#include "desktop/jpegimage.h"
#include "desktop/umain.h"
#include "puzzle/gridsize.h"
#include "sizetext/sizetext.h"
#include "ui_frmMenu.h"
#include "view/author.h"

namespace cubeflip {
namespace {

// The banner's size in the window's own pixels: the art as drawn for a screen of ratio 1.
constexpr QSize kBannerSize{640, 146};

// The banner as the screen shows it, `pixelRatio` device pixels to a logical one. Denser screens
// get the art drawn at twice the size, so the lettering is sharper rather than enlarged. It is
// resampled here, once, to exactly the device pixels it covers (not at all at ratio 2), so the
// painter copies it without scaling it again.
QPixmap Banner(qreal pixelRatio) {
  const QString name = pixelRatio > 1.0 ? ":/banner-2x.jpg" : ":/banner.jpg";
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("The title banner %s is missing from the resources", qPrintable(name));
    return {};
  }
  const DecodedJpeg banner = DecodeJpeg(file.readAll());
  if (!banner.error.isEmpty()) {
    qWarning("The title banner cannot be decoded: %s", qPrintable(banner.error));
    return {};
  }
  if (pixelRatio == 1.0) return QPixmap::fromImage(banner.image);
  const QSize onScreenSize = (QSizeF(kBannerSize) * pixelRatio).toSize();
  QImage onScreen =
      banner.image.size() == onScreenSize
          ? banner.image
          : banner.image.scaled(onScreenSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  onScreen.setDevicePixelRatio(pixelRatio);
  return QPixmap::fromImage(onScreen);
}

}  // namespace

TfrmMenu::TfrmMenu(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::frmMenu>()),
      levels_(std::make_shared<LevelRecord>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  ui_->imgHeading->setPixmap(Banner(devicePixelRatioF()));
  ui_->lblAuthor->setText(QString("by %1, %2").arg(kAuthorName, kAuthorContactAddress));
  // In the fonts standing in for MS Sans Serif the credit needs more than the form's 229 pixels:
  // the label grows to the right rather than cut it.
  ui_->lblAuthor->ensurePolished();
  ui_->lblAuthor->resize(std::max(ui_->lblAuthor->width(), ui_->lblAuthor->sizeHint().width()),
                         ui_->lblAuthor->height());
  ui_->btnNewGame->setFocus();

  QRect placed(QPoint(0, 0), size());
  placed.moveCenter(screen()->availableGeometry().center());
  move(placed.topLeft());

  connect(ui_->btnNewGame, &QPushButton::clicked, this, &TfrmMenu::btnNewGameClick);
  connect(ui_->btnRandomGame, &QPushButton::clicked, this, &TfrmMenu::btnRandomGameClick);
  connect(ui_->btnQuit, &QPushButton::clicked, this, &TfrmMenu::btnQuitClick);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &TfrmMenu::btnCancelClick);
  setUpSlices_.setInterval(0);
}

TfrmMenu::~TfrmMenu() = default;

void TfrmMenu::btnNewGameClick() {
  StartGame(Pattern::kAllLit);
}

void TfrmMenu::btnRandomGameClick() {
  StartGame(Pattern::kRandom);
}

// Closing the menu ends the program, so a game still in progress, or being set up or dealt, ends
// with it.
void TfrmMenu::closeEvent(QCloseEvent* event) {
  closed_ = true;
  if (settingUp_) btnCancelClick();
  if (dealing_) {
    EndDeal();
    delete GameForm;
    GameForm = nullptr;
  }
  if (GameForm) GameForm->close();
  QWidget::closeEvent(event);
}

void TfrmMenu::btnQuitClick() {
  close();
}

void TfrmMenu::StartGame(Pattern pattern) {
  if (GameForm) return;  // one game at a time, also while its board is dealt
  QString failure;
  // Exceptions may not cross Qt's event loop, so every failure of the start ends here.
  try {
    GameForm = new TfrmGame(this);
    GameForm->ShareLevelRecord(levels_);
    // Queued: the game is played, or its window freed, from the menu's own event, never inside the
    // game window's handling of the answer; a deal ended by the menu's closing is not played.
    connect(
        GameForm, &TfrmGame::Dealt, this,
        [this] {
          if (!dealing_) return;
          EndDeal();
          PlayGame();
        },
        Qt::QueuedConnection);
    connect(
        GameForm, &TfrmGame::DealFailed, this,
        [this](const QString& message) {
          if (!dealing_) return;
          EndDeal();
          delete GameForm;
          GameForm = nullptr;
          ShowError(message);
        },
        Qt::QueuedConnection);
    failure = SizeGameGrid();
  } catch (const std::bad_alloc&) {
    failure = kOutOfMemory;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());  // GridSizeError's text is the player's message
  }
  if (!failure.isEmpty()) {
    delete GameForm;
    GameForm = nullptr;
    ShowError(failure);
    return;
  }

  if (settingUp_) {
    SetUpThenPlay(pattern);
  } else {
    DealOrPlay(pattern);
  }
}

// A random board is dealt first, the menu disabled under a wait cursor (still repainting)
// meanwhile: no input reaches a board before the game window shows it, and the disabled menu
// cannot start a second game.
void TfrmMenu::DealOrPlay(Pattern pattern) {
  if (GameForm->Begin(pattern)) {
    PlayGame();
    return;
  }
  dealing_ = true;
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmMenu::SetSetUpForTests(GameSetup::Pace pace, std::function<void()> afterEachSlice) {
  setUpPace_ = pace;
  afterEachSlice_ = std::move(afterEachSlice);
}

// The fields stay as typed but cannot change while their box is set up.
void TfrmMenu::SetUpThenPlay(Pattern pattern) {
  focusBeforeSetUp_ = focusWidget();
  for (QWidget* part :
       {static_cast<QWidget*>(ui_->btnNewGame), static_cast<QWidget*>(ui_->btnRandomGame),
        static_cast<QWidget*>(ui_->btnQuit)}) {
    part->hide();
  }
  for (QWidget* field : {ui_->edtX, ui_->EdtY, ui_->edtZ}) field->setEnabled(false);
  ui_->barSetUp->setValue(0);
  ui_->barSetUp->show();
  ui_->btnCancel->show();
  ui_->btnCancel->setFocus();
  setUpSlices_.disconnect();
  connect(&setUpSlices_, &QTimer::timeout, this, [this, pattern] { SetUpSlice(pattern); });
  setUpSlices_.start();
}

void TfrmMenu::SetUpSlice(Pattern pattern) {
  QString failure;
  bool done = false;
  // Exceptions may not cross Qt's event loop.
  try {
    done = GameForm->SetUpStep();
  } catch (const std::bad_alloc&) {
    failure = kOutOfMemory;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (afterEachSlice_) afterEachSlice_();
  if (!failure.isEmpty()) {
    btnCancelClick();
    ShowError(failure);
    return;
  }
  ui_->barSetUp->setValue(static_cast<int>(GameForm->SetUpProgress() * ui_->barSetUp->maximum()));
  if (!done) return;
  EndSetUp();
  // From an event of its own, so the menu answers once more between the set-up and the game;
  // a menu closed meanwhile frees the game with itself.
  QTimer::singleShot(0, this, [this, pattern] {
    if (!closed_) DealOrPlay(pattern);
  });
}

void TfrmMenu::btnCancelClick() {
  if (!settingUp_) return;
  EndSetUp();
  delete GameForm;
  GameForm = nullptr;
}

void TfrmMenu::EndSetUp() {
  settingUp_ = false;
  setUpSlices_.stop();
  ui_->barSetUp->hide();
  ui_->btnCancel->hide();
  for (QWidget* field : {ui_->edtX, ui_->EdtY, ui_->edtZ}) field->setEnabled(true);
  for (QWidget* part :
       {static_cast<QWidget*>(ui_->btnNewGame), static_cast<QWidget*>(ui_->btnRandomGame),
        static_cast<QWidget*>(ui_->btnQuit)}) {
    part->show();
  }
  if (focusBeforeSetUp_) focusBeforeSetUp_->setFocus();
  focusBeforeSetUp_ = nullptr;
}

void TfrmMenu::EndDeal() {
  if (!dealing_) return;
  dealing_ = false;
  QApplication::restoreOverrideCursor();
  setEnabled(true);
}

void TfrmMenu::PlayGame() {
  const QPoint placed = pos();
  hide();
  GameForm->exec();
  delete GameForm;
  GameForm = nullptr;
  if (closed_) return;  // the menu was closed during the game: the program is ending
  move(placed);
  show();
  raise();
  activateWindow();
}

QString TfrmMenu::SizeGameGrid() {
  const SizeTextsValue sizes =
      ConvertSizeTexts(ui_->edtX->text().toStdString(), ui_->EdtY->text().toStdString(),
                       ui_->edtZ->text().toStdString());
  if (!sizes.size) return QString::fromStdString(sizes.message);
  settingUp_ = GameForm->BeginSetUp(sizes.size->x, sizes.size->y, sizes.size->z, setUpPace_);
  return {};
}

void TfrmMenu::ShowError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message + ".", QMessageBox::Ok, this);
  box.exec();
}

}  // namespace cubeflip
