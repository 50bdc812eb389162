// The start's side of the sets: what a killed program left is ended as far as its note proves.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileset_note.h"
#include "platform/fileutils.h"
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

// Whether the file at target is still the one whose second name is old: the same inode with
// nothing changed a tool could put back, or, only in a folder copied without its links (byBytes),
// the same bytes. Elsewhere bytes prove nothing: a member whose new bytes equal its old ones
// looks the same put in place or not.
bool StillTheOld(const std::string& target, const std::string& old, const std::string& id,
                 bool byBytes, const std::string& targetId = {}) {
  struct stat t, o;
  if (::lstat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode) || ::lstat(old.c_str(), &o) != 0 ||
      !S_ISREG(o.st_mode))
    return false;
  if (t.st_dev == o.st_dev && t.st_ino == o.st_ino)
    return SameFileId(SetNoteFileId(target), id, TIdCompare::Unchanged);
  // An old file kept by a copy: the file at the name is known by its own id.
  if (!targetId.empty() && t.st_ino == SetNoteIdInode(targetId))
    return SameFileId(SetNoteFileId(target), targetId, TIdCompare::Unchanged);
  if (!byBytes || t.st_ino == SetNoteIdInode(id)) return false;
  const std::string sum = SetNoteFileSum(target);
  return !sum.empty() && sum == SetNoteFileSum(old);
}

// Where a note's entry has its files now.
struct Place {
  std::string target, temp, old;
};

// What is at an entry's target now.
enum class TAt {
  Nothing,  // no file
  Old,      // the file the set found, unchanged
  OldCopy,  // the file the set found, in a copied directory: whether it changed cannot be told
  Sets,     // the file the set put there (in a copied directory: its bytes)
  Back,     // the old file, put back by a start already
  Other,    // anything else: the user's
};

TAt At(const Place& p, const TSetNoteEntry& e, bool copied) {
  struct stat t, o;
  if (::lstat(p.target.c_str(), &t) != 0) return errno == ENOENT ? TAt::Nothing : TAt::Other;
  if (!S_ISREG(t.st_mode)) return TAt::Other;
  const bool old = !e.oldId.empty() && ::lstat(p.old.c_str(), &o) == 0 && S_ISREG(o.st_mode);
  const bool linked = old && t.st_dev == o.st_dev && t.st_ino == o.st_ino;
  if (linked && t.st_ino != SetNoteIdInode(e.oldId)) return TAt::OldCopy;
  if (old && StillTheOld(p.target, p.old, e.oldId, copied, e.targetId)) return TAt::Old;
  if (linked) return TAt::Other;
  if (!old && !e.oldId.empty() && t.st_ino == SetNoteIdInode(e.oldId) &&
      SameFileId(SetNoteFileId(p.target), e.oldId, TIdCompare::Kept))
    return TAt::Back;
  if (e.inode != 0 && t.st_uid == ::geteuid() && (copied || t.st_ino == e.inode) &&
      HoldsBytes(p.target, e.sum))
    return TAt::Sets;
  return TAt::Other;
}

// A directory copied or restored since the set (cp -a, tar): a file of the set's own has another
// inode than its note recorded, so its files are known by their bytes.
bool Copied(const std::vector<Place>& places, const TSetNote& n) {
  for (size_t i = 0; i < places.size(); ++i) {
    const TSetNoteEntry& e = n.entries[i];
    struct stat st;
    if (e.inode != 0 && ::lstat(places[i].temp.c_str(), &st) == 0 && st.st_ino != e.inode)
      return true;
    if (!e.oldId.empty() && ::lstat(places[i].old.c_str(), &st) == 0 &&
        st.st_ino != SetNoteIdInode(e.oldId))
      return true;
  }
  return false;
}

// The second name of the old file as the set made it (in a copied directory, its copy).
bool OldAsKept(const std::string& old, const std::string& id, bool copied) {
  const std::string now = SetNoteFileId(old);
  return SameFileId(now, id, TIdCompare::Kept) ||
         (copied && SameFileId(now, id, TIdCompare::Copied));
}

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

// Whether a note of the stem is in the folder.
bool NotedIn(const std::string& folder, const std::string& stem) {
  for (const auto& [name, kind] : OwnFilesIn(folder))
    if (IsSetNoteKind(kind) && OwnFileStem(name) == stem) return true;
  return false;
}

