// A new game on a large box, set up a slice at a time: its board, the session's copy of it and its
// cubes are filled off to the side, each slice short enough for the interface thread to answer
// between two, and the game and its scene take them whole at the end. Nothing of the game, nor
// anything its scene shows, changes before that, so a set-up given up changes nothing.
#pragma once

#include <cstdint>

#include "core/command.h"
#include "core/gamecore.h"
#include "puzzle/gridsize.h"
#include "puzzle/slicedfill.h"
#include "scene/cubelattice.h"
#include "scene/gamescene.h"

namespace cubeflip {

class GameSetup {
 public:
  // How a set-up is cut: boxes of at least `slicedFromCells` cells are set up in slices of
  // `cellsPerSlice`. A box of a million cells is set up at once within a tenth of a second; a slice
  // of a million fills at most 2 MB, some milliseconds on a busy machine.
  struct Pace {
    std::int64_t slicedFromCells = std::int64_t{1} << 20;
    std::int64_t cellsPerSlice = std::int64_t{1} << 20;
  };

  // Whether a box that CheckGridSize accepted is set up in slices.
  static bool IsSliced(GridSize size, const Pace& pace) {
    return size.CellCount() >= pace.slicedFromCells;
  }

  // Reserves the box's memory; throws GridSizeError, or std::bad_alloc, before anything is made.
  GameSetup(GridSize size, const StorageBudget& budget, GameScene& scene, const Pace& pace);

  // One slice more; true once everything is made.
  bool Step();
  // The share made, from 0 to 1.
  double Progress() const;

  // The new game in `core` and the scene, as GameCore::SetGridSize, GameScene::Build and
  // cmd::NewGame make it, and the camera where the core keeps it; the changes to follow. Once
  // Step said it is all made.
  Changes Finish(GameCore& core);

 private:
  GridSize size_;
  StorageBudget budget_;
  GameScene& scene_;
  std::int64_t cellsPerSlice_;
  SlicedFill<std::uint8_t> board_;
  SlicedFill<std::uint8_t> startBoard_;
  TGLCubeLattice::CubeFill cubes_;
};

}  // namespace cubeflip
