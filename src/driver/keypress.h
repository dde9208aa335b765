// A key as a front end reads it, before the driver decides what it means (GameDriver::Key).
#pragma once

#include <optional>

#include "core/commandtable.h"

namespace cubeflip {

// The command table's input the key is, if any, the modifiers held, and whether it is a modifier
// key alone.
struct KeyPress {
  std::optional<Input> input;
  unsigned modifiers = kNoModifier;
  bool modifierAlone = false;
};

}  // namespace cubeflip
