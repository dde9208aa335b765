// The key map of the game window.
#include "game/gamekeys.h"

namespace cubeflip {

// Maps one Qt key press to a game command by switching on the key and then testing which modifiers
// are held. It keeps no state and carries nothing out; the caller acts on the result. A key with
// no entry, or one held with modifiers its entry does not accept, gives nullopt.
std::optional<GameCommand> CommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  // Drops the other flags, such as the keypad one, which would make the exact comparisons below
  // fail: a keypad Plus would not count as plain.
  modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  const bool plain = modifiers == Qt::NoModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  const bool ctrl = modifiers == Qt::ControlModifier;
  const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  // Characters typed with Shift on some layouts (+, ?, ]) arrive with Shift held: they count as
  // plain keys.
  const bool typed = plain || shift;
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Answered whatever the modifiers, and as a command rather than nullopt, so a caller can
      // tell these keys from unmapped ones.
      return GameCommand::Nothing;
    case Qt::Key_Z:
      if (ctrl) return GameCommand::Undo;
      // Equality is exact, so Ctrl+Shift+Z does not satisfy `ctrl` above, and Ctrl+Alt+Z matches
      // neither.
      if (ctrlShift) return GameCommand::Redo;
      break;
    case Qt::Key_U:
      if (plain) return GameCommand::Undo;
      break;
    case Qt::Key_Y:
      if (ctrl) return GameCommand::Redo;
      break;
    case Qt::Key_R:
      if (plain) return GameCommand::Redo;
      break;
    case Qt::Key_F5:
      if (plain) return GameCommand::Restart;
      break;
    case Qt::Key_Left:
      if (plain) return GameCommand::CursorLeft;
      // Shift selects a different command here, so the arrows must not use `typed`.
      if (shift) return GameCommand::OrbitLeft;
      break;
    case Qt::Key_Right:
      if (plain) return GameCommand::CursorRight;
      if (shift) return GameCommand::OrbitRight;
      break;
    case Qt::Key_Up:
      if (plain) return GameCommand::CursorUp;
      if (shift) return GameCommand::OrbitUp;
      break;
    case Qt::Key_Down:
      if (plain) return GameCommand::CursorDown;
      if (shift) return GameCommand::OrbitDown;
      break;
    case Qt::Key_PageUp:
      if (plain) return GameCommand::CursorAway;
      break;
    case Qt::Key_PageDown:
      if (plain) return GameCommand::CursorTowards;
      break;
    case Qt::Key_Space:
      if (plain) return GameCommand::PressAtCursor;
      break;
    case Qt::Key_Home:
      if (plain) return GameCommand::CameraHome;
      break;
    case Qt::Key_BracketRight:
      if (typed) return GameCommand::PeelLayer;
      break;
    case Qt::Key_BracketLeft:
      if (typed) return GameCommand::PutLayerBack;
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // On a US layout Shift and the = key arrive as Key_Plus with Shift, the bare key as
      // Key_Equal; both spread.
      if (typed) return GameCommand::Spread;
      break;
    case Qt::Key_Minus:
      if (typed) return GameCommand::Close;
      break;
    case Qt::Key_G:
      if (plain) return GameCommand::ToggleGhosts;
      break;
    case Qt::Key_H:
      if (plain) return GameCommand::ShowHint;
      break;
    case Qt::Key_S:
      if (plain) return GameCommand::ToggleSolution;
      break;
    case Qt::Key_C:
      if (plain) return GameCommand::ToggleContrast;
      break;
    case Qt::Key_F1:
      if (plain) return GameCommand::ToggleCard;
      break;
    case Qt::Key_Question:
      if (typed) return GameCommand::ToggleCard;
      break;
    default:
      break;
  }
  // Also reached by known keys with other modifiers, such as Ctrl+R.
  return std::nullopt;
}

}  // namespace cubeflip
