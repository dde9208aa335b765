// The view's effects over the board: the hover and its preview's blink, the keyboard cursor, the
// peel, the spread, ghosts and contrast, the fades, the celebration and the hint marks shown. Each
// effect changes the view's state and names in `changes` the cells whose look it changed, and
// whether the camera moved or the picture moved under the pointer.
#pragma once

#include <optional>
#include <vector>

#include "core/command.h"
#include "puzzle/grid.h"
#include "view/cameraframe.h"
#include "view/viewstate.h"

namespace cubeflip {

class ViewEffects {
 public:
  ViewEffects(ViewState& view, const PuzzleGrid& board, Changes& changes)
      : view_(view), board_(board), changes_(changes) {}

  // Never throws: short of memory for the list, or past an eighth of the box, every cell is named
  // changed. Inline, as a new board on a large box passes here for each of its cells.
  void Changed(CellIndex cell) noexcept {
    if (!changes_.allCells) List(cell);
  }

  void HoverOver(std::optional<CellIndex> cell);
  // The pointer or a finger hovers `cell`, taking the hover back from the keyboard cursor; the map
  // keeps its layer in view unless the cell came from the map itself, which must not move under
  // the pointer.
  void HoverPointed(std::optional<CellIndex> cell, bool fromMap);
  // Returns the cells the preview inverted to their own looks, all but `keep`.
  void RestorePreviewedCells(std::optional<CellIndex> keep);
  void BlinkNeighbours(CellIndex centre);
  // The picture moved under a still pointer (`pointerKnown`): the preview is dropped and the front
  // end picks again.
  void MovedUnderPointer(bool pointerKnown);

  // The cursor's cell is the hovered cell while the cursor is shown.
  void SetCursor(std::optional<CellIndex> cell);
  void StepCursor(CursorKey key, const CameraFrame& frame);
  // The map keeps the layer of the cell last hovered in 3D, or of the cursor, among those shown.
  void FocusMapOn(CellIndex cell);

  // One layer more peeled from the side `frame` faces, or one put back.
  void Peel(bool more, const CameraFrame& frame, bool pointerKnown);
  void SetSpacing(float spacing, bool pointerKnown);
  void ToggleGhosts();
  void ToggleContrast();

  void StartFade(CellIndex cell);
  void FollowFades(double seconds);
  // Every fading cube shown as its cell now stands.
  void EndFades();

  // The wave runs out from `from`, or the box's middle.
  void Celebrate(std::optional<CellIndex> from);
  // Any change of the board ends the celebration: the cubes show the board as it now stands.
  void EndCelebration() noexcept {
    if (!view_.celebration) return;
    view_.celebration.reset();
    changes_.allCells = true;
  }

  // Only the cells whose mark comes or goes are named changed.
  void ShowHintMarks(std::vector<CellIndex> cells);

 private:
  void List(CellIndex cell) noexcept;

  ViewState& view_;
  const PuzzleGrid& board_;
  Changes& changes_;
};

}  // namespace cubeflip
