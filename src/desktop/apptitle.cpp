// The application's title, derived from the program file's name.
#include "desktop/apptitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cubeflip {

QString ApplicationTitleFromPath(const QString& programPath) {
  const QString name = QFileInfo(programPath).fileName().section('.', 0, 0);
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

}  // namespace cubeflip
