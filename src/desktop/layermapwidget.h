// The layer map over the game's view: paints the shapes of the core's map drawing where its
// layout puts them, and lets every mouse event through to the view, whose pointer commands the
// core reads against the same layout.
#pragma once

#include <QWidget>

#include "view/layermapdrawing.h"

class QPainter;

namespace cubeflip {

// Paints the shapes of `drawing` that meet `area` (in the panel's coordinates), with the panel's
// top-left corner at the painter's origin.
void PaintLayerMap(QPainter& painter, const LayerMapDrawing& drawing, const QRectF& area);

class TLayerMap : public QWidget {
  Q_OBJECT

 public:
  explicit TLayerMap(QWidget* parent);

  // Shows `drawing` (hidden when its panel is empty), placed in the view's coordinates. Only the
  // shapes that differ from those shown are painted again.
  void Show(LayerMapDrawing drawing);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Outer(const Rect& rect) const;
  QPointF Offset() const;

  LayerMapDrawing drawing_;
};

}  // namespace cubeflip
