// Who made the game and where players can write to: the menu's credit line and the win message.
#pragma once

namespace cubeflip {

inline constexpr char kAuthorName[] = "the Cubeflip 3D team";
inline constexpr char kAuthorContactAddress[] = "cubeflip3d@example.org";

}  // namespace cubeflip
