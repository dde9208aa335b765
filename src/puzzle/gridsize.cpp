// Deciding up front whether a grid can be made, so that a game is refused before anything is
// allocated instead of being killed by the kernel half-way through.
#include "puzzle/gridsize.h"

#include <initializer_list>
#include <limits>

namespace cubeflip {
namespace {

constexpr std::int64_t kReferenceBytes = 4;

bool ReferenceLevelFits(std::int32_t count) {
  return std::int64_t{count} * kReferenceBytes <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void CheckGridSize(GridSize size, const StorageBudget& budget) {
  for (std::int32_t dimension : {size.x, size.y, size.z}) {
    if (dimension < 0) throw GridSizeError(kRangeCheckError);
  }
  if (!ReferenceLevelFits(size.x) || !ReferenceLevelFits(size.y)) {
    throw GridSizeError(kRangeCheckError);
  }
  std::uint64_t cells = 0;
  std::uint64_t bytes = 0;
  if (__builtin_mul_overflow(static_cast<std::uint64_t>(size.x), static_cast<std::uint64_t>(size.y),
                             &cells) ||
      __builtin_mul_overflow(cells, static_cast<std::uint64_t>(size.z), &cells) ||
      __builtin_mul_overflow(cells, budget.bytesPerCell, &bytes) || bytes > budget.availableBytes) {
    throw GridSizeError(kOutOfMemory);
  }
}

}  // namespace cubeflip
