// The box a code opens before a game is on.
#include "core/codebox.h"

#include "core/gamecore.h"
#include "puzzle/boardcode.h"

namespace cubeflip {

CodeBox BoxACodeOpens(std::string_view text) {
  // A text that is no level code gives nothing here and goes on to the board reading below.
  if (const std::optional<LevelCodeReading> level = DecodeLevelCode(text)) {
    if (!level->message.empty()) return {std::nullopt, level->message};
    if (level->level < 1 || level->box.CellCount() == 0) return {std::nullopt, kDamagedBoardCode};
    return {level->box, {}};
  }
  const std::optional<GridSize> named = NamedBox(text);
  // Without a named box the text is still decoded, against a default box, for its message. The
  // dereference below relies on a board being read only where NamedBox found a box.
  const BoardCodeReading reading = DecodeBoardCode(text, named.value_or(GridSize{}));
  if (!reading.board) return {std::nullopt, reading.message};
  if (named->CellCount() > GameCore::kLargestBoxACodeOpens.CellCount()) {
    return {std::nullopt, ForeignBoxMessage(*named)};
  }
  return {named, {}};
}

}  // namespace cubeflip
