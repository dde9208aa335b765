// What the player sees of the board beyond the board itself: everything that undo leaves alone.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "puzzle/gridsize.h"
#include "view/peel.h"

namespace cubeflip {

struct ViewState {
  // The cube under the pointer, or under the keyboard cursor while that is shown.
  std::optional<CellIndex> hover;
  // Cells the move preview shows inverted; never more than a few.
  std::vector<CellIndex> previewInverted;
  // The keyboard cursor's cell while it is shown; it is then also the hovered cell.
  std::optional<CellIndex> cursor;
  // What the hints show: nothing, the next move, or a whole shortest solution kept up to date.
  enum class Hints { Off, NextMove, Solution };
  Hints hints = Hints::Off;
  // Cells marked by the hints, in visiting order.
  std::vector<CellIndex> hintMarks;
  Peel peel;
  bool ghosts = false;    // unlit cells drawn as the edges of their cubes
  bool contrast = false;  // the hover and the hint marks also told apart without colour
  bool card = false;      // the status card shown
  bool controls = false;  // the controls shown, as a panel of their own
  bool map = false;       // the layer map shown
  bool picker = false;    // the level picker shown
  // The cell whose layer the layer map keeps among those shown when not all fit; the front layer
  // when none.
  std::optional<CellIndex> mapFocus;
  // The game is played on a touch screen (the front end says so, or the first fingers lifted): the
  // map's squares and buttons are sized for fingers, and the texts name buttons rather than keys.
  bool touch = false;
  bool fullView = false;  // the game's view fills the screen
  // Distance between neighbouring cube centres: the box spread apart, in steps, up to three times
  // its closed spacing.
  static constexpr float kClosedSpacing = 10.0f;
  static constexpr float kWidestSpacing = 30.0f;
  static constexpr float kSpacingStep = 2.5f;
  // Each cube's edge, whatever the spacing.
  static constexpr float kCubeEdge = 5.0f;
  float spacing = kClosedSpacing;
  // Cubes a move lit or put out while a level is played, fading in or out rather than jumping:
  // the board changed at once, only the picture follows over kFadeSeconds of the clock's ticks.
  struct Fade {
    CellIndex cell;
    double seconds = 0.0;  // since the fade began, below kFadeSeconds
  };
  static constexpr double kFadeSeconds = 0.15;
  std::vector<Fade> fades;

  // A level solved is celebrated: a wave of light runs out through the box from `from`, each cube
  // glowing as the wave passes it, for kCelebrationSeconds of the clock's ticks.
  struct Celebration {
    CellIndex from;
    double seconds = 0.0;
  };
  static constexpr double kCelebrationSeconds = 0.8;
  std::optional<Celebration> celebration;

  bool IsPreviewInverted(CellIndex cell) const {
    return std::find(previewInverted.begin(), previewInverted.end(), cell) != previewInverted.end();
  }
  // Inverts the preview of `cell`; returns whether it is now shown inverted.
  bool TogglePreview(CellIndex cell) {
    const auto found = std::find(previewInverted.begin(), previewInverted.end(), cell);
    if (found != previewInverted.end()) {
      previewInverted.erase(found);
      return false;
    }
    previewInverted.push_back(cell);
    return true;
  }
  void DropPreview(CellIndex cell) {
    const auto found = std::find(previewInverted.begin(), previewInverted.end(), cell);
    if (found != previewInverted.end()) previewInverted.erase(found);
  }
  // How far the cell's fade has gone, from 0 to below 1, or nothing when it does not fade.
  std::optional<double> FadeProgress(CellIndex cell) const {
    for (const Fade& fade : fades) {
      if (fade.cell == cell) return fade.seconds / kFadeSeconds;
    }
    return std::nullopt;
  }
  bool IsHintMarked(CellIndex cell) const {
    return std::binary_search(hintMarks.begin(), hintMarks.end(), cell, VisitingOrder());
  }
};

}  // namespace cubeflip
