/*
 * Opens links and files for the program: a replaceable handler takes the request when one is set,
 * else QDesktopServices opens it with the desktop's default application.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "platform/codepage.h"
#include "platform/fileutils.h"

namespace {
ShellOpenHandler g_handler;
URLOpenHandler g_urlHandler;
}  // namespace

void SetURLOpenHandler(URLOpenHandler handler) {
  g_urlHandler = std::move(handler);
}

bool OpenURL(const std::string& url) {
  const QUrl u(toQ(url), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  // Strict parsing plus the scheme check: an invalid URL or a scheme such as file or ftp returns
  // false before any handler sees it.
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                       scheme != QLatin1String("mailto")))
    return false;
  if (g_urlHandler) return g_urlHandler(url);
  return QDesktopServices::openUrl(u);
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
