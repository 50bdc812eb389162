/*
 * Sets the C library's numeric locale to C and installs Qt's Polish qtbase translator at most
 * once. A guarded pointer tracks the translator and becomes null when it is deleted.
 */
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <clocale>

namespace {
QPointer<QTranslator>& Installed() {
  static QPointer<QTranslator> t;
  return t;
}
}  // namespace

void PrepareApplicationLanguage() {
  // Only LC_NUMERIC changes; the other categories keep what the environment set.
  std::setlocale(LC_NUMERIC, "C");
  LoadQtPolishTranslations();
}

bool LoadQtPolishTranslations(const std::string& dir) {
  if (Installed()) return true;
  const QString from = dir.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                   : QString::fromStdString(dir);
  // Its parent is the application object, which deletes it if it is never unloaded.
  auto* t = new QTranslator(QCoreApplication::instance());
  // qtbase holds the file dialog, the standard buttons and the edit fields' context menu.
  if (!t->load(QStringLiteral("qtbase_pl"), from) || !QCoreApplication::installTranslator(t)) {
    delete t;
    return false;
  }
  Installed() = t;
  return true;
}

void UnloadQtPolishTranslations() {
  if (!Installed()) return;
  QCoreApplication::removeTranslator(Installed());
  // Deleting it nulls the guarded pointer, so a later load installs the translator anew.
  delete Installed().data();
}
