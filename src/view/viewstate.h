// What the player sees of the board beyond the board itself: everything that undo leaves alone.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "puzzle/gridsize.h"

namespace cubeflip {

struct ViewState {
  // The cube under the pointer, or under the keyboard cursor while that is shown.
  std::optional<CellIndex> hover;
  // Cells the move preview shows inverted; never more than a few.
  std::vector<CellIndex> previewInverted;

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
};

}  // namespace cubeflip
