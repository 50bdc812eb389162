#pragma once
// Program text (Windows-1250) of a native (UTF-8) path, as NativePath's counterpart
// (platform/fileutils.h): a path the system gives, shown to the user.
#include <string>

std::string ProgramPath(const std::string& native);
