// The menu window on screen for a test, and its parts found by their names in the form.
#pragma once

#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "desktop/uMenu.h"

namespace testsupport {

// The menu, shown and exposed; none when the window system did not show it.
inline std::unique_ptr<cubeflip::TfrmMenu> ShowMenu() {
  auto menu = std::make_unique<cubeflip::TfrmMenu>();
  menu->show();
  if (!QTest::qWaitForWindowExposed(menu.get())) return nullptr;
  return menu;
}

template <typename T>
T* MenuPart(const cubeflip::TfrmMenu& menu, const char* name) {
  T* part = menu.findChild<T*>(name);
  if (!part) qFatal("the menu has no %s", name);
  return part;
}

inline void SetMenuSizes(const cubeflip::TfrmMenu& menu, const QString& x, const QString& y,
                         const QString& z) {
  MenuPart<QLineEdit>(menu, "edtX")->setText(x);
  MenuPart<QLineEdit>(menu, "EdtY")->setText(y);
  MenuPart<QLineEdit>(menu, "edtZ")->setText(z);
}

}  // namespace testsupport
