#include "desktop/scene/framememory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace cubeflip {

void KeepFreedMemoryForNextFrames() {
#ifdef __GLIBC__
  // Well above what a frame of thousands of cubes at twice the pixels takes; a fixed threshold
  // also stops glibc from raising it on its own.
  constexpr int kKeptBytes = 64 * 1024 * 1024;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

}  // namespace cubeflip
