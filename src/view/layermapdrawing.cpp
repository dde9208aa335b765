// The layer map's picture turned into filled and stroked rectangles and texts.
#include "view/layermapdrawing.h"

#include <cmath>

namespace cubeflip {
namespace {

// The hint mark is the middle third of its square.
constexpr double kHintInset = 1.0 / 3.0;
constexpr Rgba kNothing{0, 0, 0, 0};

Rect Within(const Rect& rect, const Rect& panel) {
  return {rect.x - panel.x, rect.y - panel.y, rect.width, rect.height};
}

Rect Inset(const Rect& rect, double by) {
  return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

MapShape Fill(const Rect& rect, Rgba colour) {
  return {MapShape::Kind::Fill, rect, colour, 0.0, {}};
}

MapShape Stroke(const Rect& rect, Rgba colour, double width) {
  return {MapShape::Kind::Stroke, rect, colour, width, {}};
}

// A line of `width` just inside `rect`, so that neighbours never overlap.
MapShape StrokeInside(const Rect& rect, Rgba colour, double width) {
  return Stroke(Inset(rect, width / 2), colour, width);
}

MapShape Text(const MapLabel& label, const Rect& panel) {
  return {MapShape::Kind::Text, Within(label.rect, panel), label.colour, label.pixels, label.text};
}

}  // namespace

Rect MapShape::Bounds() const {
  // A line reaches half its width (at least a device pixel's) beyond its rectangle.
  return kind == Kind::Stroke ? Inset(rect, -std::max(size / 2, 1.0)) : rect;
}

LayerMapDrawing DrawingOf(const LayerMapPicture& picture) {
  LayerMapDrawing drawing;
  const Rect& panel = picture.panel;
  drawing.panel = panel;
  if (panel.width <= 0.0 || panel.height <= 0.0) return drawing;
  drawing.background = picture.panelFill;
  std::vector<MapShape>& shapes = drawing.shapes;
  shapes.reserve(3 * picture.squares.size() + picture.labels.size() + 8);
  // A one device pixel line along the panel's outermost pixels.
  const Rect outermost{0.5, 0.5, panel.width - 1, panel.height - 1};
  shapes.push_back(Stroke(outermost, picture.panelOutline, 0.0));
  for (const MapSquare& square : picture.squares) {
    const Rect rect = Within(square.rect, panel);
    shapes.push_back(Fill(rect, square.filled ? square.fill : kNothing));
    const double inset = std::round(rect.width * kHintInset);
    shapes.push_back(Fill(Inset(rect, inset), square.hinted ? square.hint : kNothing));
    shapes.push_back(StrokeInside(rect, square.outline, square.outlineWidth));
  }
  for (const MapLabel& label : picture.labels) shapes.push_back(Text(label, panel));
  if (picture.pager) {
    for (const MapButton* button : {&picture.pager->towardsFront, &picture.pager->towardsBack}) {
      const Rect rect = Within(button->rect, panel);
      shapes.push_back(Fill(rect, button->face));
      shapes.push_back(StrokeInside(rect, button->outline, 1.0));
      shapes.push_back(Text(button->arrow, panel));
    }
    shapes.push_back(Text(picture.pager->caption, panel));
  }
  return drawing;
}

}  // namespace cubeflip
