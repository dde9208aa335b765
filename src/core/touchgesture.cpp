// The fingers' reports read as a tap, a turn or a pinch.
#include "core/touchgesture.h"

#include <algorithm>
#include <cmath>

namespace cubeflip {

TouchGesture::Finger* TouchGesture::Find(std::int64_t id) {
  const auto at =
      std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return at == fingers_.end() ? nullptr : &*at;
}

double TouchGesture::Spread() const {
  if (fingers_.size() < 2) return 0.0;
  return std::hypot(fingers_[1].x - fingers_[0].x, fingers_[1].y - fingers_[0].y);
}

TouchGesture::Finger TouchGesture::Midpoint() const {
  if (fingers_.size() < 2) return {};
  return {0, (fingers_[0].x + fingers_[1].x) / 2.0, (fingers_[0].y + fingers_[1].y) / 2.0};
}

std::optional<cmd::Touch> TouchGesture::Tapping() const {
  if (kind_ != Kind::Tap || fingers_.size() != 1) return std::nullopt;
  return cmd::Touch{fingers_[0].id, fingers_[0].x, fingers_[0].y, tapCell_};
}

std::optional<cmd::Touch> TouchGesture::TapDown() const {
  if (kind_ != Kind::Tap || fingers_.size() != 1) return std::nullopt;
  return cmd::Touch{start_.id, start_.x, start_.y, tapCell_};
}

// The first finger taps; a second, whatever the first was doing, makes a pinch. More fingers are
// not followed.
TouchGesture::Meaning TouchGesture::Down(const cmd::Touch& touch) {
  Meaning meaning;
  if (fingers_.size() >= 2 || Find(touch.id)) return meaning;
  meaning.followed = true;
  const Finger finger{touch.id, touch.x, touch.y};
  fingers_.push_back(finger);
  if (fingers_.size() == 1) {
    kind_ = Kind::Tap;
    start_ = finger;
    tapCell_ = touch.cell;
    meaning.hover = touch.cell;
  } else {
    kind_ = Kind::Pinch;
  }
  return meaning;
}

TouchGesture::Meaning TouchGesture::Move(const cmd::Touch& touch) {
  Meaning meaning;
  Finger* finger = Find(touch.id);
  if (!finger) return meaning;
  meaning.followed = true;
  const Finger before = *finger;
  const double spreadBefore = Spread();
  const Finger midpointBefore = Midpoint();
  finger->x = touch.x;
  finger->y = touch.y;
  switch (kind_) {
    case Kind::Tap:
      if (std::hypot(touch.x - start_.x, touch.y - start_.y) <= kTurnAfterPixels) {
        meaning.hover = touch.cell;
        break;
      }
      // The box turns from where the finger went down, so it follows the whole drag.
      kind_ = Kind::Turn;
      meaning.turnX = touch.x - start_.x;
      meaning.turnY = touch.y - start_.y;
      break;
    case Kind::Turn:
      meaning.turnX = touch.x - before.x;
      meaning.turnY = touch.y - before.y;
      break;
    case Kind::Pinch: {
      // The zoom keeps what was between the fingers there; the pan then takes it along with them.
      meaning.zoomNotches = (Spread() - spreadBefore) / kPinchPixelsPerNotch;
      meaning.zoomAboutX = midpointBefore.x;
      meaning.zoomAboutY = midpointBefore.y;
      const Finger midpoint = Midpoint();
      meaning.panX = midpoint.x - midpointBefore.x;
      meaning.panY = midpoint.y - midpointBefore.y;
      break;
    }
    case Kind::PinchLifted:
      break;
  }
  return meaning;
}

// A tap presses where it went down, if it lifts there; every lift ends the hover.
TouchGesture::Meaning TouchGesture::Up(const cmd::Touch& touch, bool cancelled) {
  Meaning meaning;
  Finger* finger = Find(touch.id);
  if (!finger) return meaning;
  meaning.followed = true;
  fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
  if (kind_ == Kind::Tap && !cancelled && touch.cell && touch.cell == tapCell_) {
    meaning.press = touch.cell;
  }
  if (kind_ == Kind::Pinch) kind_ = Kind::PinchLifted;
  if (fingers_.empty()) {
    kind_ = Kind::Tap;
    tapCell_.reset();
  }
  return meaning;
}

}  // namespace cubeflip
