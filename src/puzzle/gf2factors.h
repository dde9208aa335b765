// A square GF(2) matrix factored as P A Q^-1 = L U, with the solutions of A x = 0: what every
// elimination backend hands to Gf2System.
#pragma once

#include <vector>

#include "puzzle/bitmatrix.h"

namespace cubeflip {

struct Gf2Factors {
  int size = 0;
  int rank = 0;
  // Rank x rank: L strictly below the diagonal (its unit diagonal implied), U on and above.
  BitMatrix factors;
  // P and Q as swaps, `size` of each: P^-1 swaps entry i with rowSwaps[i] for i rising; Q^-1 swaps
  // entry i with columnSwaps[i] for i falling.
  std::vector<int> rowSwaps;
  std::vector<int> columnSwaps;
  // A basis of the solutions of A x = 0, one a row, reduced: row j is 1 at its free column
  // freeColumns[j], where every other row is 0. The free columns rise with the rows, and are the
  // columns that depend on the ones before them, whichever backend factored A.
  BitMatrix kernel;
  std::vector<int> freeColumns;
};

}  // namespace cubeflip
