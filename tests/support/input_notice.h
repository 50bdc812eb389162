#pragma once
// The notice a refused character leaves at its field (platform/datatext.h): a tip that takes no
// key, found among the application's windows.
#include <QApplication>
#include <QLabel>
#include <QString>

// The text of the notice shown now; empty when none is shown.
inline QString ShownInputNotice() {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String("marbolinex.inputNotice") && w->isVisible())
      if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return {};
}

// Closes the notices, so that the next check sees only a new one.
inline void CloseInputNotices() {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String("marbolinex.inputNotice")) w->close();
}
