// The layer map's squares and labels from the board and the view's state.
#include "view/layermappicture.h"

#include "puzzle/grid.h"
#include "view/viewstate.h"

namespace cubeflip {
namespace {

constexpr Rgba kPanelFill{255, 255, 255, 235};
constexpr Rgba kPanelOutline{160, 160, 160, 255};
constexpr Rgba kLabel{60, 60, 60, 255};
constexpr double kHoverWidth = 2.0;

Rgba Faded(Rgba colour) {
  colour.a = static_cast<std::uint8_t>(colour.a * kMapPeeledAlpha / 255);
  return colour;
}

// The layer's number from the front, with the count of layers not shown beyond the ends. Built by
// appending: GCC 12 warns falsely (-Wrestrict) on `"..." + text` here at -O3.
std::string LabelOf(const LayerMapLayout& layout, std::size_t shown, bool peeled) {
  const auto fromFront =
      static_cast<std::int64_t>(layout.hiddenBefore) + static_cast<std::int64_t>(shown) + 1;
  std::string text;
  if (shown == 0 && layout.hiddenBefore > 0) {
    text.append("\u00AB").append(std::to_string(layout.hiddenBefore)).append(" ");
  }
  text.append(peeled ? std::string("peeled") : std::to_string(fromFront));
  if (shown + 1 == layout.layers.size() && layout.hiddenAfter > 0) {
    text.append(" ").append(std::to_string(layout.hiddenAfter)).append("\u00BB");
  }
  return text;
}

}  // namespace

LayerMapPicture PictureOfLayerMap(const LayerMapLayout& layout, const PuzzleGrid& board,
                                  const ViewState& view) {
  LayerMapPicture picture;
  if (layout.layers.empty() || layout.size != board.Size()) return picture;
  picture.panel = layout.panel;
  picture.panelFill = kPanelFill;
  picture.panelOutline = kPanelOutline;
  picture.squares.reserve(layout.layers.size() * static_cast<std::size_t>(layout.across) *
                          static_cast<std::size_t>(layout.down));
  const CellIndex right = layout.facing.rightStep;
  const CellIndex down = layout.facing.downStep;
  for (std::size_t shown = 0; shown < layout.layers.size(); ++shown) {
    const LayerMapLayer& layer = layout.layers[shown];
    const bool peeled = view.peel.Hides(layout.size, layer.topLeft);
    const auto shade = [peeled](Rgba colour) { return peeled ? Faded(colour) : colour; };
    picture.labels.push_back({layer.label, LabelOf(layout, shown, peeled), shade(kLabel)});
    for (std::int32_t row = 0; row < layout.down; ++row) {
      for (std::int32_t column = 0; column < layout.across; ++column) {
        const CellIndex cell = layer.topLeft + CellIndex{column * right.i + row * down.i,
                                                         column * right.j + row * down.j,
                                                         column * right.k + row * down.k};
        MapSquare square;
        square.rect = {layer.squares.x + column * layout.pitch,
                       layer.squares.y + row * layout.pitch, layout.square, layout.square};
        square.cell = cell;
        square.filled = board.IsLit(cell);
        square.fill = shade(kMapLit);
        square.outline = shade(square.filled ? kMapLit : kMapUnlitOutline);
        if (view.hover == cell) {
          square.outline = view.contrast ? kMapContrastHover : kMapHover;
          square.outlineWidth = kHoverWidth;
        }
        square.hinted = view.IsHintMarked(cell);
        square.hint = shade(kMapHint);
        picture.squares.push_back(square);
      }
    }
  }
  return picture;
}

}  // namespace cubeflip
