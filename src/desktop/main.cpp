// Cubeflip 3D's entry: the menu window is the program's main window.
#include <QApplication>
#include <QIcon>

#include "desktop/scene/framememory.h"
#include "desktop/uMenu.h"

int main(int argc, char* argv[]) {
  cubeflip::KeepFreedMemoryForNextFrames();
  QApplication app(argc, argv);
  QIcon icon(":/icon.png");
  icon.addFile(":/icon-256.png");
  app.setWindowIcon(icon);
  // Lets desktops match the windows to the installed menu entry.
  QGuiApplication::setDesktopFileName("org.cubeflip3d.Cubeflip3D");
  cubeflip::TfrmMenu menu;
  menu.show();
  app.exec();
  return 0;
}
