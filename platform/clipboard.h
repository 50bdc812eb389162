#pragma once
// Clipboard formats registered by name.
#include <QString>
#include <string>
#include <vector>

#include "platform/messages.h"

// Stable id per name (case-insensitive); registered formats and registered window messages share
// one table of names, as they do on Windows.
UINT RegisterClipboardFormat(const std::string& name);

// The clipboard's text (Windows-1250), as the window-class library's clipboard object gives it.
void ClipboardSetAsText(const std::string& text);
std::string ClipboardAsText();

// Formats beside the text, by their registered names ("Rich Text Format", a program's own): each
// carries its bytes unchanged. Setting replaces what the clipboard held.
struct TClipboardFormatData {
  std::string Name;
  std::string Bytes;
};
void ClipboardSetFormats(const std::string& text, const std::vector<TClipboardFormatData>& more);
bool ClipboardHasText();
bool ClipboardHasFormat(const std::string& name);
std::string ClipboardFormatBytes(const std::string& name);

// The MIME type a registered format travels under (clipboard and drag and drop alike).
QString ClipboardMimeType(const std::string& name);