// Whether a running program holds the own file at path.
bool HeldOwnFile(const std::string& path) {
  TOwnFileHold hold;
  hold.Reset(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return hold.Fd() >= 0 && ::flock(hold.Fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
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
  void TellTraces();
  void MakeBackups(const std::vector<Place>& places, const TSetNote& n, bool copied);
  std::vector<std::string> HiddenOf(const std::string& stem) const;

  const std::string dir_;
  std::set<std::string> keep_;  // own files of the directory a kept note may need
};

// The note and every file of its set stay, and the user is told which files the set wrote.
TStart::TEnd TStart::Keep(const std::string& note, const std::string& text, const TSetNote* n) {
  for (const std::string& name : OwnNamesInNote(text)) keep_.insert(name);
  keep_.insert(OwnFileStem(BaseOf(note)));
  TUnendedSet set;
  if (n)
    for (const auto& e : n->entries) set.names.push_back(e.name);
  std::string of;
  if (set.names.empty() && ParseOwnFileName(BaseOf(note), &of, nullptr)) {
    set.names.push_back(of);
    set.whole = false;
  }
  set.hidden = HiddenOf(OwnFileStem(BaseOf(note)));
  unended.push_back(set);
  if (n && !n->device.empty()) changes.push_back({n->device, {}});
  return TEnd::Kept;
}

// A set finished here has the backups its note names made from the old files' second names
// before those go, all written whole before the first older one is replaced. Once one of the
// second names is gone, the run had made them and was removing its files. A backup that is not
// the old file then is told as the older one it is.
void TStart::MakeBackups(const std::vector<Place>& places, const TSetNote& n, bool copied) {
  std::vector<std::pair<std::string, std::string>> due;
  std::vector<std::string> copies;
  for (size_t i = 0; i < places.size(); ++i) {
    const TSetNoteEntry& e = n.entries[i];
    if (e.copy.empty()) continue;
    if (!UsersOwn(places[i].old)) return;
    copies.push_back(dir_ + "/" + e.copy);
    if (OldAsKept(places[i].old, e.oldId, copied))
      due.emplace_back(places[i].old, ProgramPath(copies.back()));
  }
  if (copies.empty()) return;
  if (due.size() == copies.size() && CopyOldFiles(due).empty()) return;
  std::string older;
  for (size_t i = 0, c = 0; i < places.size(); ++i) {
    const TSetNoteEntry& e = n.entries[i];
    if (e.copy.empty()) continue;
    const std::string& copy = copies[c++];
    const std::string sum = SetNoteFileSum(copy);
    if (sum.empty() || sum != SetNoteFileSum(places[i].old))
      older += (older.empty() ? "" : ", ") + ProgramPath(BaseOf(copy));
  }
  if (older.empty()) return;
  changes.push_back(
      {"Zapis plików przerwany przez zamknięcie programu dokończono, ale nie udało się zapisać "
       "ich kopii zapasowych. Kopie " +
           older +
           " są starsze niż wersje plików sprzed tego zapisu: nie przywracaj z nich plików, "
           "zanim ich nie sprawdzisz.",
       {}});
}

// The new files and old files' second names no note of the directory names: a set's whose note
// is gone (a cleaner of hidden files, a copy that skips them), or another directory's whose file
// is here by a link. What they hold, and whether any is in place, nothing tells: they stay, and
// the user is told of the files they belong to. One a running program holds is its own.
void TStart::TellTraces() {
  std::set<std::string> noted;
  for (const auto& [name, kind] : OwnFilesIn(dir_))
    if (IsSetNoteKind(kind)) noted.insert(OwnFileStem(name));
  std::map<std::string, TUnendedSet> traces;
  for (const std::string& folder : FoldersOfLinks(dir_)) {
    for (const auto& [name, kind] : OwnFilesIn(folder)) {
      const std::string stem = OwnFileStem(name);
      std::string of;
      if ((kind != "new" && kind != "old") || noted.count(stem) ||
          !ParseOwnFileName(name, &of, nullptr) || !UsersOwn(folder + "/" + name) ||
          HeldOwnFile(folder + "/" + name))
        continue;
      if (folder != dir_ && NotedIn(folder, stem)) continue;
      TUnendedSet& set = traces[stem];
      set.whole = false;
      if (std::find(set.names.begin(), set.names.end(), of) == set.names.end())
        set.names.push_back(of);
    }
  }
  for (auto& [stem, set] : traces) {
    std::sort(set.names.begin(), set.names.end());
    set.hidden = HiddenOf(stem);
    unended.push_back(set);
  }
}

// The own files of a set by its stem, in the directory and the folders its links lead into.
std::vector<std::string> TStart::HiddenOf(const std::string& stem) const {
  std::vector<std::string> hidden;
  for (const std::string& folder : FoldersOfLinks(dir_))
    for (const auto& [name, kind] : OwnFilesIn(folder))
      if (OwnFileStem(name) == stem) hidden.push_back(folder == dir_ ? name : folder + "/" + name);
  std::sort(hidden.begin(), hidden.end());
  return hidden;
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
  // A whole note of a set that waited for a device, which this start cannot prove (no key to check
  // it by), may be the only word of what the device did: kept and told.
  if (n.state == TSetNote::Damaged && text.find("\nd ") != std::string::npos)
    return Keep(note, text, nullptr);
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
    if (!Exists(OwnFileOfKind(old, "new")) && !StillTheOld(target, old, SetNoteFileId(old), true))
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
  const bool copied = Copied(places, n);
  const auto at = [&](size_t i) { return At(places[i], n.entries[i], copied); };
  // Finished only when every new file still to go is the user's and holds its bytes, and its
  // target is still the file the set found, unchanged: a file changed since is the user's newer
  // one, which the set must not overwrite (nor one of a copy, which cannot be told unchanged). A
  // file whose new file is gone is in place (changed or not since) unless it is still the old
  // file.
  std::set<std::string> dirs;
  // A set whose device has not answered goes back: the files never record what the device may
  // not have done, and the user is told what it may have.
  bool finish = kind == "set";
  for (size_t i = 0; i < n.entries.size() && finish; ++i) {
    const TSetNoteEntry& e = n.entries[i];
    const Place& p = places[i];
    const TAt now = at(i);
    if (Exists(p.temp))
      finish = e.inode != 0 && UsersOwn(p.temp) && HoldsBytes(p.temp, e.sum) &&
               now == (e.oldId.empty() ? TAt::Nothing : TAt::Old);
    else
      // A member whose new bytes are its old ones is both: in a copied folder, which tells them
      // by their bytes alone, the old file there is the set's as well.
      finish = e.oldId.empty() ? now != TAt::Nothing
                               : (now != TAt::Old && now != TAt::OldCopy) ||
                                     (copied && HoldsBytes(p.target, e.sum));
  }
  for (size_t i = 0; i < n.entries.size() && finish; ++i) {
    if (!Exists(places[i].temp)) continue;
    OwnFileStep();
    // One that cannot be put in place has the set go back.
    finish = ::rename(places[i].temp.c_str(), places[i].target.c_str()) == 0;
    dirs.insert(DirOf(places[i].target));
  }
  // Only a file the set put in place goes back (or one it put aside, over a name the run left
  // empty), and only to the old file's second name as the set made it. A file whose new file is
  // gone and is neither the set's nor the old is the user's, or the set's changed since: its old
  // copy stays, and so does the set.
  const auto goesBack = [&](size_t i) {
    if (Exists(places[i].temp)) return false;
    const TAt now = at(i);
    if (n.entries[i].oldId.empty()) return now == TAt::Sets;
    return Exists(places[i].old) && (now == TAt::Sets || now == TAt::Nothing);
  };
  const auto blocks = [&](size_t i) {
    const TSetNoteEntry& e = n.entries[i];
    if (goesBack(i)) return !e.oldId.empty() && !OldAsKept(places[i].old, e.oldId, copied);
    return !Exists(places[i].temp) && !e.oldId.empty() && Exists(places[i].old) &&
           at(i) == TAt::Other;
  };
  for (size_t i = 0; i < n.entries.size() && !finish && dirs.empty(); ++i)
    if (blocks(i)) return Keep(note, {}, &n);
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
    if (blocks(i)) {
      settled = false;
      continue;
    }
    if (!goesBack(i)) continue;
    OwnFileStep();
    settled = (e.oldId.empty() ? ::unlink(p.target.c_str())
                               : ::rename(p.old.c_str(), p.target.c_str())) == 0 &&
              settled;
    dirs.insert(DirOf(p.target));
  }
  for (const std::string& d : dirs) SyncDirectory(d);
  if (!settled) return Keep(ends, {}, &n);
  if (finish) MakeBackups(places, n, copied);
  for (size_t i = 0; i < n.entries.size(); ++i) {
    RemoveUnheldOwnFile(places[i].temp);
    RemoveUnheldOwnFile(places[i].old);
  }
  // What the device may have done stays written until the user has been told: the note, bare of
  // files, has every later start put back nothing and tell it again.
  if (!finish && !n.device.empty()) {
    SyncDirectory(dir_);
    changes.push_back({n.device, ends});
    return TEnd::Done;
  }
  OwnFileStep();
  ::unlink(ends.c_str());
  SyncDirectory(dir_);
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
  TellTraces();
  // Only the one-step writes' new files are nobody's; a set's files are its note's.
  for (const auto& [name, kind] : own)
    if (kind == "tmp" && !keep_.count(name) && !keep_.count(OwnFileStem(name)) &&
        UsersOwn(dir_ + "/" + name))
      RemoveUnheldOwnFile(dir_ + "/" + name);
}

}  // namespace

void DeviceChangeTold(const TDeviceChange& change) {
  std::string kind;
  if (change.note.empty() || !ParseOwnFileName(BaseOf(change.note), nullptr, &kind) ||
      kind != "back" || !UsersOwn(change.note))
    return;
  OwnFileStep();
  if (::unlink(change.note.c_str()) == 0) SyncDirectory(DirOf(change.note));
}

TUnendedSets RemoveStaleTemporaries(const std::string& dir, TDeviceChanges* changes) {
  TStart start(dir);
  start.Run();
  if (changes) *changes = start.changes;
  return start.unended;
}
