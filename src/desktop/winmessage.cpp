// The win message's text, as the desktop's message box shows it.
#include "desktop/winmessage.h"

#include "view/author.h"
#include "view/winmessagetext.h"

namespace cubeflip {

QString WinMessageText() {
  return QString::fromStdString(WinMessageLines(kAuthorContactAddress));
}

}  // namespace cubeflip
