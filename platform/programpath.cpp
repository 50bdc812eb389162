/*
 * Turns a native path from the system back into program text, decoding it as Qt decodes file
 * names.
 */
#include "platform/programpath.h"

#include <QFile>

#include "platform/codepage.h"

std::string ProgramPath(const std::string& native) {
  return fromQ(QFile::decodeName(native.c_str()));
}
