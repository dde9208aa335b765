// The card's panel, text and place.
#include "desktop/statuscardwidget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/commandtable.h"

namespace cubeflip {
namespace {

constexpr int kMargin = 8;

// Titles span both cells; keys and actions get one each. Every text is escaped, so a key such as <
// shows as itself instead of opening a tag.
QString ColumnHtml(const std::vector<ControlGroup>& groups) {
  QString html = "<table cellspacing='0' cellpadding='0'>";
  for (const ControlGroup& group : groups) {
    html += "<tr><td colspan='2' style='padding-top:3px'><b>" +
            QString::fromStdString(group.title).toHtmlEscaped() + "</b></td></tr>";
    for (const auto& [keys, action] : group.controls) {
      html += "<tr><td style='padding-right:8px'>" + QString::fromStdString(keys).toHtmlEscaped() +
              "</td><td>" + QString::fromStdString(action).toHtmlEscaped() + "</td></tr>";
    }
  }
  return html + "</table>";
}

// Two columns, no cell padding and a small gap above each title: the whole panel must stay within
// a 632 x 446 view, one line for each control.
QString ControlsHtml() {
  const auto columns = ControlColumns();
  return "<table cellspacing='0' cellpadding='0'><tr><td valign='top' style='padding-right:14px'>" +
         ColumnHtml(columns[0]) + "</td><td valign='top'>" + ColumnHtml(columns[1]) +
         "</td></tr></table>";
}

}  // namespace

TStatusCard::TStatusCard(QWidget* parent)
    : QFrame(parent), status_(new QLabel(this)), controls_(new QLabel(ControlsHtml(), this)) {
  // The style sheet's #statusCard selector matches this name, which keeps the panel's background
  // and rim off the labels.
  setObjectName("statusCard");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_StyledBackground);
  // White at 85 % opacity with a one-pixel grey rim; dark text in the system's sans font.
  setStyleSheet(
      "#statusCard { background: rgba(255, 255, 255, 217); border: 1px solid rgb(160, 160, 160); }"
      "QLabel { color: rgb(32, 32, 32); background: transparent; }");
  QFont font("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(2);
  QFont bold = font;
  bold.setBold(true);
  status_->setFont(bold);
  layout->addWidget(status_);
  controls_->setTextFormat(Qt::RichText);
  layout->addWidget(controls_);
  // A hidden controls_ also serves as the flag that the card is in its status mode.
  controls_->hide();
  hide();
}

void TStatusCard::ShowStatus(const std::vector<std::string>& lines) {
  // isHidden() reads the label's own state, so this test holds even while the whole card is
  // hidden.
  if (lines == lines_ && controls_->isHidden()) return;
  lines_ = lines;
  QStringList text;
  for (const std::string& line : lines_) text << QString::fromStdString(line);
  status_->setText(text.join('\n'));
  ShowPanel(*status_, *controls_);
}

void TStatusCard::ShowControls() {
  if (!controls_->isHidden()) return;
  lines_.clear();
  status_->clear();
  ShowPanel(*controls_, *status_);
}

// The order matters: adjustSize() must measure only the label left showing, and PlaceIn() needs
// the resulting width. The card must have a parent.
void TStatusCard::ShowPanel(QLabel& shown, QLabel& hidden) {
  hidden.hide();
  shown.show();
  adjustSize();
  PlaceIn(parentWidget()->rect());
}

void TStatusCard::PlaceIn(QRect area) {
  // QRect::right() is the last pixel inside, hence the + 1. For a 200-pixel card in an area 640
  // wide from 0, x is 639 - 200 - 8 + 1 = 432, leaving 8 pixels free.
  move(area.right() - width() - kMargin + 1, area.top() + kMargin);
}

}  // namespace cubeflip
