// Modal boxes block the test until closed: these helpers find the box from a timer, let the test
// read it, and close it. A box that never comes must fail the test within seconds, not hang it:
// whatever other modal window the action opened instead is closed when the deadline passes.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace testsupport {

struct SeenBox {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
};

inline constexpr int kModalDeadlineMs = 5000;

// Polls for a modal message box while `action` runs, records what it says and closes it.
inline SeenBox WatchForMessageBox(const std::function<void()>& action) {
  auto seen = std::make_shared<SeenBox>();
  QTimer poll;
  poll.setInterval(20);
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, [seen, &clock] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !qobject_cast<QMessageBox*>(modal) && clock.elapsed() > kModalDeadlineMs) {
      modal->close();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->isVisible()) return;
    seen->shown = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    seen->buttonCount = static_cast<int>(box->buttons().size());
    box->done(QMessageBox::Ok);
  });
  poll.start();
  action();
  poll.stop();
  return *seen;
}

}  // namespace testsupport
