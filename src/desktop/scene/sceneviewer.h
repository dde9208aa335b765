// A widget that shows a scene through a camera and reports the mouse over it. It repaints only
// when the scene changes or the window needs it: a change marks it, the next paint draws.
#pragma once

#include <QColor>
#include <QOpenGLWidget>
#include <memory>

class QMouseEvent;
class QWheelEvent;

namespace cubeflip {

class TGLScene;
class TGLCamera;
class TGLSceneRenderer;

class TGLSceneViewer : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit TGLSceneViewer(QWidget* parent = nullptr);
  ~TGLSceneViewer() override;

  // The viewer does not own the scene or the camera; SetScene(nullptr) before the scene goes.
  void SetScene(TGLScene* scene);
  void SetCamera(TGLCamera* camera);
  TGLCamera* Camera() const { return camera_; }
  void SetBackgroundColor(QColor color);

 signals:
  void MouseDown(QMouseEvent* event);
  void MouseUp(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseWheel(QWheelEvent* event);

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ReleaseRenderer();
  void MarkForRepaint();

  TGLScene* scene_ = nullptr;
  TGLCamera* camera_ = nullptr;
  QColor background_ = Qt::black;
  std::unique_ptr<TGLSceneRenderer> renderer_;
  bool repaintPending_ = false;
};

}  // namespace cubeflip
