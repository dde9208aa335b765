// The game window's keys and what each asks for. The mouse game uses none of them; Esc and Enter
// are taken only so that they do nothing.
#pragma once

#include <Qt>
#include <optional>

namespace cubeflip {

enum class GameCommand {
  Nothing,  // Esc and Enter: the game goes on
  Undo,
  Redo,
  Restart,
  CursorLeft,
  CursorRight,
  CursorUp,
  CursorDown,
  CursorAway,
  CursorTowards,
  PressAtCursor,
  OrbitLeft,
  OrbitRight,
  OrbitUp,
  OrbitDown,
  CameraHome,
  PeelLayer,
  PutLayerBack,
  Spread,
  Close,
  ToggleGhosts,
  ShowHint,
  ToggleSolution,
  ToggleContrast,
  ToggleCard,
};

// None for keys the game leaves to the window.
std::optional<GameCommand> CommandForKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace cubeflip
