#pragma once
// Windows-1250 bytes <-> Qt Unicode; used only where text crosses into Qt or the file system.
#include <QString>
#include <string>

QString toQ(const std::string& cp1250);
// One Windows-1250 byte as a Unicode character.
QChar cp1250ToUnicode(char c);
std::string fromQ(const QString& s);  // characters outside Windows-1250 become '?'

// Windows-1252 bytes <-> Qt Unicode, for the edits whose font has the Western character set: the
// same bytes show the glyphs of that code page.
QString toQ1252(const std::string& cp1252);
std::string fromQ1252(const QString& s);  // characters outside Windows-1252 become '?'
// Wide text as Windows-1250 bytes (characters outside it become '?').
std::string fromWide(const std::u16string& s);
