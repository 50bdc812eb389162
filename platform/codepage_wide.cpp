/*
 * Converts UTF-16 text to Windows-1250 bytes by way of a QString.
 */
#include "platform/codepage.h"

std::string fromWide(const std::u16string& s) {
  return fromQ(QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())));
}
