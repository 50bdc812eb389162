/*
 * Holds the TScreen that Screen points to and shows its hourglass, drag and no-drop cursors as
 * Qt's application override cursor; any other value means no override.
 */
#include "platform/screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
TScreen theScreen;

bool overrides(TCursor c) {
  return c == crHourGlass || c == crDrag || c == crNoDrop;
}

Qt::CursorShape shapeOf(TCursor c) {
  switch (c) {
    case crDrag:
      return Qt::DragMoveCursor;
    case crNoDrop:
      return Qt::ForbiddenCursor;
    default:
      return Qt::WaitCursor;
  }
}
}  // namespace
TScreen* Screen = &theScreen;

void TScreen::setCursor(TCursor c) {
  if (c == cursor_) return;
  // One override level at most, so any number of hourglass/arrow pairs leaves no cursor behind.
  if (QGuiApplication::instance()) {
    // Hourglass to drag changes the override, hourglass to arrow restores it, arrow to hourglass
    // sets one.
    if (overrides(cursor_) && overrides(c))
      QGuiApplication::changeOverrideCursor(QCursor(shapeOf(c)));
    else if (overrides(cursor_))
      QGuiApplication::restoreOverrideCursor();
    else if (overrides(c))
      QGuiApplication::setOverrideCursor(QCursor(shapeOf(c)));
  }
  cursor_ = c;
}
