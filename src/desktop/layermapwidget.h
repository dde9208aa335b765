// The layer map over the game's view: paints the squares and labels the core's map shows, where
// its layout puts them, and lets every mouse event through to the view, whose pointer commands
// the core reads against the same layout.
#pragma once

#include <QWidget>

#include "view/layermappicture.h"

class QPainter;

namespace cubeflip {

// Paints what of `picture` meets `area` (in the panel's coordinates), with the panel's top-left
// corner at the painter's origin.
void PaintLayerMap(QPainter& painter, const LayerMapPicture& picture, const QRectF& area);

class TLayerMap : public QWidget {
  Q_OBJECT

 public:
  explicit TLayerMap(QWidget* parent);

  // Shows `picture` (hidden when its panel is empty), placed in the view's coordinates. Only the
  // squares and labels that differ from those shown are painted again.
  void Show(LayerMapPicture picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Outer(const QRectF& rect) const;
  QPointF Offset() const;

  LayerMapPicture picture_;
};

}  // namespace cubeflip
