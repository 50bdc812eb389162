#pragma once
// Plain text of a rich-text (RTF) cell, read by a small reader of our own: groups that hold no
// text (font and colour tables, pictures, "\*" destinations) and every control word are
// dropped; paragraph and line breaks become CR LF, tabs TAB, "\'hh" the byte hh, "\uN" the
// Windows-1250 letter of that code point ("?" when there is none).
#include <string>

std::string RichToPlain(const std::string& rtf);
