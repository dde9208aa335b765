// The layer map's sizes and places, worked out in whole device pixels.
#include "view/layermap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "view/peel.h"

namespace cubeflip {
namespace {

// In logical pixels.
constexpr double kMargin = 4.0;   // from the view's edge to the panel
constexpr double kPadding = 3.0;  // inside the panel, around its layers
constexpr double kSquareGap = 1.0;
constexpr double kLayerGap = 6.0;
// Sizes for the mouse, then for a finger, which covers about a 32 pixel square.
struct Sizes {
  double label;
  double smallestSquare;
  double largestSquare;
  double pagerButton;  // the pager's buttons are squares this size, its height
  double pagerLength;  // the pager's length at least, for its caption to fit between the buttons
};
constexpr Sizes kMouseSizes{12.0, 8.0, 16.0, 14.0, 150.0};
constexpr Sizes kTouchSizes{16.0, 32.0, 40.0, 40.0, 240.0};
// Of the view's side across the panel's edge: the panel keeps within the usual share unless the
// smallest squares need more, so that at the start view every box up to 5 x 5 x 5 keeps clear of
// it, and never takes more than the most.
constexpr double kUsualShare = 0.18;
constexpr double kMostShare = 0.6;

int AxisOf(CellIndex step) {
  return step.i != 0 ? 0 : step.j != 0 ? 1 : 2;
}

std::int32_t& Component(CellIndex& cell, int axis) {
  return axis == 0 ? cell.i : axis == 1 ? cell.j : cell.k;
}

// A layer's place from the front (0 for the front layer) from its index along the axis, or back:
// the same mapping either way.
std::int32_t FrontOrder(std::int32_t at, std::int32_t count, bool fromHigh) {
  return fromHigh ? count - 1 - at : at;
}

// The sizes that do not depend on the box, in device pixels. Gaps round down, so that at 1.5 an
// 8 x 8 x 8 box still fits one line, but never to nothing.
struct DevicePixels {
  DevicePixels(double scale, const Sizes& sizes)
      : margin(Round(kMargin * scale)),
        padding(Floor(kPadding * scale)),
        label(Round(sizes.label * scale)),
        gap(std::max<std::int64_t>(1, Floor(kSquareGap * scale))),
        layerGap(std::max<std::int64_t>(1, Floor(kLayerGap * scale))),
        smallest(static_cast<std::int64_t>(std::ceil(sizes.smallestSquare * scale - 1e-9))),
        largest(std::max(smallest, static_cast<std::int64_t>(sizes.largestSquare * scale + 1e-9))),
        pagerButton(Round(sizes.pagerButton * scale)),
        pagerBand(pagerButton + padding),
        pagerLength(Round(sizes.pagerLength * scale)) {}
  static std::int64_t Round(double device) { return std::llround(device); }
  static std::int64_t Floor(double device) {
    return static_cast<std::int64_t>(std::floor(device + 1e-9));
  }

  std::int64_t margin, padding, label, gap, layerGap, smallest, largest;
  std::int64_t pagerButton;
  std::int64_t pagerBand;  // the pager and the space below it, across the top of the panel
  std::int64_t pagerLength;
};

// How many layers are shown, how they are arranged in lines along the edge, and their squares.
struct Plan {
  std::int64_t square = 0;  // device pixels; 0 when nothing fits
  std::int64_t perLine = 0;
  std::int64_t count = 0;
};

struct Extents {
  std::int32_t layers = 0;
  std::int32_t across = 0;
  std::int32_t down = 0;
};

class Arrangement {
 public:
  Arrangement(const LayerMapRequest& request, const Extents& extents, bool bottom)
      : px_(request.deviceScale, request.touch ? kTouchSizes : kMouseSizes),
        layers_(extents.layers),
        bottom_(bottom) {
    const auto width = static_cast<std::int64_t>(request.width * request.deviceScale + 1e-9);
    const auto height = static_cast<std::int64_t>(request.height * request.deviceScale + 1e-9);
    // Along a bottom panel a layer's rows lie across the edge; along a right one, its columns.
    cellsAlong_ = bottom_ ? extents.across : extents.down;
    cellsAcross_ = bottom_ ? extents.down : extents.across;
    lengthRoom_ = (bottom_ ? width : height) - 2 * px_.margin;
    const std::int64_t side = bottom_ ? height : width;
    usualRoom_ = std::min(DevicePixels::Round(kUsualShare * static_cast<double>(side)),
                          side - 2 * px_.margin);
    mostRoom_ = std::min(static_cast<std::int64_t>(kMostShare * static_cast<double>(side)),
                         side - 2 * px_.margin);
    widthRoom_ = width - 2 * px_.margin;
  }

