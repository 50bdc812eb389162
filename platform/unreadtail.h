#pragma once
// A Ctrl-Z ends a data file. One before the file's last lines leaves them unread: where it was,
// and how many lines it cut off, for a reader to report and a save to ask before it drops them.
#include <cstddef>
#include <string>
#include <string_view>

// The line holding the first Ctrl-Z (from 1) and how many lines from it on hold more than a
// comment (the rest of its own line first). Lines is 0 when only line ends, comments and Ctrl-Zs
// follow it: then the Ctrl-Z merely ends the file, as old editors wrote it, and the text before it
// on its line is the file's last line.
struct TCtrlZTail {
  std::size_t Line = 0;
  std::size_t Lines = 0;
};
TCtrlZTail FindCtrlZTail(std::string_view bytes);

// What a read of the file as it is now leaves unread after a Ctrl-Z (none when it cannot be read).
TCtrlZTail UnreadTail(const std::string& name);
