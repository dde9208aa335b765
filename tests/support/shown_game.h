// A game window on screen with a grid of given sizes, its clock in the test's hands, and the
// pointer driven through the viewer's real event path.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLFramebufferObject>
#include <QtTest>

#include "desktop/scene/sceneviewer.h"
#include "desktop/umain.h"
#include "scene/renderer.h"
#include "support/mouse.h"
#include "support/viewgeometry.h"

namespace testsupport {

class ShownGame {
 public:
  explicit ShownGame(cubeflip::GridSize size) {
    game.SetGridSize(size.x, size.y, size.z);
    game.GLCadencer.SetEnabled(false);
    game.GLCadencer.SetClock([this] { return now_; });
    game.show();
    QVERIFY(QTest::qWaitForWindowExposed(&game));
  }

  cubeflip::TfrmGame game;

  cubeflip::TGLSceneViewer* Viewer() const { return game.GLSceneViewer(); }
  // The view's framebuffer, in device pixels.
  QImage Frame() const { return Viewer()->grabFramebuffer(); }
  qreal PixelRatio() const { return Viewer()->devicePixelRatioF(); }
  // The device pixel at the middle of logical pixel `at` of a frame.
  QColor SeenAt(const QImage& frame, QPoint at) const {
    const qreal ratio = PixelRatio();
    return frame.pixelColor(static_cast<int>((at.x() + 0.5) * ratio),
                            static_cast<int>((at.y() + 0.5) * ratio));
  }
  // Whether a logical pixel within `reach` of `at` shows a colour that `is` accepts.
  template <typename Accepts>
  bool SeenNear(const QImage& frame, QPoint at, int reach, Accepts is) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        if (is(SeenAt(frame, at + QPoint(dx, dy)))) return true;
      }
    return false;
  }
  // The scene as it is now, drawn at one device pixel per logical pixel: the picture a screen
  // without scaling shows.
  QImage RatioOneFrame() {
    Viewer()->makeCurrent();
    QImage frame;
    {
      QOpenGLFramebufferObject framebuffer(Viewer()->size(),
                                           QOpenGLFramebufferObject::CombinedDepthStencil);
      framebuffer.bind();
      cubeflip::TGLSceneRenderer renderer;
      renderer.Render(game.GLScene, &game.GLCamera, {Viewer()->width(), Viewer()->height()}, 1.0,
                      {1.0f, 1.0f, 1.0f});
      frame = framebuffer.toImage();
      framebuffer.release();
    }
    Viewer()->doneCurrent();
    return frame;
  }

  // Where a world point appears while the camera is where the game starts it.
  QPoint PixelOf(glm::vec3 point) const {
    return ProjectToPixel(game.GLCamera.AbsolutePosition(), game.gldcCamera.AbsolutePosition(),
                          point);
  }
  QPoint FrontFacePixel(int i, int j, int k) const { return PixelOf(FrontFaceCentre(i, j, k)); }

  void MoveTo(QPoint at, Qt::MouseButtons held = Qt::NoButton,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Send(QEvent::MouseMove, at, Qt::NoButton, held, keys);
  }
  void Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, at, button, button, keys);
    Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton, keys);
  }
  void PressAndHold(QPoint at, Qt::MouseButton button,
                    Qt::KeyboardModifiers keys = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, at, button, button, keys);
  }
  void Release(QPoint at, Qt::MouseButton button) {
    Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
  }

  // A key pressed and released where the window system would deliver it: the focused widget,
  // whose unhandled keys travel up to the window.
  void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &game;
    QTest::keyClick(target, static_cast<Qt::Key>(key), keys);
  }

  // One cadencer tick, `seconds` after the previous one.
  void Tick(double seconds) {
    now_ += seconds;
    game.GLCadencer.Progress();
  }

  // A new game on the board as it is with `cells` lit or not: the board changes only through the
  // game core.
  void SetCells(std::initializer_list<cubeflip::CellIndex> cells, bool lit) {
    std::vector<std::uint8_t> board = game.Cells.Board();
    for (cubeflip::CellIndex cell : cells) {
      board[static_cast<std::size_t>(game.Cells.Size().Offset(cell))] = lit ? 1 : 0;
    }
    game.BeginWithBoard(board);
  }

  bool CubeShown(int i, int j, int k) { return game.FindCube(i, j, k)->Visible(); }
  bool CubeRed(int i, int j, int k) {
    return game.FindCube(i, j, k)->Material().FrontProperties.Diffuse.x > 0.5f;
  }
  // Cells whose cube is drawn though unlit or hidden though lit.
  QList<cubeflip::CellIndex> CubesOutOfStep() {
    QList<cubeflip::CellIndex> out;
    cubeflip::ForEachCell(game.Cells.Size(), [&](cubeflip::CellIndex c) {
      if (game.FindCube(c.i, c.j, c.k)->Visible() != game.Cells.IsLit(c)) out.append(c);
    });
    return out;
  }

 private:
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers keys) {
    SendMouse(Viewer(), type, at, button, buttons, keys);
  }

  double now_ = 0.0;
};

}  // namespace testsupport
