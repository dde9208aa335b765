// The game core's input: the pointer's moves, presses and wheel, the fingers' touches, and the
// layer map, which takes the pointer's moves and wheel while the pointer is over it.
#include <algorithm>
#include <cmath>

#include "core/gamecore.h"

namespace cubeflip {

// Where the pointer is, and where a right-button drag starts, whatever else the command does: a
// press that only hides the controls still starts the drag that may follow it.
void GameCore::NotePointer(const Command& command) {
  InputState& input = state_.input;
  if (const auto* move = std::get_if<cmd::PointerMove>(&command)) {
    input.pointer = {move->x, move->y, true};
  } else if (const auto* down = std::get_if<cmd::PointerDown>(&command)) {
    input.pointer = {down->x, down->y, true};
    if (down->button == kRightButton) input.dragFrom = input.pointer;
  } else if (const auto* up = std::get_if<cmd::PointerUp>(&command)) {
    input.pointer = {up->x, up->y, true};
  }
}

// Only the right button held, and no modifier key: the drag turns the box, a degree a pixel, from
// where the drag last turned it; the hover stays where it was. Any other motion hovers.
void GameCore::Do(const cmd::PointerMove& move) {
  InputState& input = state_.input;
  if (cmd::TurnsTheBox(move)) {
    state_.camera.Orbit(-(move.y - input.dragFrom.y), -(move.x - input.dragFrom.x));
    input.dragFrom = input.pointer;
    changes_.camera = true;
    return;
  }
  Do(cmd::PointerOver{move.cell});
}

// A left press makes the move at the cube the last pointer motion hovered, not at a fresh pick;
// on a button of the map's pager it turns the page.
void GameCore::Do(const cmd::PointerDown& down) {
  if (down.button != kLeftButton) return;
  if (const std::optional<MapPage> page = PageButtonAt(Map(), down.x, down.y)) {
    TurnMapPage(*page);
    return;
  }
  Do(cmd::Press{state_.view.hover});
}

void GameCore::Do(const cmd::TouchDown& down) {
  FollowTouch(state_.input.touch.Down(OnMap(down.touch)));
}

void GameCore::Do(const cmd::TouchMove& move) {
  FollowTouch(state_.input.touch.Move(OnMap(move.touch)));
}

// A tap on a button of the map's pager turns the page. Once the fingers are lifted, the map is
// sized for them: never under a finger.
void GameCore::Do(const cmd::TouchUp& up) {
  TouchGesture& touch = state_.input.touch;
  const std::optional<cmd::Touch> tap = touch.TapDown();
  FollowTouch(touch.Up(OnMap(up.touch), up.cancelled));
  if (tap && tap->id == up.touch.id && !up.cancelled) {
    if (const std::optional<MapPage> page = PageButtonAt(Map(), tap->x, tap->y)) {
      TurnMapPage(*page);
    }
  }
  if (touch.Idle()) NoteTouchScreen();
}

void GameCore::NoteTouchScreen() {
  if (state_.view.touch) return;
  state_.view.touch = true;
  changes_.map = state_.view.map;
  changes_.card = true;
  // The map's squares grow for fingers: a framed box keeps to the area they leave.
  KeepFramed();
}

// The fingers as the mouse: a tap hovers and presses as the pointer does, and is where the picture
// is picked again when it moves; a drag turns as the right button's does, a pinch zooms as the
// wheel. Only a tap hovers, and once the last finger lifts nothing stays red or blinking, unless
// the keyboard cursor shows.
void GameCore::FollowTouch(const TouchGesture::Meaning& meaning) {
  InputState& input = state_.input;
  if (meaning.followed) {
    if (meaning.press) Do(cmd::Press{meaning.press});
    const std::optional<cmd::Touch> tap = input.touch.Tapping();
    Effects().HoverPointed(meaning.hover, tap && OnMap(tap->x, tap->y));
    if (meaning.turnX != 0.0 || meaning.turnY != 0.0) {
      state_.camera.Orbit(-meaning.turnY, -meaning.turnX);
      changes_.camera = true;
    }
    if (meaning.zoomNotches != 0.0) {
      const cmd::ViewSize view = ViewOrStart();
      state_.camera.ZoomAbout(meaning.zoomNotches, meaning.zoomAboutX - view.width / 2.0,
                              meaning.zoomAboutY - view.height / 2.0);
      changes_.camera = true;
    }
    if (meaning.panX != 0.0 || meaning.panY != 0.0) {
      state_.camera.PanBy(meaning.panX, meaning.panY);
      changes_.camera = true;
    }
  }
  if (const std::optional<cmd::Touch> tap = input.touch.Tapping()) {
    input.pointer = {tap->x, tap->y, true};
  } else if (meaning.followed || (input.touch.Idle() && !state_.view.cursor)) {
    input.pointer.known = false;
    if (!state_.view.cursor) Effects().HoverOver(std::nullopt);
  }
}

// Over the layer map the pointer hovers the cell of the square under it, whatever lies beneath.
void GameCore::Do(const cmd::PointerOver& pointer) {
  const bool onMap = PointerOnMap();
  const PointerPlace& place = state_.input.pointer;
  Effects().HoverPointed(onMap ? CellAt(Map(), place.x, place.y) : pointer.cell, onMap);
}

void GameCore::Do(const cmd::Zoom& zoom) {
  if (PointerOnMap()) {
    ScrollMap(zoom.notches);
    return;
  }
  state_.camera.Zoom(zoom.notches);
  changes_.camera = true;
  MovedUnderPointer();
}

LayerMapRequest GameCore::MapRequest() const {
  const LayerMapFacing facing = LayerMapFacing::Seen(state_.camera.Frame());
  const GridSize size = Board().Size();
  const std::int32_t front = facing.fromHigh ? Peel::Component(size, facing.axis) - 1 : 0;
  const cmd::ViewSize& viewSize = state_.input.viewSize;
  const std::optional<CellIndex>& focus = state_.view.mapFocus;
  return {size,
          facing,
          viewSize.width,
          viewSize.height,
          viewSize.deviceScale,
          focus ? Peel::Component(*focus, facing.axis) : front,
          state_.view.touch};
}

LayerMapLayout GameCore::Map() const {
  if (!state_.view.map) return {};
  return LayOutLayerMap(MapRequest());
}

bool GameCore::PointerOnMap() const {
  const PointerPlace& place = state_.input.pointer;
  return place.known && OnMap(place.x, place.y);
}

bool GameCore::OnMap(double x, double y) const {
  return state_.view.map && Map().panel.Contains(x, y);
}

cmd::Touch GameCore::OnMap(cmd::Touch touch) const {
  // A finger drifts: a tap that went down on a square stays on it within the tap's reach.
  const std::optional<cmd::Touch> tap = state_.input.touch.TapDown();
  if (tap && tap->id == touch.id && OnMap(tap->x, tap->y)) {
    touch.cell = tap->cell;
  } else if (OnMap(touch.x, touch.y)) {
    touch.cell = CellAt(Map(), touch.x, touch.y);
  }
  return touch;
}

// A notch forward, the wheel turned up, shows the layers one nearer the front, as a page scrolls
// up; any share of a notch moves a layer.
void GameCore::ScrollMap(double notches) {
  if (notches == 0.0) return;
  const double deeper =
      notches > 0.0 ? std::min(-1.0, -std::round(notches)) : std::max(1.0, -std::round(notches));
  const LayerMapRequest request = MapRequest();
  FocusMapOnLayer(ScrollLayers(request, static_cast<std::int32_t>(deeper)), request.facing.axis);
  // The squares moved under the pointer: it hovers the one now there.
  Do(cmd::PointerOver{});
}

void GameCore::TurnMapPage(MapPage page) {
  const LayerMapRequest request = MapRequest();
  FocusMapOnLayer(TurnPage(request, page), request.facing.axis);
  Do(cmd::PointerOver{});
}

void GameCore::FocusMapOnLayer(std::int32_t layer, int axis) {
  CellIndex focus = state_.view.mapFocus.value_or(CellIndex{});
  (axis == 0 ? focus.i : axis == 1 ? focus.j : focus.k) = layer;
  Effects().FocusMapOn(focus);
}

void GameCore::Do(const cmd::LayerMap&) {
  state_.view.map = !state_.view.map;
  changes_.map = true;
  // An unlit hovered cell shows its outline with the map.
  if (state_.view.hover) Effects().Changed(*state_.view.hover);
  KeepFramed();
  MovedUnderPointer();
}

// A new size moves the picture, and the map with it, under the pointer.
void GameCore::Do(const cmd::ViewSize& size) {
  cmd::ViewSize& viewSize = state_.input.viewSize;
  if (size.width == viewSize.width && size.height == viewSize.height &&
      size.deviceScale == viewSize.deviceScale) {
    return;
  }
  // The first size reported decides how the game starts: the start picture was made for the game
  // window's view; in any other the box starts framed.
  const bool first = viewSize.width <= 0.0 || viewSize.height <= 0.0;
  viewSize = size;
  changes_.map = state_.view.map;
  if (first && (size.width != kStartViewWidth || size.height != kStartViewHeight)) {
    state_.framedStart = true;
    FrameBox();
  } else {
    KeepFramed();
  }
  MovedUnderPointer();
}

}  // namespace cubeflip
