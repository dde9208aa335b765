// Mouse events delivered straight to a widget, as the window system would: synchronous, with the
// buttons and keys the test says are held (QTest's own helpers warp the real pointer instead).
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testsupport {

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::NoButton, Qt::MouseButtons held = Qt::NoButton,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, keys);
  QApplication::sendEvent(widget, &event);
}

}  // namespace testsupport
