// GF(2) elimination in plain C++, for builds without M4RI (the browser) and as the tests'
// reference for M4RI's.
#pragma once

#include "puzzle/bitmatrix.h"
#include "puzzle/gf2factors.h"

namespace cubeflip {

// Gaussian elimination with row pivoting, column by column from the left; costs about
// Size()^3 / 384 word operations.
Gf2Factors FactorPortably(const BitMatrix& a);

}  // namespace cubeflip
