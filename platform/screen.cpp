#include "platform/screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
TScreen theScreen;
}
TScreen* Screen = &theScreen;

void TScreen::setCursor(TCursor c) {
  if (c == cursor_) return;
  // One override level at most, so any number of hourglass/arrow pairs leaves no cursor behind.
  if (QGuiApplication::instance()) {
    if (cursor_ == crHourGlass) QGuiApplication::restoreOverrideCursor();
    if (c == crHourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  cursor_ = c;
}
