// A box of cubes addressed by indices and by name.
#include "scene/cubelattice.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace cubeflip {
namespace {

constexpr std::string_view kCubePrefix = "cube";

// A decimal number as the lattice writes it: ASCII digits, no sign, no leading zero.
std::optional<std::int32_t> ParseIndex(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number must use up its whole text, so "12x" fails on the end pointer, and one above
  // 2,147,483,647 fails on the error code.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

// Each lattice takes its first version by incrementing this, so 0 is never a lattice's version.
std::uint64_t TGLCubeLattice::lastVersion_ = 0;

void TGLCubeLattice::Changed() {
  version_ = ++lastVersion_;
  NotifyChange();
}

void TGLCubeLattice::SetBox(GridSize size, float spacing) {
  cubes_.assign(static_cast<std::size_t>(size.CellCount()), CubeState{});
  // A cube's kFading bit and its entry in fading_ must come and go together. The fresh cubes have
  // the bit clear, so the old entries go too; the palette and mark styles stay.
  fading_.clear();
  size_ = size;
  spacing_ = spacing;
  Changed();
}

TGLCubeLattice::CubeFill TGLCubeLattice::SolidCubes(GridSize size, std::uint8_t slot) {
  return CubeFill(size.CellCount(), CubeState{.material = slot});
}

void TGLCubeLattice::SetBox(GridSize size, float spacing, CubeFill cubes) {
  // Checked before any member changes, so a refused fill leaves the lattice as it was.
  if (cubes.Count() != size.CellCount()) throw std::invalid_argument("cubes of another box");
  cubes_ = std::move(cubes).Take();
  fading_.clear();
  size_ = size;
  spacing_ = spacing;
  Changed();
}

void TGLCubeLattice::SetSpacing(float spacing) {
  // An unchanged value must not raise the version, or drawing caches would rebuild for nothing.
  if (spacing_ == spacing) return;
  spacing_ = spacing;
  Changed();
}

void TGLCubeLattice::SetCubeSize(glm::vec3 size) {
  cubeSize_ = size;
  Changed();
}

std::optional<TGLCube> TGLCubeLattice::CubeAt(CellIndex index) {
  if (!size_.Contains(index)) return std::nullopt;
  return TGLCube(*this, index);
}

std::optional<CellIndex> TGLCubeLattice::IndexFromName(std::string_view name) {
  if (name.size() <= kCubePrefix.size() ||
      !SameNameIgnoringAsciiCase(name.substr(0, kCubePrefix.size()), kCubePrefix)) {
    return std::nullopt;
  }
  const std::string_view numbers = name.substr(kCubePrefix.size());
  const std::size_t first = numbers.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  // For "Cube12_3_10" the numbers are "12_3_10", with first = 2 and second = 4, giving 12, 3 and
  // 10. A further underscore lands in the last part, where ParseIndex refuses it.
  const std::size_t second = numbers.find('_', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto i = ParseIndex(numbers.substr(0, first));
  const auto j = ParseIndex(numbers.substr(first + 1, second - first - 1));
  const auto k = ParseIndex(numbers.substr(second + 1));
  if (!i || !j || !k) return std::nullopt;
  // The indices may lie outside the box, as a static method knows no size; CubeAt makes that
  // check.
  return CellIndex{*i, *j, *k};
}

std::string TGLCubeLattice::NameOf(CellIndex index) {
  return "Cube" + std::to_string(index.i) + "_" + std::to_string(index.j) + "_" +
         std::to_string(index.k);
}

void TGLCubeLattice::SetCubeShape(CellIndex index, TCubeShape shape) {
  std::uint8_t& state = cubes_[Offset(index)].shapeAndMark;
  // Replaces the low two bits only, so a cube keeps its mark when it is hidden or shown.
  const auto wanted =
      static_cast<std::uint8_t>((state & ~kShapeMask) | static_cast<std::uint8_t>(shape));
  if (state == wanted) return;
  state = wanted;
  Changed();
}

void TGLCubeLattice::SetCubeVisible(CellIndex index, bool visible) {
  SetCubeShape(index, visible ? TCubeShape::Solid : TCubeShape::Hidden);
}

void TGLCubeLattice::SetWireWidth(float widthPixels) {
  if (wireWidth_ == widthPixels) return;
  wireWidth_ = widthPixels;
  Changed();
}

void TGLCubeLattice::SetMarkStyle(std::uint8_t slot, TGLMarkStyle style) {
  // Slot 0 is refused because CubePickable reads its style for every unmarked cube.
  if (slot == 0 || slot > kMaxMarkStyles) throw std::out_of_range("mark style slot");
  markStyles_[slot] = std::move(style);
  Changed();
}

void TGLCubeLattice::SetCubeMark(CellIndex index, std::uint8_t slot) {
  if (slot > kMaxMarkStyles) throw std::out_of_range("mark style slot");
  std::uint8_t& state = cubes_[Offset(index)].shapeAndMark;
  // Slot 5 becomes 20 with the shape in the low two bits; the highest slot, 63, becomes 252 and
  // still fits the byte. Slot 0 removes the mark.
  const auto wanted = static_cast<std::uint8_t>((state & kShapeMask) | (slot << kMarkShift));
  if (state == wanted) return;
  state = wanted;
  Changed();
}

void TGLCubeLattice::SetCubeMaterial(CellIndex index, const TGLMaterial& material) {
  SetCubeMaterialSlot(index, MaterialSlot(material));
}

void TGLCubeLattice::SetCubeMaterialSlot(CellIndex index, std::uint8_t slot) {
  std::uint8_t& current = cubes_[Offset(index)].material;
  // Keeps the fading bit, so a material set during a fade leaves the fade running. The slot must
  // stay below 128, or it would set that bit itself.
  const auto wanted = static_cast<std::uint8_t>((current & kFading) | slot);
  if (current == wanted) return;
  current = wanted;
  Changed();
}

void TGLCubeLattice::SetCubeFade(CellIndex index, std::uint8_t slot, float opacity) {
  std::uint8_t& state = cubes_[Offset(index)].material;
  if (state & kFading) {
    const auto fading = std::find_if(fading_.begin(), fading_.end(),
                                     [&](const FadingCube& cube) { return cube.index == index; });
    // The search result is used without a check against the end because a set kFading bit promises
    // an entry.
    if (fading->slot == slot && fading->opacity == opacity) return;
    fading->slot = slot;
    fading->opacity = opacity;
    NotifyChange();  // the picture only: the still cubes are as they were
    return;
  }
  // Added before the bit is set: if the vector cannot grow, no cube is left marked as fading
  // without an entry. The version then changes because the cube leaves the still ones.
  fading_.push_back({.index = index, .slot = slot, .opacity = opacity});
  state |= kFading;
  Changed();
}

// A linear search, fit for the few cubes that fade at once. The pointer is good only until fading_
// next changes.
const TGLCubeLattice::FadingCube* TGLCubeLattice::FadeOf(CellIndex index) const {
  for (const FadingCube& cube : fading_) {
    if (cube.index == index) return &cube;
  }
  return nullptr;
}

void TGLCubeLattice::EndCubeFade(CellIndex index) {
  std::uint8_t& state = cubes_[Offset(index)].material;
  if (!(state & kFading)) return;
  // Clears the top bit alone, so the cube returns to the material slot it holds, including one set
  // while it was fading.
  state &= kSlotMask;
  std::erase_if(fading_, [&](const FadingCube& cube) { return cube.index == index; });
  Changed();
}

std::uint8_t TGLCubeLattice::MaterialSlot(const TGLMaterial& material) {
  for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
    if (materials_[slot] == material) return static_cast<std::uint8_t>(slot);
  }
  // The search comes first, so a full palette still serves the materials it has. Entries are only
  // appended, which keeps the slots stored in cubes valid.
  if (materials_.size() == kMaxMaterials) throw std::length_error("too many cube materials");
  materials_.push_back(material);
  return static_cast<std::uint8_t>(materials_.size() - 1);
}

}  // namespace cubeflip
