#pragma once
// What a load of a data file left beyond what the file itself shows: the records its loader could
// not take. (A file refused, or cut by a Ctrl-Z, tells so itself as long as it is unchanged.) The
// account is kept for the file as it was read (device, inode, size, modification and change
// times): while the file is still that file, a save of the data made from it would drop what the
// load left, and the question before it says so (ConsentToReplace).
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// A file as it stands on disk. Any change of its bytes, its mode or its name's inode makes
// another identity, even one that puts the modification time back.
struct TFileIdentity {
  unsigned long long Dev = 0, Ino = 0;
  long long Size = 0, MTime = 0, CTime = 0;
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
  friend auto operator<=>(const TFileIdentity& a, const TFileIdentity& b) {
    return std::tie(a.Dev, a.Ino, a.Size, a.MTime, a.CTime) <=>
           std::tie(b.Dev, b.Ino, b.Size, b.MTime, b.CTime);
  }
};
// The identity of the file name (found whatever its case) as it is now; none when missing.
std::optional<TFileIdentity> IdentityOfFile(const std::string& name);
// The same of a file's state as stat or fstat gave it.
TFileIdentity IdentityOfStat(const struct stat& st);

// The lines of each kind the save's question names; the rest it counts.
inline constexpr std::size_t kLinesNamed = 8;

// A line of a file that a save would not write back as it stands.
struct TLineChange {
  std::size_t Line = 0;  // the file's line number, from 1
  std::string Was;       // the line as the file has it
  std::string Becomes;   // the line the save writes in its place (when not Dropped)
  bool Dropped = true;
  bool Lost = false;  // written as read, with "?" where the file's letters 852 lacks stood
  friend bool operator==(const TLineChange&, const TLineChange&) = default;
};

struct TLoadAccount {
  std::size_t Skipped = 0;  // lines the loader could not take
  std::string SkippedWhy;   // why, as the load's box said it ("błędny format pliku")
  // What a save does to those lines, when it does not merely drop them (a settings file's save
  // writes the window's values in their place); empty: they are removed.
  std::string SaveDoes;
  std::size_t Substituted = 0;  // lines taken with a value put in place of one it could not read
  std::string SubstitutedHow;   // the values put in ("cena 0, jednostka 16")
  // Set when the window's save was run in memory after the load and compared with the file
  // (platform/saverehearsal.h): then Changes alone says what a save does to the file's lines.
  bool Compared = false;
  std::vector<TLineChange> Changes;
  // The encoding of a file not in 852 (its name, as "UTF-8"), whose lines were compared as read
  // in it: each Was and Becomes is then in 852, and they are alike when only the bytes change.
  std::string Coding;
  // Lines of such a file past the first kLinesNamed of them that keep their letters in other
  // bytes: counted, not in Changes (a large export has one on nearly every line).
  std::size_t MoreLetterLines = 0;
  // The save's own rule of lines that hold the same data in another form, to compare its bytes
  // with the file again when it writes.
  bool (*SameData)(std::string_view fileLine, std::string_view savedLine) = nullptr;
};

// Called by a loader right after its read of the file: the lines it skipped (0 when it took every
// record, which ends an older account of the same file).
void RecordSkipped(const std::string& name, std::size_t lines, const std::string& why,
                   const std::string& saveDoes = {});
// Called after RecordSkipped by a loader that took lines with a value of its own in place of one
// it could not read: a save keeps those lines with that value, and the question says so.
void RecordSubstituted(const std::string& name, std::size_t lines, const std::string& how);
// Called after a load with what the window's save would do to the file's lines (none: it writes
// every line back as it stands, whatever the loader recorded).
void RecordSaveComparison(const std::string& name, std::vector<TLineChange> changes,
                          const std::string& coding = {},
                          bool (*sameData)(std::string_view, std::string_view) = nullptr,
                          std::size_t moreLetterLines = 0);
// The account of the last load of the file as it is now; none when the file changed since, or
// when its last load took every record as it stood.
std::optional<TLoadAccount> LoadAccountOf(const std::string& name);

// A loader whose window writes the file whole records the file as it read it (its identity
// before the read; none when it was not there) and the save's rule of lines holding the same
// data in another form. Once the file at that name is another (changed on disk since, by
// another program, or while it was read), a save over it is compared with the file as it is now
// (ConsentToReplace): the account of the load no longer tells what the save removes.
using TSameDataRule = bool (*)(std::string_view fileLine, std::string_view savedLine);
void RecordLoadedAs(const std::string& name, const std::optional<TFileIdentity>& asRead,
                    TSameDataRule same);
// The load recorded for the name, when the file there is no longer the one it read.
struct TLoadSince {
  TSameDataRule Same = nullptr;
};
std::optional<TLoadSince> ChangedSinceLoad(const std::string& name);
// The program's own write put a new file at a native path (a link's final target): a load
// recorded for it now knows that file, the window's data being what was written.
void NoteReplacedByProgram(const std::string& nativeTarget, const struct stat& st);
