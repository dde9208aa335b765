// The box a board or level code opens where no game is on yet: a page opened by a link with a code,
// or a code typed before the first game. The game then reads the same code as a paste.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/gridsize.h"

namespace cubeflip {

struct CodeBox {
  std::optional<GridSize> box;
  std::string message;  // the code's error line, empty exactly when `box` holds one
};

// A sound board code's box, or a level code's; none for anything else, with the line a paste of
// it would give, or for a box larger than a pasted code may open (GameCore::kLargestBoxACodeOpens).
CodeBox BoxACodeOpens(std::string_view text);

}  // namespace cubeflip
