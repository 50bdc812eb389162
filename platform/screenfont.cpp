#include "platform/screenfont.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

const char* const ScreenFontFamily = "Liberation Sans";

namespace {
// Faces of the same or nearly the same widths as Arial; others (fixed pitch, serif) keep their
// own name and the desktop's nearest match.
bool IsArialLike(const QString& name) {
  static const QStringList faces{"Arial",        "MS Sans Serif",  "Microsoft Sans Serif",
                                 "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma",
                                 "Helvetica",    "Sans Serif"};
  return faces.contains(name, Qt::CaseInsensitive);
}
}  // namespace

QString ScreenFontFace(const QString& name) {
  return name.isEmpty() || IsArialLike(name) ? QString::fromLatin1(ScreenFontFamily) : name;
}

void UseScreenFont() {
  QFont f(QString::fromLatin1(ScreenFontFamily));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(ScreenFontPixels);
  QApplication::setFont(f);
}
