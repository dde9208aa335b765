// Cubeflip 3D's entry.
#include <QApplication>
#include <QWidget>

// Shows an empty titled window and returns the event loop's exit code.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Cubeflip 3D");
  window.show();
  return app.exec();
}