  Plan Choose() const {
    // Every layer, in the usual share, on as few lines as will do, with the largest squares.
    for (std::int64_t lines = 1; lines <= layers_ && Thickness(px_.smallest, lines) <= usualRoom_;
         ++lines) {
      const std::int64_t perLine = (layers_ + lines - 1) / lines;
      for (std::int64_t square = px_.largest; square >= px_.smallest; --square) {
        if (Fits(square, perLine, lines, usualRoom_, false)) return {square, perLine, layers_};
      }
    }
    // Every layer at the smallest squares, in up to the most share, spread evenly over the lines
    // they need.
    const std::int64_t perLine = Fitting(lengthRoom_, LayerAlong(px_.smallest));
    const std::int64_t lines = Fitting(mostRoom_, LayerAcross(px_.smallest));
    if (perLine >= 1 && lines >= 1 && perLine * lines >= layers_) {
      const std::int64_t needed = (layers_ + perLine - 1) / perLine;
      return {px_.smallest, (layers_ + needed - 1) / needed, layers_};
    }
    // As many whole layers as fit at the smallest squares beside the pager.
    const std::int64_t pagedPerLine =
        Fitting(lengthRoom_ - PagerAlong(true), LayerAlong(px_.smallest));
    const std::int64_t pagedLines =
        Fitting(mostRoom_ - PagerAcross(true), LayerAcross(px_.smallest));
    if (pagedPerLine >= 1 && pagedLines >= 1) {
      return {px_.smallest, pagedPerLine, pagedPerLine * pagedLines};
    }
    // One layer, as large as it fits.
    for (std::int64_t square = px_.smallest - 1; square >= 1; --square) {
      if (Fits(square, 1, 1, mostRoom_, layers_ > 1)) return {square, 1, 1};
    }
    return {};
  }

  std::int64_t LayerAlong(std::int64_t square) const {
    return Span(cellsAlong_, square) + (bottom_ ? 0 : px_.label);
  }
  std::int64_t LayerAcross(std::int64_t square) const {
    return Span(cellsAcross_, square) + (bottom_ ? px_.label : 0);
  }
  std::int64_t Length(std::int64_t square, std::int64_t perLine) const {
    return perLine * (LayerAlong(square) + px_.layerGap) - px_.layerGap + 2 * px_.padding;
  }
  std::int64_t Thickness(std::int64_t square, std::int64_t lines) const {
    return lines * (LayerAcross(square) + px_.layerGap) - px_.layerGap + 2 * px_.padding;
  }
  std::int64_t Span(std::int64_t cells, std::int64_t square) const {
    return cells * (square + px_.gap) - px_.gap;
  }
  // The pager lies across the top of the panel: along a right panel, across a bottom one.
  std::int64_t PagerAlong(bool paged) const { return paged && !bottom_ ? px_.pagerBand : 0; }
  std::int64_t PagerAcross(bool paged) const { return paged && bottom_ ? px_.pagerBand : 0; }
  // The panel's width at least, so that the pager's caption fits, as far as the view allows.
  std::int64_t PagerLength() const { return std::min(px_.pagerLength, widthRoom_); }
  const DevicePixels& Px() const { return px_; }
  bool Bottom() const { return bottom_; }

