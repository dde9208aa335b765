// The layer map's painting with QPainter.
#include "desktop/layermapwidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace cubeflip {
namespace {

QColor ColourOf(Rgba colour) {
  return QColor(colour.r, colour.g, colour.b, colour.a);
}

QRectF RectOf(const Rect& rect, const Rect& panel) {
  return QRectF(rect.x - panel.x, rect.y - panel.y, rect.width, rect.height);
}

// The hint mark is the middle third of its square.
constexpr double kHintInset = 1.0 / 3.0;

}  // namespace

void PaintLayerMap(QPainter& painter, const LayerMapPicture& picture, const QRectF& area) {
  const Rect& panel = picture.panel;
  painter.fillRect(area, ColourOf(picture.panelFill));
  painter.setPen(QPen(ColourOf(picture.panelOutline), 0));
  painter.drawRect(QRectF(0.5, 0.5, panel.width - 1, panel.height - 1));
  for (const MapSquare& square : picture.squares) {
    const QRectF rect = RectOf(square.rect, panel);
    if (!rect.intersects(area)) continue;
    if (square.filled) painter.fillRect(rect, ColourOf(square.fill));
    if (square.hinted) {
      const double inset = std::round(rect.width() * kHintInset);
      painter.fillRect(rect.adjusted(inset, inset, -inset, -inset), ColourOf(square.hint));
    }
    // The outline lies inside the square, so neighbours never overlap.
    const double width = square.outlineWidth;
    painter.setPen(
        QPen(ColourOf(square.outline), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const double half = width / 2;
    painter.drawRect(rect.adjusted(half, half, -half, -half));
  }
  for (const MapLabel& label : picture.labels) {
    if (!RectOf(label.rect, panel).intersects(area)) continue;
    painter.setPen(ColourOf(label.colour));
    painter.drawText(RectOf(label.rect, panel), Qt::AlignCenter | Qt::TextDontClip,
                     QString::fromStdString(label.text));
  }
}

TLayerMap::TLayerMap(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont small("Sans Serif");
  small.setStyleHint(QFont::SansSerif);
  small.setPixelSize(9);
  setFont(small);
  hide();
}

void TLayerMap::Show(LayerMapPicture picture) {
  std::swap(picture_, picture);
  const Rect& panel = picture_.panel;
  if (panel.width <= 0.0 || panel.height <= 0.0) {
    hide();
    return;
  }
  // The same layout: only what changed is painted, as a move changes a few squares.
  if (panel == picture.panel && picture_.squares.size() == picture.squares.size() &&
      picture_.labels.size() == picture.labels.size() && isVisible()) {
    for (std::size_t at = 0; at < picture_.squares.size(); ++at) {
      if (!(picture_.squares[at] == picture.squares[at])) {
        update(Outer(RectOf(picture_.squares[at].rect, panel)));
      }
    }
    for (std::size_t at = 0; at < picture_.labels.size(); ++at) {
      if (!(picture_.labels[at] == picture.labels[at])) {
        update(Outer(RectOf(picture_.labels[at].rect, panel)));
      }
    }
    return;
  }
  // The layout keeps the panel on whole device pixels; its logical edges may fall between.
  setGeometry(static_cast<int>(std::floor(panel.x)), static_cast<int>(std::floor(panel.y)),
              static_cast<int>(std::ceil(panel.Right()) - std::floor(panel.x)),
              static_cast<int>(std::ceil(panel.Bottom()) - std::floor(panel.y)));
  show();
  raise();
  update();
}

// The widget's pixels that hold `rect`, given in the panel's coordinates.
QRect TLayerMap::Outer(const QRectF& rect) const {
  return rect.translated(Offset()).toAlignedRect();
}

QPointF TLayerMap::Offset() const {
  return {picture_.panel.x - std::floor(picture_.panel.x),
          picture_.panel.y - std::floor(picture_.panel.y)};
}

void TLayerMap::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.translate(Offset());
  PaintLayerMap(painter, picture_, QRectF(event->rect()).translated(-Offset()));
}

}  // namespace cubeflip
