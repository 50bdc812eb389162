#pragma once
// A set's note (platform/fileset.h), as the writer leaves it in the folder of the set's files and
// the start reads it. It is made empty before any file of the set, whose new files and old files'
// second names share its process, counter and clock (platform/ownfile.h); it is written whole
// once every new file is written and every old file has its second name, before any is put in
// place. It names each file by its name in that folder, the final target a followed link led to
// (recorded to be checked, never followed) and the new file's name beside that target; then the
// new bytes (size and checksum), the new file's inode and the old file's bytes; an end line
// carries the checksum of all before it. Names are escaped, so no byte of a name breaks a line.
#include <string>
#include <string_view>
#include <vector>

struct TSetNoteEntry {
  std::string name;    // in the note's folder, without a folder of its own
  std::string target;  // a followed link's final target; empty when the name itself is replaced
  std::string temp;    // the new file's name beside the target (its old file's: kind "old")
  std::string sum;     // of the new bytes (SetNoteSum)
  unsigned long long inode = 0;  // of the new file
  std::string oldSum;            // of the old file's bytes; empty when there was no file
};

// The size and checksum of bytes, as a note records them.
std::string SetNoteSum(std::string_view bytes);
// The same of the regular file at path (never through a link), read piece by piece whatever its
// size; empty for anything else.
std::string SetNoteFileSum(const std::string& path);

std::string SetNote(const std::vector<TSetNoteEntry>& entries);

struct TSetNote {
  enum State {
    CutShort,  // the writer was stopped before its end: no file was put in place
    Whole,     // plan, proof and end line as written
    Damaged,   // anything else: acted on by nobody
  } state = Damaged;
  std::vector<TSetNoteEntry> entries;  // of a whole note
};
TSetNote ParseSetNote(const std::string& text);

// The names of the program's own files anywhere in a note's text (of any format or damage), with
// the second name of each new file's old file: what a note no one may end keeps from clean-up.
std::vector<std::string> OwnNamesInNote(const std::string& text);
