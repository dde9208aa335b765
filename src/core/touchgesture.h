// What the fingers on the view mean, report by report: one finger that stays put is a tap on the
// cube under it, one dragged past a few pixels turns the box, two pinch to zoom about their
// midpoint and move the picture with it. Plain state with no rule of the game: the core turns each
// meaning into a hover, a press, a turn, a zoom or a pan.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/command.h"

namespace cubeflip {

class TouchGesture {
 public:
  // A finger that moves no further than this from where it went down is still tapping: a finger
  // never lies quite still on glass.
  static constexpr double kTurnAfterPixels = 8.0;
  // A pinch zooms one wheel notch for each this many pixels the fingers spread or close: half the
  // browser's wheel scroll of a notch, as two fingers on a phone cover less ground than a wheel.
  static constexpr double kPinchPixelsPerNotch = 50.0;

  struct Meaning {
    bool followed = false;           // a finger of the gesture: reports of any other mean nothing
    std::optional<CellIndex> hover;  // the cube the tap would press now
    std::optional<CellIndex> press;  // a tap lifted from the cube it went down on
    double turnX = 0.0;  // pixels dragged since the last report, as a drag of the pointer turns
    double turnY = 0.0;
    double zoomNotches = 0.0;  // wheel notches: spreading the fingers is forward
    double zoomAboutX = 0.0;   // the fingers' midpoint the zoom keeps in place, view pixels
    double zoomAboutY = 0.0;
    double panX = 0.0;  // pixels the fingers' midpoint moved since the last report, y down
    double panY = 0.0;
  };

  Meaning Down(const cmd::Touch& touch);
  Meaning Move(const cmd::Touch& touch);
  Meaning Up(const cmd::Touch& touch, bool cancelled);

  // No finger is down.
  bool Idle() const { return fingers_.empty(); }
  // The one finger of a tap, for picking again when the picture moves under it.
  std::optional<cmd::Touch> Tapping() const;
  // Where the one finger of a tap went down, and the cell it went down on.
  std::optional<cmd::Touch> TapDown() const;

 private:
  enum class Kind {
    Tap,
    Turn,
    Pinch,
    PinchLifted,  // one finger of a pinch is still down: it does nothing until it lifts
  };
  struct Finger {
    std::int64_t id = 0;
    double x = 0.0;
    double y = 0.0;
  };
  Finger* Find(std::int64_t id);
  double Spread() const;
  Finger Midpoint() const;

  std::vector<Finger> fingers_;  // those followed: the first two down
  Kind kind_ = Kind::Tap;
  Finger start_;  // where a tap went down
  std::optional<CellIndex> tapCell_;
};

}  // namespace cubeflip
