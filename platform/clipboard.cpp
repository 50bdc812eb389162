/*
 * Carries text and named data formats between the program and the system clipboard through Qt.
 * Each named format is turned into a MIME type by ClipboardMimeType, so setting, testing and
 * reading a format all use the same type string. ClipboardSetFormats puts the text and every extra
 * format into one QMimeData, so they replace the clipboard contents together.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

#include "platform/codepage.h"
#include "platform/sysutils.h"

// Format ids come from the same registry as window messages.
UINT RegisterClipboardFormat(const std::string& name) {
  return RegisterWindowMessage(name);
}

void ClipboardSetAsText(const std::string& text) {
  QGuiApplication::clipboard()->setText(toQ(text));
}

std::string ClipboardAsText() {
  return fromQ(QGuiApplication::clipboard()->text());
}

// Rich text goes as the desktop's RTF type; other registered formats keep their name in the
// type, as Qt names the registered formats of Windows.
QString ClipboardMimeType(const std::string& name) {
  if (SameText(name, "Rich Text Format")) return QStringLiteral("text/rtf");
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(toQ(name));
}

void ClipboardSetFormats(const std::string& text, const std::vector<TClipboardFormatData>& more) {
  auto data = std::make_unique<QMimeData>();
  data->setText(toQ(text));
  // A repeated name maps to the same MIME type, so its later bytes replace the earlier ones.
  for (const TClipboardFormatData& f : more)
    data->setData(ClipboardMimeType(f.Name),
                  QByteArray(f.Bytes.data(), static_cast<qsizetype>(f.Bytes.size())));
  // The clipboard takes ownership of the data, so the unique_ptr gives it up here.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

bool ClipboardHasText() {
  const QMimeData* d = QGuiApplication::clipboard()->mimeData();
  // The clipboard may report no data at all, which counts as no text.
  return d && d->hasText();
}

bool ClipboardHasFormat(const std::string& name) {
  const QMimeData* d = QGuiApplication::clipboard()->mimeData();
  return d && d->hasFormat(ClipboardMimeType(name));
}

std::string ClipboardFormatBytes(const std::string& name) {
  const QMimeData* d = QGuiApplication::clipboard()->mimeData();
  // A missing format also yields an empty array below, so an absent format and an empty one both
  // read as an empty string.
  if (!d) return {};
  const QByteArray b = d->data(ClipboardMimeType(name));
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}