 private:
  bool Fits(std::int64_t square, std::int64_t perLine, std::int64_t lines, std::int64_t room,
            bool paged) const {
    return Length(square, perLine) + PagerAlong(paged) <= lengthRoom_ &&
           Thickness(square, lines) + PagerAcross(paged) <= room;
  }
  // How many items of `size`, `layerGap` apart, fit `room` with the panel's padding.
  std::int64_t Fitting(std::int64_t room, std::int64_t size) const {
    return (room - 2 * px_.padding + px_.layerGap) / (size + px_.layerGap);
  }

  DevicePixels px_;
  std::int64_t layers_;
  bool bottom_;
  std::int64_t cellsAlong_ = 0;
  std::int64_t cellsAcross_ = 0;
  std::int64_t lengthRoom_ = 0;
  std::int64_t usualRoom_ = 0;
  std::int64_t mostRoom_ = 0;
  std::int64_t widthRoom_ = 0;
};

Extents ExtentsOf(const LayerMapRequest& request) {
  const LayerMapFacing& facing = request.facing;
  return {Peel::Component(request.size, facing.axis),
          Peel::Component(request.size, AxisOf(facing.rightStep)),
          Peel::Component(request.size, AxisOf(facing.downStep))};
}

struct Choice {
  Arrangement arrangement;
  Plan plan;
};

// Along the longer side, unless only the other edge has room for the smallest squares.
Choice ChooseArrangement(const LayerMapRequest& request, const Extents& extents) {
  const bool wide = request.width >= request.height;
  Choice preferred{Arrangement(request, extents, wide), {}};
  preferred.plan = preferred.arrangement.Choose();
  if (preferred.plan.square >= preferred.arrangement.Px().smallest) return preferred;
  Choice other{Arrangement(request, extents, !wide), {}};
  other.plan = other.arrangement.Choose();
  return other.plan.square >= other.arrangement.Px().smallest ? other : preferred;
}

// The position from the front of the first layer shown when `count` are, the focus in their
// middle as far as the ends allow.
std::int32_t FirstShown(const LayerMapRequest& request, std::int32_t layers, std::int32_t count) {
  const std::int32_t focus = std::clamp(request.focusLayer, 0, layers - 1);
  const std::int32_t position = FrontOrder(focus, layers, request.facing.fromHigh);
  return std::clamp(position - (count - 1) / 2, 0, layers - count);
}

std::int32_t ShownCount(const LayerMapRequest& request, const Extents& extents) {
  if (request.size.CellCount() <= 0 || request.deviceScale <= 0.0) return 0;
  return static_cast<std::int32_t>(ChooseArrangement(request, extents).plan.count);
}

}  // namespace

LayerMapFacing LayerMapFacing::Seen(const CameraFrame& camera) {
  const Peel peel = PeelFacing(camera);
  LayerMapFacing facing;
  facing.axis = peel.axis;
  facing.fromHigh = peel.fromHigh;
  const double right[3] = {camera.right.x, camera.right.y, camera.right.z};
  const double up[3] = {camera.up.x, camera.up.y, camera.up.z};
  // The two axes within a layer, given to the screen's right and up the way they line up best.
  int across = (peel.axis + 1) % 3;
  int upwards = (peel.axis + 2) % 3;
  if (std::fabs(right[upwards]) + std::fabs(up[across]) >
      std::fabs(right[across]) + std::fabs(up[upwards])) {
    std::swap(across, upwards);
  }
  facing.rightStep = {};
  facing.downStep = {};
  Component(facing.rightStep, across) = right[across] < 0.0 ? -1 : 1;
  Component(facing.downStep, upwards) = up[upwards] < 0.0 ? 1 : -1;
  return facing;
}

LayerMapLayout LayOutLayerMap(const LayerMapRequest& request) {
  const Extents extents = ExtentsOf(request);
  LayerMapLayout layout;
  layout.size = request.size;
  layout.facing = request.facing;
  layout.edge = request.width >= request.height ? LayerMapEdge::Bottom : LayerMapEdge::Right;
  layout.touch = request.touch;
  layout.across = extents.across;
  layout.down = extents.down;
  if (request.size.CellCount() <= 0 || request.deviceScale <= 0.0) {
    layout.hiddenAfter = std::max(0, extents.layers);
    return layout;
  }
  const auto [arrangement, plan] = ChooseArrangement(request, extents);
  const auto count = static_cast<std::int32_t>(plan.count);
  if (count == 0) {
    layout.hiddenAfter = extents.layers;
    return layout;
  }
  const bool bottom = arrangement.Bottom();
  layout.edge = bottom ? LayerMapEdge::Bottom : LayerMapEdge::Right;
  const std::int32_t first = FirstShown(request, extents.layers, count);
  layout.hiddenBefore = first;
  layout.hiddenAfter = extents.layers - first - count;
  const bool paged = count < extents.layers;

  const DevicePixels& px = arrangement.Px();
  const double scale = request.deviceScale;
  const auto logical = [scale](std::int64_t device) { return static_cast<double>(device) / scale; };
  const auto viewWidth = static_cast<std::int64_t>(request.width * scale + 1e-9);
  const auto viewHeight = static_cast<std::int64_t>(request.height * scale + 1e-9);
  const std::int64_t lines = (count + plan.perLine - 1) / plan.perLine;
  const std::int64_t length =
      arrangement.Length(plan.square, std::min<std::int64_t>(plan.perLine, count));
  const std::int64_t thickness = arrangement.Thickness(plan.square, lines);
  // The layers' own width and height with the panel's padding; the pager above them widens the
  // panel where its caption needs it, the layers in the middle.
  const std::int64_t layersWidth = bottom ? length : thickness;
  const std::int64_t panelWidth =
      paged ? std::max(layersWidth, arrangement.PagerLength()) : layersWidth;
  const std::int64_t panelHeight = (bottom ? thickness : length) + (paged ? px.pagerBand : 0);
  // Centred along its edge, as the box is in the view.
  const std::int64_t panelX =
      bottom ? (viewWidth - panelWidth) / 2 : viewWidth - px.margin - panelWidth;
  const std::int64_t panelY =
      bottom ? viewHeight - px.margin - panelHeight : (viewHeight - panelHeight) / 2;
  layout.panel = {logical(panelX), logical(panelY), logical(panelWidth), logical(panelHeight)};
  layout.square = logical(plan.square);
  layout.pitch = logical(plan.square + px.gap);
  if (paged) {
    const std::int64_t top = panelY + px.padding;
    const std::int64_t side = px.pagerButton;
    const std::int64_t left = panelX + px.padding;
    const std::int64_t right = panelX + panelWidth - px.padding;
    layout.pager = LayerMapPager{
        {logical(left), logical(top), logical(side), logical(side)},
        {logical(right - side), logical(top), logical(side), logical(side)},
        {logical(left + side), logical(top), logical(right - left - 2 * side), logical(side)}};
  }

  const std::int64_t width = arrangement.Span(extents.across, plan.square);
  const std::int64_t height = arrangement.Span(extents.down, plan.square);
  const std::int64_t alongStep = arrangement.LayerAlong(plan.square) + px.layerGap;
  const std::int64_t acrossStep = arrangement.LayerAcross(plan.square) + px.layerGap;
  const std::int64_t layersX = panelX + (panelWidth - layersWidth) / 2 + px.padding;
  const std::int64_t layersY = panelY + (paged ? px.pagerBand : 0) + px.padding + px.label;
  const int rightAxis = AxisOf(request.facing.rightStep);
  const int downAxis = AxisOf(request.facing.downStep);
  layout.layers.reserve(static_cast<std::size_t>(count));
  for (std::int32_t shown = 0; shown < count; ++shown) {
    const std::int64_t slot = shown % plan.perLine;
    const std::int64_t line = shown / plan.perLine;
    const std::int64_t x = layersX + (bottom ? slot * alongStep : line * acrossStep);
    const std::int64_t y = layersY + (bottom ? line * acrossStep : slot * alongStep);
    LayerMapLayer layer;
    layer.layer = FrontOrder(first + shown, extents.layers, request.facing.fromHigh);
    layer.squares = {logical(x), logical(y), logical(width), logical(height)};
    // Half the gap on either side, so that a number wider than a one-square layer still fits.
    const std::int64_t spill = px.layerGap / 2;
    layer.label = {logical(x - spill), logical(y - px.label), logical(width + 2 * spill),
                   logical(px.label)};
    Component(layer.topLeft, request.facing.axis) = layer.layer;
    Component(layer.topLeft, rightAxis) =
        Peel::Component(request.facing.rightStep, rightAxis) > 0 ? 0 : extents.across - 1;
    Component(layer.topLeft, downAxis) =
        Peel::Component(request.facing.downStep, downAxis) > 0 ? 0 : extents.down - 1;
    layout.layers.push_back(layer);
  }
  return layout;
}

std::optional<CellIndex> CellAt(const LayerMapLayout& layout, double x, double y) {
  for (const LayerMapLayer& layer : layout.layers) {
    if (!layer.squares.Contains(x, y)) continue;
    const auto column = static_cast<std::int32_t>(std::floor((x - layer.squares.x) / layout.pitch));
    const auto row = static_cast<std::int32_t>(std::floor((y - layer.squares.y) / layout.pitch));
    const bool inSquare = x - layer.squares.x - column * layout.pitch < layout.square &&
                          y - layer.squares.y - row * layout.pitch < layout.square;
    if (!inSquare || column >= layout.across || row >= layout.down) return std::nullopt;
    const CellIndex right = layout.facing.rightStep;
    const CellIndex down = layout.facing.downStep;
    const CellIndex from = layer.topLeft;
    return CellIndex{from.i + column * right.i + row * down.i,
                     from.j + column * right.j + row * down.j,
                     from.k + column * right.k + row * down.k};
  }
  return std::nullopt;
}

std::optional<Rect> SquareOf(const LayerMapLayout& layout, CellIndex cell) {
  if (!layout.size.Contains(cell) || layout.layers.empty()) return std::nullopt;
  const LayerMapFacing& facing = layout.facing;
  const std::int32_t layers = Peel::Component(layout.size, facing.axis);
  const std::int32_t shown =
      FrontOrder(Peel::Component(cell, facing.axis), layers, facing.fromHigh) - layout.hiddenBefore;
  if (shown < 0 || shown >= static_cast<std::int32_t>(layout.layers.size())) return std::nullopt;
  const LayerMapLayer& layer = layout.layers[static_cast<std::size_t>(shown)];
  const int rightAxis = AxisOf(facing.rightStep);
  const int downAxis = AxisOf(facing.downStep);
  const std::int32_t column =
      (Peel::Component(cell, rightAxis) - Peel::Component(layer.topLeft, rightAxis)) *
      Peel::Component(facing.rightStep, rightAxis);
  const std::int32_t row =
      (Peel::Component(cell, downAxis) - Peel::Component(layer.topLeft, downAxis)) *
      Peel::Component(facing.downStep, downAxis);
  return Rect{layer.squares.x + column * layout.pitch, layer.squares.y + row * layout.pitch,
              layout.square, layout.square};
}

std::optional<MapPage> PageButtonAt(const LayerMapLayout& layout, double x, double y) {
  if (!layout.pager) return std::nullopt;
  if (layout.pager->towardsFront.Contains(x, y)) return MapPage::TowardsFront;
  if (layout.pager->towardsBack.Contains(x, y)) return MapPage::TowardsBack;
  return std::nullopt;
}

std::int32_t ScrollLayers(const LayerMapRequest& request, std::int32_t steps) {
  const Extents extents = ExtentsOf(request);
  const std::int32_t count = ShownCount(request, extents);
  if (count == 0) return request.focusLayer;
  const auto first = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{FirstShown(request, extents.layers, count)} + steps, 0, extents.layers - count));
  return FrontOrder(first + (count - 1) / 2, extents.layers, request.facing.fromHigh);
}

std::int32_t TurnPage(const LayerMapRequest& request, MapPage page) {
  const std::int32_t count = ShownCount(request, ExtentsOf(request));
  return ScrollLayers(request, static_cast<std::int32_t>(page) * std::max(count, 1));
}

}  // namespace cubeflip
