// How many cells a game may have: what a cell costs both front ends, and the share of the memory
// at hand a game may take.
#pragma once

#include <cstdint>

#include "puzzle/gridsize.h"

namespace cubeflip {

// What the scene's cube lattice keeps of a cube; the game's scene checks the lattice against it, so
// that the core need not know the scene.
inline constexpr std::uint64_t kBytesPerDrawnCube = 2;

// A cell costs its lamp, its start board in the play session and its cube. A game takes at most a
// quarter of `availableBytes`: a whole new board during play (a level, a pasted code) needs a few
// bytes a cell more for a while, and the rest is left to the GL driver, the toolkit or the browser
// and to the machine's other programs, so that a large game is refused up front rather than
// killed later, and the machine stays usable while it runs.
StorageBudget GameStorageBudget(std::uint64_t availableBytes);

}  // namespace cubeflip
