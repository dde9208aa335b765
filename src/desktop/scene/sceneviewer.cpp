// The scene viewer widget.
#include "desktop/scene/sceneviewer.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QtGlobal>
#include <exception>

#include "scene/renderer.h"
#include "scene/scene.h"

namespace cubeflip {

TGLSceneViewer::TGLSceneViewer(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setSwapInterval(0);
  setFormat(format);
  setMouseTracking(true);
}

TGLSceneViewer::~TGLSceneViewer() {
  SetScene(nullptr);
  // The base class destroys the context after this object is gone: release our GL objects now and
  // stop listening for it.
  if (context()) disconnect(context(), nullptr, this, nullptr);
  ReleaseRenderer();
}

void TGLSceneViewer::SetScene(TGLScene* scene) {
  if (scene_) scene_->SetChangeHandler(nullptr);
  scene_ = scene;
  if (scene_) scene_->SetChangeHandler([this] { MarkForRepaint(); });
  update();
}

void TGLSceneViewer::SetCamera(TGLCamera* camera) {
  camera_ = camera;
  update();
}

void TGLSceneViewer::SetBackgroundColor(QColor color) {
  background_ = color;
  update();
}

// A whole-grid change reports every cube; one repaint request is enough for all of them.
void TGLSceneViewer::MarkForRepaint() {
  if (repaintPending_) return;
  repaintPending_ = true;
  update();
}

// A context without OpenGL 3.3 leaves the view showing only its background: the game stays usable
// rather than ending on an exception no event handler can catch.
void TGLSceneViewer::initializeGL() {
  try {
    renderer_ = std::make_unique<TGLSceneRenderer>();
  } catch (const std::exception& error) {
    qWarning("The 3D view cannot draw: %s", error.what());
  }
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TGLSceneViewer::ReleaseRenderer,
          Qt::UniqueConnection);
}

void TGLSceneViewer::paintGL() {
  repaintPending_ = false;
  if (scene_ && renderer_) {
    try {
      renderer_->Render(*scene_, camera_, {width(), height()}, devicePixelRatioF(),
                        {background_.redF(), background_.greenF(), background_.blueF()});
      return;
    } catch (const std::exception& error) {
      // As without OpenGL 3.3: from now on the view shows only its background.
      qWarning("The 3D view cannot draw: %s", error.what());
      renderer_.reset();  // the context is current while painting
    }
  }
  glClearColor(background_.redF(), background_.greenF(), background_.blueF(), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void TGLSceneViewer::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event);
}

void TGLSceneViewer::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event);
}

void TGLSceneViewer::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event);
}

void TGLSceneViewer::wheelEvent(QWheelEvent* event) {
  emit MouseWheel(event);
}

void TGLSceneViewer::ReleaseRenderer() {
  if (!renderer_) return;
  makeCurrent();
  renderer_.reset();
  doneCurrent();
}

}  // namespace cubeflip
