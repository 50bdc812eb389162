#pragma once
// Data files written in UTF-8 (a spreadsheet's text export), where the program's files hold a
// one-byte code page: told by their bytes and read as what they say.
#include <string>
#include <string_view>

// Whether the bytes are UTF-8 holding letters beyond ASCII: valid UTF-8 with at least one
// sequence of several bytes (text of a one-byte code page with such letters almost never is).
bool IsUtf8WithLetters(std::string_view bytes);
// The UTF-8 text as Windows-1250 bytes (characters outside it become '?').
std::string Utf8ToCp1250(std::string_view bytes);
