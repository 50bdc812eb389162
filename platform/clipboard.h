#pragma once
// Clipboard formats registered by name.
#include <string>

#include "platform/messages.h"

// Stable id per name (case-insensitive); registered formats and registered window messages share
// one table of names, as they do on Windows.
UINT RegisterClipboardFormat(const std::string& name);

// The clipboard's text (Windows-1250), as the window-class library's clipboard object gives it.
void ClipboardSetAsText(const std::string& text);
std::string ClipboardAsText();
