#pragma once
// Opening a file in the desktop's text editor, never through a shell command line.
#include <functional>
#include <string>

// Opens the file (a program file name) with the desktop's handler for text; false when the
// desktop refused. Tests may replace what it does.
bool OpenInTextEditor(const std::string& fileName);
using ShellOpenHandler = std::function<bool(const std::string& nativePath)>;
void SetShellOpenHandler(ShellOpenHandler handler);

// Opens a URL with the desktop's handler, only when it is http, https or mailto; anything else
// is refused (false). Nothing is fetched by the program itself. Tests may replace the opening.
bool OpenURL(const std::string& url);
using URLOpenHandler = std::function<bool(const std::string& url)>;
void SetURLOpenHandler(URLOpenHandler handler);
