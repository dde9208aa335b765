// The application's title: the caption of plain message boxes and error boxes.
#pragma once

#include <QString>

namespace cubeflip {

// The program file's name without its folder, cut at its first ".", every character after the
// first in lower case ("/usr/bin/Cubeflip3D.bin" gives "Cubeflip3d").
QString ApplicationTitleFromPath(const QString& programPath);

// The title of this running program.
QString ApplicationTitle();

}  // namespace cubeflip
