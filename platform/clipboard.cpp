#include "platform/clipboard.h"

UINT RegisterClipboardFormat(const std::string& name) {
  return RegisterWindowMessage(name);
}
