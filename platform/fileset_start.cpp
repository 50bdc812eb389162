// The start's side of the sets: what a killed program left is ended as far as its note proves.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileset_note.h"
#include "platform/regularfile.h"

namespace {

// A regular file (not a link) holding the bytes a note recorded.
bool HoldsBytes(const std::string& path, const std::string& sum) {
  return SetNoteFileSum(path) == sum;
}

// The set's own new file: the inode it was made with, the bytes it was given.
bool IsSetsFile(const std::string& path, const TSetNoteEntry& e) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == e.inode &&
         HoldsBytes(path, e.sum);
}

// Where a note's entry has its files now.
struct Place {
  std::string target, temp, old;
};

// A file of the directory by its name, or the file its link leads to now when the note recorded
// a link to a file of that name (the recorded target is checked, never followed), with the new
// and old files the note names beside it. False for anything else: a name with a folder, a
// target that is a folder or no file, new files of another name, kind or set.
bool Locate(const std::string& dir, const std::string& stem, const TSetNoteEntry& e, Place& p) {
  if (e.name == "." || e.name == ".." || e.name.find('/') != std::string::npos ||
      e.temp.find('/') != std::string::npos)
    return false;
  const std::string here = dir + "/" + e.name;
  p.target = e.target.empty() ? here : FinalTarget(here);
  const std::string base = BaseOf(p.target);
  if (e.target.empty() != (p.target == here) || base.empty() || base == "." || base == ".." ||
      base != BaseOf(e.target.empty() ? here : e.target))
    return false;
  struct stat st;
  if (::lstat(p.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  if (::stat(DirOf(p.target).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  std::string of, kind;
  if (!ParseOwnFileName(e.temp, &of, &kind) || of != base || kind != "tmp" ||
      OwnFileStem(e.temp) != stem)
    return false;
  p.temp = DirOf(p.target) + "/" + e.temp;
  p.old = OwnFileOfKind(p.temp, "old");
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The files of the set of a note beside the file each link of dir leads to; nothing through a
// target that is a folder or no file's name.
void RemoveSetsFilesBesideLinks(const std::string& dir, const std::string& note) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> targets;
  while (const dirent* e = ::readdir(d)) {
    struct stat st;
    const std::string path = dir + "/" + e->d_name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      targets.push_back(FinalTarget(path));
  }
  ::closedir(d);
  for (const std::string& target : targets) {
    const std::string base = BaseOf(target), folder = DirOf(target);
    struct stat st;
    if (base.empty() || base == "." || base == ".." ||
        (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ||
        ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      continue;
    for (const char* kind : {"tmp", "old"}) RemoveUnheldOwnFile(OwnFileLike(target, note, kind));
  }
}

enum class TEnd {
  Done,    // the set is ended (or there was none): nothing of it is left
  Kept,    // the note and its files stay
  Unread,  // a note that cannot be read: what it names is unknown
};

// A set a killed program left: finished when its note is whole and every new file checks out;
// else it goes back, each file only as far as the note proves.
TEnd EndSet(const std::string& dir, const std::string& note, std::set<std::string>& keep) {
  TOwnFileHold hold;
  hold.Reset(::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // A link or a folder under a note's name is no note; it stays.
  if (hold.Fd() < 0) return errno == ELOOP ? TEnd::Done : TEnd::Unread;
  struct stat st;
  if (::fstat(hold.Fd(), &st) != 0 || !S_ISREG(st.st_mode)) return TEnd::Done;
  std::string text;
  if (ReadNativeRegularFile(note, 1 << 20, text) != TRegularFileRead::Read) return TEnd::Unread;
  // What the note names, and every file of its set here, stays.
  const auto keepAll = [&] {
    for (const std::string& n : OwnNamesInNote(text)) keep.insert(n);
    keep.insert(OwnFileStem(BaseOf(note)));
    return TEnd::Kept;
  };
  // Held by another process, or damaged: not acted on.
  if (::flock(hold.Fd(), LOCK_EX | LOCK_NB) != 0) return keepAll();
  const TSetNote n = ParseSetNote(text);
  if (n.state == TSetNote::Damaged) return keepAll();
  std::string kind;
  ParseOwnFileName(BaseOf(note), nullptr, &kind);
  const std::string stem = OwnFileStem(BaseOf(note));
  // A note cut short was being written: no file had been put in place. Its set's files are in
  // the directory or beside a target one of its links leads to.
  if (n.state == TSetNote::CutShort) {
    RemoveSetsFilesBesideLinks(dir, note);
    OwnFileStep();
    ::unlink(note.c_str());
    return TEnd::Done;
  }
  std::vector<Place> places(n.entries.size());
  std::vector<bool> at(n.entries.size());
  bool all = true;
  for (size_t i = 0; i < n.entries.size(); ++i) {
    at[i] = Locate(dir, stem, n.entries[i], places[i]);
    all = all && at[i];
  }
  std::set<std::string> dirs;
  bool finish = kind != "back" && all;
  for (size_t i = 0; i < n.entries.size() && finish; ++i)
    finish = Exists(places[i].temp) ? HoldsBytes(places[i].temp, n.entries[i].sum)
                                    : HoldsBytes(places[i].target, n.entries[i].sum);
  for (size_t i = 0; i < n.entries.size() && finish; ++i) {
    if (!Exists(places[i].temp)) continue;
    OwnFileStep();
    // One that cannot be put in place has the set go back.
    finish = ::rename(places[i].temp.c_str(), places[i].target.c_str()) == 0;
    dirs.insert(DirOf(places[i].target));
  }
  bool settled = finish || all;
  for (size_t i = 0; i < n.entries.size() && !finish; ++i) {
    const TSetNoteEntry& e = n.entries[i];
    const Place& p = places[i];
    // Only a file the set put in place goes back, and only to an old file of the recorded bytes.
    if (!at[i] || Exists(p.temp) || !IsSetsFile(p.target, e)) continue;
    if (!e.oldSum.empty() && !HoldsBytes(p.old, e.oldSum)) {
      settled = false;
      continue;
    }
    OwnFileStep();
    settled = (e.oldSum.empty() ? ::unlink(p.target.c_str())
                                : ::rename(p.old.c_str(), p.target.c_str())) == 0 &&
              settled;
    dirs.insert(DirOf(p.target));
  }
  for (const std::string& d : dirs) SyncDirectory(d);
  if (!settled) return keepAll();
  for (size_t i = 0; i < n.entries.size(); ++i) {
    if (!at[i]) continue;
    RemoveUnheldOwnFile(places[i].temp);
    RemoveUnheldOwnFile(places[i].old);
  }
  OwnFileStep();
  ::unlink(note.c_str());
  SyncDirectory(dir);
  return TEnd::Done;
}

// The program's own files in dir by name, with their kinds.
std::vector<std::pair<std::string, std::string>> OwnFilesIn(const std::string& dir) {
  std::vector<std::pair<std::string, std::string>> own;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return own;
  while (const dirent* e = ::readdir(d)) {
    std::string kind;
    if (ParseOwnFileName(e->d_name, nullptr, &kind)) own.emplace_back(e->d_name, kind);
  }
  ::closedir(d);
  return own;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& dir) {
  // The sets first: they still need their files. No program holds the directory but this one, so
  // a note no running program holds is a killed one's, whatever its process number.
  std::set<std::string> keep;
  bool unread = false;
  for (const auto& [name, kind] : OwnFilesIn(dir))
    if (IsSetNoteKind(kind)) unread = EndSet(dir, dir + "/" + name, keep) == TEnd::Unread || unread;
  // A note that cannot be read may name any of them.
  if (unread) return;
  for (const auto& [name, kind] : OwnFilesIn(dir))
    if (!IsSetNoteKind(kind) && !keep.count(name) && !keep.count(OwnFileStem(name)))
      RemoveUnheldOwnFile(dir + "/" + name);
}
