// The win message's text.
#include "game/winmessage.h"

#include "game/author.h"

namespace cubeflip {

// Builds the win message by putting the contact address in place of %1; its lines are parted by CR
// LF.
QString WinMessageText() {
  return QString(
             "Well Done! You completed Cubeflip 3D (Prototype)\r\n"
             "I honestly thought it would not be possible\u2026 Maybe you want to send me an "
             "e-mail at %1\r\n"
             "Thanks for playing.")
      .arg(kAuthorContactAddress);
}

}  // namespace cubeflip
