// The words of the game's message boxes.
#pragma once

#include <QString>

#include "view/winmessagetext.h"

namespace cubeflip {

// Three lines separated by CR LF, ending with the author's contact address.
QString WinMessageText();

inline constexpr const char* kWinMessageCaption = kWinMessageCaptionText;
inline constexpr char kSolvedVerdict[] = "You Win!";
inline constexpr char kUnsolvedVerdict[] = "Nope!";

}  // namespace cubeflip
