// The win message's words, in plain text for every front end.
#pragma once

#include <string>
#include <string_view>

namespace cubeflip {

inline constexpr char kWinMessageCaptionText[] = "Information";

// Three lines separated by CR LF, the second naming where players can write to.
std::string WinMessageLines(std::string_view contactAddress);

}  // namespace cubeflip
