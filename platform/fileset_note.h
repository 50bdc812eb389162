#pragma once
// A set's note (platform/fileset.h), as the writer leaves it in the folder of the set's files and
// the start reads it. It is made empty before any file of the set, whose new files and old files'
// second names share its process, counter and clock (platform/ownfile.h); it is written whole
// once every new file is written and every old file has its second name, before any is put in
// place. It names each file by its name in that folder, the final target a followed link led to
// (recorded to be checked, never followed) and the new file's name beside that target; then the
// new bytes (size and checksum), the new file's inode and the old file as it was (its inode, size
// and times of modification and change, and the file at the name's own when the old file's second
// name had to be a copy); a set waiting for a device's answer then has a line of
// what the device may do (TFileSet::AwaitDevice); an end line carries a checksum of all before it
// keyed with the user's own key (platform/fileset_key.h), so only a program of this user can write
// a note a start acts on. Names are escaped, so no byte of a name breaks a line.
#include <string>
#include <string_view>
#include <vector>

struct TSetNoteEntry {
  std::string name;    // in the note's folder, without a folder of its own
  std::string target;  // a followed link's final target; empty when the name itself is replaced
  std::string temp;    // the new file's name beside the target (its old file's: kind "old")
  std::string sum;     // of the new bytes (SetNoteSum)
  unsigned long long inode = 0;  // of the new file; 0 when the file was only put aside
  std::string oldId;             // the old file (SetNoteFileId); empty when there was no file
  // The file at the name itself when its old file's second name is a copy (no hard link could be
  // made): what alone tells it unchanged. Empty when the second name is a link to it.
  std::string targetId = {};
  // The backup of the old file due once the set is in place (TFileSet::KeepOldAs), by its name in
  // the note's folder; empty for none.
  std::string copy = {};
};

// The size and checksum of bytes, as a note records them.
std::string SetNoteSum(std::string_view bytes);
// The same of the regular file at path (never through a link), read piece by piece whatever its
// size; empty for anything else.
std::string SetNoteFileSum(const std::string& path);
// The inode, size, time of modification and time of change of the regular file at path (never
// through a link), which tell without reading it whether it is still the file it was; empty for
// anything else.
std::string SetNoteFileId(const std::string& path);
// How two ids are compared: Unchanged, the same file with nothing changed that a tool could put
// back (the change time too); Kept, the same file of the same size and modification time (its
// links may have changed since); Copied, a copy of it (cp -a, an archive: another inode, the same
// size and modification time, perhaps in whole seconds).
enum class TIdCompare { Unchanged, Kept, Copied };
bool SameFileId(const std::string& now, const std::string& recorded, TIdCompare how);
// The inode an id names.
unsigned long long SetNoteIdInode(const std::string& id);

// The note of the entries, signed with the user's key (a key of this process only when the user
// has none: such a note proves nothing to a later start).

std::string SetNote(const std::vector<TSetNoteEntry>& entries, const std::string& device = {});

struct TSetNote {
  enum State {
    CutShort,  // stopped before its end: it proves nothing of what was put in place
    Whole,     // plan, proof and end line as this user's program wrote them
    Damaged,   // anything else, a note of another key among them: it proves nothing
  } state = Damaged;
  std::vector<TSetNoteEntry> entries;  // of a whole note
  std::string device;                  // what a device was asked to do; empty for none
};
TSetNote ParseSetNote(const std::string& text);

// The names of the program's own files anywhere in a note's text (of any format or damage), with
// the second name of each new file's old file: what a note no one may end keeps from clean-up.
std::vector<std::string> OwnNamesInNote(const std::string& text);
