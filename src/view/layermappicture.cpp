// The layer map's squares and labels from the board and the view's state.
#include "view/layermappicture.h"

#include "puzzle/grid.h"
#include "view/viewstate.h"

namespace cubeflip {
namespace {

constexpr Rgba kPanelFill{255, 255, 255, 235};
constexpr Rgba kPanelOutline{160, 160, 160, 255};
constexpr Rgba kLabel{60, 60, 60, 255};
constexpr Rgba kButtonFace{232, 232, 232, 255};
constexpr Rgba kDisabledArrow{175, 175, 175, 255};
constexpr double kHoverWidth = 2.0;
// Font sizes, in logical pixels, for the mouse and for a finger.
constexpr double kLabelPixels = 9.0;
constexpr double kTouchLabelPixels = 12.0;
constexpr double kArrowPixels = 12.0;
constexpr double kTouchArrowPixels = 22.0;

// The product is taken in int, so it cannot overflow eight bits before the division: a full alpha
// of 255 gives 255 * 70 / 255 = 70. Red, green and blue stay as they are.
Rgba Faded(Rgba colour) {
  colour.a = static_cast<std::uint8_t>(colour.a * kMapPeeledAlpha / 255);
  return colour;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on `"..." + text` at -O3.
std::string CaptionOf(const LayerMapLayout& layout) {
  const std::int64_t first = std::int64_t{layout.hiddenBefore} + 1;
  const auto shown = static_cast<std::int64_t>(layout.layers.size());
  // Every layer is counted here, hidden ones included. With 2 hidden before, 3 shown and 4 hidden
  // after, first is 3 and all is 2 + 3 + 4 = 9, which reads "layers 3–5 of 9".
  const std::int64_t all = first - 1 + shown + layout.hiddenAfter;
  std::string text(shown == 1 ? "layer " : "layers ");
  text.append(std::to_string(first));
  if (shown > 1) text.append("\u2013").append(std::to_string(first + shown - 1));
  return text.append(" of ").append(std::to_string(all));
}

// A disabled button keeps its face and outline; only the arrow's colour tells that no layers are
// hidden its way.
MapButton ButtonOf(const Rect& rect, const char* arrow, bool enabled, double pixels) {
  return {rect, kButtonFace, kPanelOutline,
          MapLabel{rect, arrow, enabled ? kLabel : kDisabledArrow, pixels}};
}

}  // namespace

LayerMapPicture PictureOfLayerMap(const LayerMapLayout& layout, const PuzzleGrid& board,
                                  const ViewState& view) {
  LayerMapPicture picture;
  // The picture returned here has an empty panel, which DrawingOf turns into no shapes. The size
  // check keeps the cells worked out below matched to the board they are looked up in.
  if (layout.layers.empty() || layout.size != board.Size()) return picture;
  picture.panel = layout.panel;
  picture.panelFill = kPanelFill;
  picture.panelOutline = kPanelOutline;
  picture.squares.reserve(layout.layers.size() * static_cast<std::size_t>(layout.across) *
                          static_cast<std::size_t>(layout.down));
  const double labelPixels = layout.touch ? kTouchLabelPixels : kLabelPixels;
  if (layout.pager) {
    const double arrowPixels = layout.touch ? kTouchArrowPixels : kArrowPixels;
    picture.pager = MapPager{
        ButtonOf(layout.pager->towardsFront, "\u2039", layout.hiddenBefore > 0, arrowPixels),
        ButtonOf(layout.pager->towardsBack, "\u203A", layout.hiddenAfter > 0, arrowPixels),
        MapLabel{layout.pager->caption, CaptionOf(layout), kLabel, labelPixels}};
  }
  const CellIndex right = layout.facing.rightStep;
  const CellIndex down = layout.facing.downStep;
  for (std::size_t shown = 0; shown < layout.layers.size(); ++shown) {
    const LayerMapLayer& layer = layout.layers[shown];
    // Hides looks only at the index along the peel's axis, so the top-left cell answers for the
    // whole layer as long as the map's layers run across that same axis.
    const bool peeled = view.peel.Hides(layout.size, layer.topLeft);
    const auto shade = [peeled](Rgba colour) { return peeled ? Faded(colour) : colour; };
    picture.labels.push_back({layer.label,
                              peeled ? std::string("peeled")
                                     : std::to_string(std::int64_t{layout.hiddenBefore} + 1 +
                                                      static_cast<std::int64_t>(shown)),
                              shade(kLabel), labelPixels});
    for (std::int32_t row = 0; row < layout.down; ++row) {
      for (std::int32_t column = 0; column < layout.across; ++column) {
        // With the default facing, row 1 and column 2 give topLeft + {0, -1, -2}: two cells down k
        // and one down j, within the same layer.
        const CellIndex cell = layer.topLeft + CellIndex{column * right.i + row * down.i,
                                                         column * right.j + row * down.j,
                                                         column * right.k + row * down.k};
        MapSquare square;
        // Squares are placed by the pitch but sized by the side, which leaves the gap between
        // neighbours unpainted.
        square.rect = {layer.squares.x + column * layout.pitch,
                       layer.squares.y + row * layout.pitch, layout.square, layout.square};
        square.cell = cell;
        // The lamp's state comes from the board alone; the move preview and the fades in the
        // view's state do not change the square.
        square.filled = board.IsLit(cell);
        square.fill = shade(kMapLit);
        square.outline = shade(square.filled ? kMapLit : kMapUnlitOutline);
        // An empty hover equals no cell. The hover's outline replaces the shaded one and is not
        // faded itself, so it stands out at full strength on a peeled layer too.
        if (view.hover == cell) {
          square.outline = view.contrast ? kMapContrastHover : kMapHover;
          square.outlineWidth = kHoverWidth;
        }
        // IsHintMarked is a binary search, so the marks must be sorted in VisitingOrder.
        square.hinted = view.IsHintMarked(cell);
        square.hint = shade(kMapHint);
        // Squares are added for hidden and plain cells alike, by layer, row and column, so
        // pictures of one layout pair up index by index.
        picture.squares.push_back(square);
      }
    }
  }
  return picture;
}

}  // namespace cubeflip
