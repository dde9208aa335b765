// The win message's three lines.
#include "view/winmessagetext.h"

namespace cubeflip {

std::string WinMessageLines(std::string_view contactAddress) {
  // The address is copied into a std::string because + cannot join a literal to a string_view; the
  // last line ends without CR LF.
  return "Well Done! You completed Cubeflip 3D (Prototype)\r\n"
         "I honestly thought it would not be possible\u2026 Maybe you want to send me an e-mail at " +
         std::string(contactAddress) +
         "\r\n"
         "Thanks for playing.";
}

}  // namespace cubeflip
