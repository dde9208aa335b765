// The toolkit's keys in the command table's terms (core/commandtable.h): the window looks its key
// events up here, and tests press the table's keys through it.
#pragma once

#include <Qt>

#include "core/commandtable.h"
#include "driver/keypress.h"

namespace cubeflip {

// Qt's modifier keys as the command table's bits; any beyond Shift, Ctrl and Alt as kOtherModifier.
unsigned ModifiersOfQt(Qt::KeyboardModifiers modifiers);
// A key event as the game driver reads it.
KeyPress KeyPressOfQt(int key, Qt::KeyboardModifiers modifiers);
// The key and modifiers that send a keyboard row; tests and the window's soak press them.
Qt::Key QtKeyOf(Input input);
Qt::KeyboardModifiers QtModifiersOf(unsigned modifiers);

}  // namespace cubeflip
