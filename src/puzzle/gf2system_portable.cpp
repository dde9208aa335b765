// Factoring by the portable elimination, for builds without M4RI such as the browser's.
#include "puzzle/gf2portable.h"
#include "puzzle/gf2system.h"

namespace cubeflip {

Gf2System::Gf2System(const BitMatrix& a) : Gf2System(FactorPortably(a)) {}

}  // namespace cubeflip
