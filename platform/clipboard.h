#pragma once
// Clipboard formats registered by name.
#include <string>

#include "platform/messages.h"

// Stable id per name (case-insensitive); registered formats and registered window messages share
// one table of names, as they do on Windows.
UINT RegisterClipboardFormat(const std::string& name);
