// The start's side of the sets: what a killed program left is ended as far as its note proves.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileset_note.h"
#include "platform/regularfile.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A regular file (not a link) of the user the start runs as.
bool UsersOwn(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// A group that holds the user alone (the user's own group, as many systems give each user).
bool UsersOwnGroup(gid_t gid) {
  if (gid != ::getegid()) return false;
  const passwd* me = ::getpwuid(::geteuid());
  const group* g = ::getgrgid(gid);
  if (!me || !g) return false;
  for (char** member = g->gr_mem; *member; ++member)
    if (std::string(*member) != me->pw_name) return false;
  return true;
}

// A folder whose names no user but this one (and the system's) may change: only in such a
// folder is a file the program finds there its own.
bool UsersFolder(const std::string& dir) {
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         (st.st_uid == ::geteuid() || st.st_uid == 0) && !(st.st_mode & S_IWOTH) &&
         (!(st.st_mode & S_IWGRP) || UsersOwnGroup(st.st_gid));
}

// A regular file (not a link) holding the bytes a note recorded.
bool HoldsBytes(const std::string& path, const std::string& sum) {
  return SetNoteFileSum(path) == sum;
}

// The set's own new file: the user's, the inode it was made with, the bytes it was given.
bool IsSetsFile(const std::string& path, const TSetNoteEntry& e) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
         st.st_ino == e.inode && HoldsBytes(path, e.sum);
}

// Whether the file at target is still the one whose second name is old: the same inode unchanged,
// or (a copy, or a directory copied since) the same bytes.
bool StillTheOld(const std::string& target, const std::string& old, const std::string& id) {
  struct stat t, o;
  if (::lstat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode) || ::lstat(old.c_str(), &o) != 0 ||
      !S_ISREG(o.st_mode))
    return false;
  if (t.st_dev == o.st_dev && t.st_ino == o.st_ino) return SetNoteFileId(target) == id;
  if (t.st_ino == SetNoteIdInode(id)) return false;
  const std::string sum = SetNoteFileSum(target);
  return !sum.empty() && sum == SetNoteFileSum(old);
}

// Where a note's entry has its files now.
struct Place {
  std::string target, temp, old;
};

// A file of the directory by its name, or the file its link leads to now when the note recorded
// a link to a file of that name (the recorded target is checked, never followed), with the new
// and old files the note names beside it. False for anything else: a name with a folder, a
// target that is a folder or no file, a folder another user may change, new files of another
// name, kind or set.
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
  if (!UsersFolder(DirOf(p.target))) return false;
  std::string of, kind;
  if (!ParseOwnFileName(e.temp, &of, &kind) || of != base || kind != "new" ||
      OwnFileStem(e.temp) != stem)
    return false;
  p.temp = DirOf(p.target) + "/" + e.temp;
  p.old = OwnFileOfKind(p.temp, "old");
  return true;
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

// The folders the links of dir lead into, each once, dir first.
std::set<std::string> FoldersOfLinks(const std::string& dir) {
  std::set<std::string> folders{dir};
  DIR* d = ::opendir(dir.c_str());
  if (!d) return folders;
  while (const dirent* e = ::readdir(d)) {
    struct stat st;
    const std::string path = dir + "/" + e->d_name;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    const std::string folder = DirOf(FinalTarget(path));
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folders.insert(folder);
  }
  ::closedir(d);
  return folders;
}

class TStart {
 public:
  explicit TStart(const std::string& dir) : dir_(dir) {}
  void Run();
  TUnendedSets unended;
  TDeviceChanges changes;  // of the sets not put in place

 private:
  enum class TEnd {
    Done,    // the set is ended (or there was none): nothing of it is left
    Kept,    // the note and its files stay
    Unread,  // a note that cannot be read: what it names is unknown
  };
  TEnd EndSet(const std::string& note);
  TEnd EndProvenSet(const std::string& note, const TSetNote& n);
  TEnd EndUnprovenSet(const std::string& note, const std::string& text);
  TEnd Keep(const std::string& note, const std::string& text, const TSetNote* n);

  const std::string dir_;
  std::set<std::string> keep_;  // own files of the directory a kept note may need
};

