// The menu window: the title screen where the player types the box's sizes and starts a game.
#include "menu/uMenu.h"

#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "game/apptitle.h"
#include "game/author.h"
#include "game/umain.h"
#include "menu/jpegimage.h"
#include "menu/sizetext.h"
#include "puzzle/gridsize.h"
#include "ui_frmMenu.h"

namespace cubeflip {
namespace {

// The banner as the screen shows it, `pixelRatio` device pixels to a logical one. It is resampled
// here, once, to exactly the device pixels it covers (by plain repetition at a whole ratio, which
// adds no blur; smoothly at a fractional one), so the painter copies it without scaling it again.
// The art exists at one size only: a sharper banner needs it drawn larger by resources/art.
QPixmap Banner(qreal pixelRatio) {
  QFile file(":/banner.jpg");
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("The title banner is missing from the resources");
    return {};
  }
  const DecodedJpeg banner = DecodeJpeg(file.readAll());
  if (!banner.error.isEmpty()) {
    qWarning("The title banner cannot be decoded: %s", qPrintable(banner.error));
    return {};
  }
  if (pixelRatio == 1.0) return QPixmap::fromImage(banner.image);
  const bool wholeRatio = pixelRatio == std::floor(pixelRatio);
  QImage onScreen =
      banner.image.scaled(banner.image.size() * pixelRatio, Qt::IgnoreAspectRatio,
                          wholeRatio ? Qt::FastTransformation : Qt::SmoothTransformation);
  onScreen.setDevicePixelRatio(pixelRatio);
  return QPixmap::fromImage(onScreen);
}

}  // namespace

TfrmMenu::TfrmMenu(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmMenu>()) {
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
}

TfrmMenu::~TfrmMenu() = default;

void TfrmMenu::btnNewGameClick() {
  StartGame(Pattern::kAllLit);
}

void TfrmMenu::btnRandomGameClick() {
  StartGame(Pattern::kRandom);
}

// Closing the menu ends the program, so a game still in progress ends with it.
void TfrmMenu::closeEvent(QCloseEvent* event) {
  closed_ = true;
  if (GameForm) GameForm->close();
  QWidget::closeEvent(event);
}

void TfrmMenu::btnQuitClick() {
  close();
}

void TfrmMenu::StartGame(Pattern pattern) {
  QString failure;
  // Exceptions may not cross Qt's event loop, so every failure of the start ends here.
  try {
    GameForm = new TfrmGame(this);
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

  const QPoint placed = pos();
  hide();
  if (pattern == Pattern::kRandom) GameForm->RandomizeGrid();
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
  std::int32_t sizes[3];
  const QLineEdit* fields[3] = {ui_->edtZ, ui_->EdtY, ui_->edtX};
  for (int field = 0; field < 3; ++field) {
    const SizeTextValue size = ConvertSizeText(fields[field]->text().toStdString());
    if (!size.value) return QString::fromStdString(size.message);
    sizes[field] = *size.value;
  }
  GameForm->SetGridSize(sizes[2], sizes[1], sizes[0]);
  return {};
}

void TfrmMenu::ShowError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message + ".", QMessageBox::Ok, this);
  box.exec();
}

}  // namespace cubeflip
