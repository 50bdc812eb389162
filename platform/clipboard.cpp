#include "platform/clipboard.h"

UINT RegisterClipboardFormat(const std::string& name) {
  return RegisterWindowMessage(name);
}

#include <QClipboard>
#include <QGuiApplication>

#include "platform/codepage.h"

void ClipboardSetAsText(const std::string& text) {
  QGuiApplication::clipboard()->setText(toQ(text));
}

std::string ClipboardAsText() {
  return fromQ(QGuiApplication::clipboard()->text());
}