// The note and every file of its set stay, and the user is told which files the set wrote.
TStart::TEnd TStart::Keep(const std::string& note, const std::string& text, const TSetNote* n) {
  for (const std::string& name : OwnNamesInNote(text)) keep_.insert(name);
  keep_.insert(OwnFileStem(BaseOf(note)));
  std::vector<std::string> names;
  if (n)
    for (const auto& e : n->entries) names.push_back(e.name);
  std::string of;
  if (names.empty() && ParseOwnFileName(BaseOf(note), &of, nullptr)) names.push_back(of);
  unended.push_back(names);
  if (n && !n->device.empty()) changes.push_back(n->device);
  return TEnd::Kept;
}

// A set a killed program left: finished when its note is whole and every new file checks out;
// else it goes back, each file only as far as the note proves.
TStart::TEnd TStart::EndSet(const std::string& note) {
  TOwnFileHold hold;
  hold.Reset(::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  const bool link = hold.Fd() < 0 && errno == ELOOP;
  struct stat st;
  std::string text;
  if (hold.Fd() < 0 && !link) {
    Keep(note, {}, nullptr);
    return TEnd::Unread;
  }
  // A link or a folder under a note's name proves nothing.
  if (link || ::fstat(hold.Fd(), &st) != 0 || !S_ISREG(st.st_mode)) return EndUnprovenSet(note, {});
  // Another user's note is not acted on.
  if (st.st_uid != ::geteuid()) return Keep(note, {}, nullptr);
  if (ReadNativeRegularFile(note, 1 << 20, text) != TRegularFileRead::Read) {
    Keep(note, {}, nullptr);
    return TEnd::Unread;
  }
  // Held by another process: not acted on.
  if (::flock(hold.Fd(), LOCK_EX | LOCK_NB) != 0) return Keep(note, text, nullptr);
  const TSetNote n = ParseSetNote(text);
  if (n.state != TSetNote::Whole) return EndUnprovenSet(note, text);
  return EndProvenSet(note, n);
}

// A note that proves nothing (cut short, empty, of another key or no regular file): its set's
// files go only when no file of it can be in place, that is when each old file's target still
// has its new file beside it (a new file leaves only by taking the target's name) or is still
// the old file; else everything stays. The old files go first, so a start killed meanwhile
// leaves nothing that looks put in place.
TStart::TEnd TStart::EndUnprovenSet(const std::string& note, const std::string& text) {
  std::vector<std::string> olds, news;
  bool inPlace = false;
  const std::string stem = OwnFileStem(BaseOf(note));
  for (const std::string& folder : FoldersOfLinks(dir_)) {
    for (const auto& [name, kind] : OwnFilesIn(folder)) {
      if (OwnFileStem(name) != stem || (kind != "new" && kind != "old")) continue;
      const std::string path = folder + "/" + name;
      if (!UsersFolder(folder) || !UsersOwn(path)) return Keep(note, text, nullptr);
      (kind == "old" ? olds : news).push_back(path);
    }
  }
  for (const std::string& old : olds) {
    std::string of;
    ParseOwnFileName(BaseOf(old), &of, nullptr);
    const std::string target = DirOf(old) + "/" + of;
    if (!Exists(OwnFileOfKind(old, "new")) && !StillTheOld(target, old, SetNoteFileId(old)))
      inPlace = true;
  }
  if (inPlace) return Keep(note, text, nullptr);
  for (const std::string& f : olds) RemoveUnheldOwnFile(f);
  for (const std::string& f : news) RemoveUnheldOwnFile(f);
  if (UsersOwn(note)) {
    OwnFileStep();
    ::unlink(note.c_str());
  }
  SyncDirectory(dir_);
  return TEnd::Done;
}

TStart::TEnd TStart::EndProvenSet(const std::string& note, const TSetNote& n) {
  std::string kind;
  ParseOwnFileName(BaseOf(note), nullptr, &kind);
  const std::string stem = OwnFileStem(BaseOf(note));
  std::vector<Place> places(n.entries.size());
  // A file the note names that is not where it says has no file of the set acted on.
  for (size_t i = 0; i < n.entries.size(); ++i)
    if (!Locate(dir_, stem, n.entries[i], places[i])) return Keep(note, {}, &n);
  // Finished only when every new file still to go is the user's and holds its bytes, and its
  // target is still the file the set found: a file changed since is the user's newer one, which
  // the set must not overwrite. A file whose new file is gone is in place (changed or not since)
  // unless it is still the old file.
  std::set<std::string> dirs;
  // A set whose device has not answered goes back: the files never record what the device may
  // not have done, and the user is told what it may have.
  bool finish = kind == "set";
  for (size_t i = 0; i < n.entries.size() && finish; ++i) {
    const TSetNoteEntry& e = n.entries[i];
    const Place& p = places[i];
    if (Exists(p.temp))
      finish = e.inode != 0 && UsersOwn(p.temp) && HoldsBytes(p.temp, e.sum) &&
               (e.oldId.empty() ? !Exists(p.target) : StillTheOld(p.target, p.old, e.oldId));
    else
      finish = e.oldId.empty() ? Exists(p.target) : !StillTheOld(p.target, p.old, e.oldId);
  }
  for (size_t i = 0; i < n.entries.size() && finish; ++i) {
    if (!Exists(places[i].temp)) continue;
    OwnFileStep();
    // One that cannot be put in place has the set go back.
    finish = ::rename(places[i].temp.c_str(), places[i].target.c_str()) == 0;
    dirs.insert(DirOf(places[i].target));
  }
  // A file to go back whose old file is not the one the set kept has the set stay as it is.
  const auto goesBack = [&](size_t i) {
    const TSetNoteEntry& e = n.entries[i];
    const Place& p = places[i];
    const bool aside = e.inode == 0 && !e.oldId.empty();
    return !Exists(p.temp) && (aside ? Exists(p.old) : IsSetsFile(p.target, e));
  };
  for (size_t i = 0; i < n.entries.size() && !finish && dirs.empty(); ++i)
    if (goesBack(i) && !n.entries[i].oldId.empty() &&
        SetNoteFileId(places[i].old) != n.entries[i].oldId)
      return Keep(note, {}, &n);
  // Marked before the first file goes back, so a start killed meanwhile is not taken for one
  // that put files in place.
  std::string ends = note;
  if (!finish && kind != "back") {
    ends = OwnFileOfKind(note, "back");
    OwnFileStep();
    if (::rename(note.c_str(), ends.c_str()) != 0) return Keep(note, {}, &n);
    SyncDirectory(dir_);
  }
  bool settled = true;
  for (size_t i = 0; i < n.entries.size() && !finish; ++i) {
    const TSetNoteEntry& e = n.entries[i];
    const Place& p = places[i];
    // Only a file the set put in place goes back (or one it put aside), and only to the old
    // file's second name as the set made it.
    if (!goesBack(i)) continue;
    if (!e.oldId.empty() && SetNoteFileId(p.old) != e.oldId) {
      settled = false;
      continue;
    }
    OwnFileStep();
    settled = (e.oldId.empty() ? ::unlink(p.target.c_str())
                               : ::rename(p.old.c_str(), p.target.c_str())) == 0 &&
              settled;
    dirs.insert(DirOf(p.target));
  }
  for (const std::string& d : dirs) SyncDirectory(d);
  if (!settled) return Keep(ends, {}, &n);
  for (size_t i = 0; i < n.entries.size(); ++i) {
    RemoveUnheldOwnFile(places[i].temp);
    RemoveUnheldOwnFile(places[i].old);
  }
  OwnFileStep();
  ::unlink(ends.c_str());
  SyncDirectory(dir_);
  if (!finish && !n.device.empty()) changes.push_back(n.device);
  return TEnd::Done;
}

void TStart::Run() {
  const auto own = OwnFilesIn(dir_);
  // In a directory another user may change, nothing found there is known to be the program's.
  if (!UsersFolder(dir_)) {
    for (const auto& [name, kind] : own)
      if (IsSetNoteKind(kind)) Keep(dir_ + "/" + name, {}, nullptr);
    return;
  }
  // The sets first: they still need their files. No program holds the directory but this one, so
  // a note no running program holds is a killed one's, whatever its process number.
  bool unread = false;
  for (const auto& [name, kind] : own)
    if (IsSetNoteKind(kind)) unread = EndSet(dir_ + "/" + name) == TEnd::Unread || unread;
  // A note that cannot be read may name any of them.
  if (unread) return;
  // Only the one-step writes' new files are nobody's; a set's files are its note's.
  for (const auto& [name, kind] : own)
    if (kind == "tmp" && !keep_.count(name) && !keep_.count(OwnFileStem(name)) &&
        UsersOwn(dir_ + "/" + name))
      RemoveUnheldOwnFile(dir_ + "/" + name);
}

}  // namespace

TUnendedSets RemoveStaleTemporaries(const std::string& dir, TDeviceChanges* changes) {
  TStart start(dir);
  start.Run();
  if (changes) *changes = start.changes;
  return start.unended;
}
