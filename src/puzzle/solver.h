// Which boards of a box can be cleared, and the presses that clear them: linear algebra over GF(2)
// on the face system of the light chase (puzzle/lightchase.h).
//
// R is symmetric, so a board can be cleared iff c is orthogonal to every null vector n of R.
// That parity is the board's parity against a kernel vector of the box: n chased from the last
// layer back towards the first. A lone lamp on the last layer at face cell f leaves c = e_f, and
// in reduced form only null vector n is 1 at its own free column f: that cell is the pivot of n.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "puzzle/cancel.h"
#include "puzzle/gf2system.h"
#include "puzzle/gridsize.h"
#include "puzzle/lightchase.h"

namespace cubeflip {

class PuzzleGrid;

struct ShortestSolution {
  std::vector<CellIndex> presses;  // in visiting order
  // The fewest presses that clear the board; otherwise the fewest a bounded search found.
  bool exact = false;
};

// Built once per size (the expensive step); afterwards every member is read-only, so one solver
// may serve several threads at once.
class LightsOutSolver {
 public:
  // The boxes whose solver builds within about a second with this build's elimination:
  // CoveredWithM4ri on the desktop, CoveredPortably in the browser.
  static bool Covers(GridSize size);
  // With M4RI: every box of at most 1,000,000 cells (whose two smaller sizes then multiply to at
  // most 10,000; every box up to 100 x 100 x 100), and longer boxes of small cross-section (an
  // 80 x 80 face up to 300 long, 32 x 32 up to 14,534).
  static bool CoveredWithM4ri(GridSize size);
  // With the portable elimination, in the browser's engine: every box up to 72 x 72 x 72 (a 72 x 72
  // face up to 104 long), and longer boxes of smaller cross-section (a 64 x 64 face up to 572 long,
  // 32 x 32 up to 15,274, 10 x 10 up to 629,625).
  static bool CoveredPortably(GridSize size);

  // Building looks at `cancel` as it chases the face system, and throws WorkCancelled once it is
  // cancelled; the factoring that follows is one library call and runs to its end.
  explicit LightsOutSolver(GridSize size, const CancelToken& cancel = CancelToken::Never());

  // About the most memory building the solver of `size` takes at once: the face system, M4RI's
  // copy of it and the factors.
  static std::size_t BuildBytes(GridSize size);

  GridSize Size() const { return size_; }
  std::size_t MemoryBytes() const { return sizeof(*this) + system_.Bytes(); }

  // The patterns of presses that change nothing. Basis vector n contains its pivot cell, which no
  // other basis vector contains; a board can be cleared iff it lights an even number of the cells
  // of every basis vector.
  int KernelDimension() const { return system_.Kernel().Rows(); }
  std::vector<CellIndex> KernelVector(int n) const;
  CellIndex KernelPivot(int n) const;

  // The cells to switch to make `grid`'s board solvable, in visiting order: the pivot of each basis
  // vector that the board meets an odd number of times, since switching pivot n changes no other
  // parity. None when the board is solvable already.
  std::vector<CellIndex> CellsToMakeSolvable(
      const PuzzleGrid& grid, const CancelToken& cancel = CancelToken::Never()) const;
  bool IsSolvable(const PuzzleGrid& grid) const { return CellsToMakeSolvable(grid).empty(); }

  // Cells whose presses, in any order, clear `grid`'s board; none when it cannot be cleared.
  std::optional<std::vector<CellIndex>> Solve(const PuzzleGrid& grid) const;

  // The fewest presses known to clear `board`: exact when the box's kernel dimension d is at most
  // 24 and the box small enough to try all 2^d solutions; else the best of a bounded search, which
  // on large boxes with large kernels adds only the first basis vectors that 16 MB hold spelled
  // out, and on boxes of over 4 million cells is not tried (any solution is returned). None when
  // the board cannot be cleared. Throws WorkCancelled soon after `cancel` is cancelled.
  std::optional<ShortestSolution> ShortestKnownSolution(
      const PuzzleGrid& board, const CancelToken& cancel = CancelToken::Never()) const;
  // Whether no fewer presses make the board that pressing `presses` (distinct cells, any order)
  // makes: answered wherever ShortestKnownSolution is exact, and none elsewhere. Stops at the
  // first shorter solution it meets, so a set that can be beaten is usually told quickly.
  std::optional<bool> PressesAreShortest(const std::vector<CellIndex>& presses) const;
  // The move to suggest: the first press, in visiting order, of ShortestKnownSolution. None when
  // the board is clear or cannot be cleared.
  std::optional<CellIndex> HintCell(const PuzzleGrid& board) const;

 private:
  // Presses in visiting order: one bit a cell, bit (i * y + j) * z + k.
  using BoxBits = std::vector<std::uint64_t>;

  std::int64_t VisitingOffset(CellIndex cell) const { return size_.Offset(cell); }
  LayerBits ReadBoard(const PuzzleGrid& grid) const;
  // c: the lamps `board` leaves lit on the last layer when nothing is pressed on the first.
  std::vector<std::uint64_t> LeftLit(const LayerBits& board, const CancelToken& cancel) const;
  // The null vectors with odd parity against `leftLit`, as indices into the kernel basis.
  std::vector<int> OddNullVectors(const std::vector<std::uint64_t>& leftLit) const;
  std::optional<BoxBits> SolutionBits(const PuzzleGrid& grid, const CancelToken& cancel) const;
  // How many kernel basis vectors a search for shorter solutions spells out over the box: those
  // 16 MB hold, and none on boxes of over 4 million cells.
  int SearchedKernelVectors() const;
  // The first `vectors` kernel basis vectors spelled out over the box, one a row.
  BitMatrix BoxKernel(int vectors, const CancelToken& cancel) const;
  std::vector<CellIndex> CellsOf(const BoxBits& bits) const;

  GridSize size_;
  ChaseLayout layout_;
  Gf2System system_;  // of R
};

}  // namespace cubeflip
