// The chase's layout across the longest axis, and the face system chased in strips of columns.
#include "puzzle/lightchase.h"

#include <algorithm>

namespace cubeflip {
namespace {

// Words of columns chased together: two strips of a 100 x 100 face take 640 KB.
constexpr int kStripWords = 4;

// One step of the chase on a strip: `previous` becomes the next layer's presses for rows
// [from, to); rows outside stay 0 in both strips.
void ChaseStrip(std::uint64_t* previous, const std::uint64_t* current, int from, int to,
                int faceCells, int columns) {
  for (int s = from; s < to; ++s) {
    const std::uint64_t* here = current + static_cast<std::size_t>(s) * kStripWords;
    std::uint64_t lit[kStripWords];
    for (int w = 0; w < kStripWords; ++w) lit[w] = here[w];
    const int column = s % columns;
    if (column > 0) {
      for (int w = 0; w < kStripWords; ++w) lit[w] ^= here[w - kStripWords];
    }
    if (column + 1 < columns) {
      for (int w = 0; w < kStripWords; ++w) lit[w] ^= here[w + kStripWords];
    }
    if (s >= columns) {
      const std::uint64_t* above = here - static_cast<std::size_t>(columns) * kStripWords;
      for (int w = 0; w < kStripWords; ++w) lit[w] ^= above[w];
    }
    if (s + columns < faceCells) {
      const std::uint64_t* below = here + static_cast<std::size_t>(columns) * kStripWords;
      for (int w = 0; w < kStripWords; ++w) lit[w] ^= below[w];
    }
    std::uint64_t* next = previous + static_cast<std::size_t>(s) * kStripWords;
    for (int w = 0; w < kStripWords; ++w) next[w] ^= lit[w];
  }
}

}  // namespace

ChaseLayout ChaseLayout::For(GridSize size) {
  const std::int32_t sizes[3] = {size.x, size.y, size.z};
  ChaseLayout layout;
  if (size.CellCount() == 0) return layout;
  layout.axis = static_cast<int>(std::max_element(sizes, sizes + 3) - sizes);
  layout.layers = sizes[layout.axis];
  layout.faceRows = sizes[layout.axis == 0 ? 1 : 0];
  layout.faceColumns = sizes[layout.axis == 2 ? 1 : 2];
  return layout;
}

CellIndex ChaseLayout::CellAt(int layer, int faceCell) const {
  const int row = faceCell / faceColumns;
  const int column = faceCell % faceColumns;
  switch (axis) {
    case 0:
      return {layer, row, column};
    case 1:
      return {row, layer, column};
    default:
      return {row, column, layer};
  }
}

BitMatrix FaceSystem(const ChaseLayout& layout, const CancelToken& cancel) {
  const int faceCells = layout.FaceCells();
  BitMatrix system(faceCells, faceCells);
  const std::size_t stripWords = static_cast<std::size_t>(faceCells) * kStripWords;
  std::vector<std::uint64_t> previous(stripWords);
  std::vector<std::uint64_t> current(stripWords);
  for (int firstWord = 0; firstWord < system.Words(); firstWord += kStripWords) {
    std::fill(previous.begin(), previous.end(), 0);
    std::fill(current.begin(), current.end(), 0);
    const int firstUnknown = firstWord * 64;
    const int endUnknown = std::min(faceCells, firstUnknown + 64 * kStripWords);
    for (int u = firstUnknown; u < endUnknown; ++u) {
      const int bit = u - firstUnknown;
      current[static_cast<std::size_t>(u) * kStripWords + bit / 64] |= std::uint64_t{1}
                                                                       << (bit % 64);
    }
    for (int t = 1; t <= layout.layers; ++t) {
      cancel.ThrowIfCancelled();
      // After t layers a press still reaches only the face cells within t steps of it, which lie
      // within t face rows.
      const std::int64_t reach = std::int64_t{t} * layout.faceColumns;
      const int from = static_cast<int>(std::max<std::int64_t>(0, firstUnknown - reach));
      const int to = static_cast<int>(std::min<std::int64_t>(faceCells, endUnknown + reach));
      ChaseStrip(previous.data(), current.data(), from, to, faceCells, layout.faceColumns);
      std::swap(previous, current);
    }
    const int words = std::min(kStripWords, system.Words() - firstWord);
    for (int s = 0; s < faceCells; ++s) {
      std::copy_n(current.data() + static_cast<std::size_t>(s) * kStripWords, words,
                  system.Row(s) + firstWord);
    }
  }
  return system;
}

}  // namespace cubeflip
