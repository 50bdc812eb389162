#include "platform/shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "platform/fileutils.h"

namespace {
ShellOpenHandler g_handler;
}

void SetShellOpenHandler(ShellOpenHandler handler) {
  g_handler = std::move(handler);
}

bool OpenInTextEditor(const std::string& fileName) {
  const std::string path = NativePath(ExpandFileName(fileName));
  if (g_handler) return g_handler(path);
  return QDesktopServices::openUrl(
      QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}
