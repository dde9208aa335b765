// The layer map's shapes painted with QPainter.
#include "desktop/layermapwidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace cubeflip {
namespace {

// Turns a finished map drawing into QPainter calls and repaints as little as it can. Show keeps
// the new drawing, places the widget over its panel and marks the stale pixels; paintEvent later
// paints the kept drawing through PaintLayerMap. Shapes are in the panel's coordinates while the
// widget sits on whole pixels, so marking and painting must both apply the same Offset.
QColor ColourOf(Rgba colour) {
  return QColor(colour.r, colour.g, colour.b, colour.a);
}

QRectF RectOf(const Rect& rect) {
  return QRectF(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

void PaintLayerMap(QPainter& painter, const LayerMapDrawing& drawing, const QRectF& area) {
  painter.fillRect(area, ColourOf(drawing.background));
  QFont font = painter.font();
  for (const MapShape& shape : drawing.shapes) {
    if (shape.colour.a == 0 || !RectOf(shape.Bounds()).intersects(area)) continue;
    switch (shape.kind) {
      case MapShape::Kind::Fill:
        painter.fillRect(RectOf(shape.rect), ColourOf(shape.colour));
        break;
      case MapShape::Kind::Stroke:
        painter.setPen(
            QPen(ColourOf(shape.colour), shape.size, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(RectOf(shape.rect));
        break;
      case MapShape::Kind::Text:
        // The size is cut to whole pixels, 12.7 to 12, and the painter's font is set again only
        // when that whole size changes.
        if (font.pixelSize() != static_cast<int>(shape.size)) {
          font.setPixelSize(static_cast<int>(shape.size));
          painter.setFont(font);
        }
        painter.setPen(ColourOf(shape.colour));
        painter.drawText(RectOf(shape.rect), Qt::AlignCenter | Qt::TextDontClip,
                         QString::fromStdString(shape.text));
        break;
    }
  }
}

TLayerMap::TLayerMap(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont sans("Sans Serif");
  sans.setStyleHint(QFont::SansSerif);
  setFont(sans);
  hide();
}

void TLayerMap::Show(LayerMapDrawing drawing) {
  // After the swap `drawing` holds what was shown before, which the comparison below needs.
  std::swap(drawing_, drawing);
  const Rect& panel = drawing_.panel;
  if (panel.width <= 0.0 || panel.height <= 0.0) {
    hide();
    return;
  }
  // The same layout: only what changed is painted, as a move changes a few squares.
  if (panel == drawing.panel && drawing_.shapes.size() == drawing.shapes.size() && isVisible()) {
    for (std::size_t at = 0; at < drawing_.shapes.size(); ++at) {
      if (!(drawing_.shapes[at] == drawing.shapes[at])) {
        // Both places are marked: the old one to clear what the shape left there, the new one to
        // paint it. The panels are equal here, so one Offset suits both.
        update(Outer(drawing.shapes[at].Bounds()));
        update(Outer(drawing_.shapes[at].Bounds()));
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
QRect TLayerMap::Outer(const Rect& rect) const {
  // Rounded outwards so that no partly covered pixel is missed: 10.8 to 15.8 becomes the six
  // pixels 10 to 15.
  return RectOf(rect).translated(Offset()).toAlignedRect();
}

// The fraction lost when the widget is placed at the panel's floor: a panel at x 100.4 puts the
// widget at 100 and gives 0.4.
QPointF TLayerMap::Offset() const {
  return {drawing_.panel.x - std::floor(drawing_.panel.x),
          drawing_.panel.y - std::floor(drawing_.panel.y)};
}

void TLayerMap::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.translate(Offset());
  // The event's rectangle is in widget pixels, so it is moved back by the offset to meet the
  // shapes in the panel's coordinates.
  PaintLayerMap(painter, drawing_, QRectF(event->rect()).translated(-Offset()));
}

}  // namespace cubeflip
