#include "platform/fileset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cerrno>
#include <set>

#include "platform/filereplace.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"

// A set keeps the old file of each member under a second name of the program's own (kind "old",
// the stem of the member's new file) and its note as kind "set" in the folder of its files.

struct TFileSet::Member {
  std::string name;
  TFileReplacement file;
  std::string sum;  // of the new bytes, for the note
  std::string old;  // the old file kept under a second name while the set is put in place
  TOwnFileHold oldHold;
  bool existed = false;
  explicit Member(const std::string& n) : name(n), file(NativePath(n), ReplaceFlags(n)) {}
};

namespace {

const char kNoteHead[] = "marbolinex file set 2\n";
const char kNoteEnd[] = "end\n";

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return {};
  return std::string(buf) + "/" + path;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A new own file of the given bytes, synced and held: its descriptor, or -1 leaving nothing
// behind.
int WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (HoldOwnFile(fd, path) && WriteAll(fd, bytes) && ::fsync(fd) == 0) return fd;
  ::unlink(path.c_str());
  ::close(fd);
  return -1;
}

// A second name of the file at target, to put back if the set fails, held: a link where the file
// system has them, else a copy.
bool KeepOld(const std::string& target, const std::string& old, TOwnFileHold& hold) {
  if (::link(target.c_str(), old.c_str()) == 0) {
    const int fd = OpenAndHoldOwnFile(old);
    // One that cannot be opened (no read permission) is kept unheld.
    hold.Reset(fd >= 0 ? fd : -1);
    return fd != -1;
  }
  struct stat st;
  std::string bytes;
  if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ReadNativeRegularFile(target, kMaxDataFileBytes, bytes) != TRegularFileRead::Read)
    return false;
  hold.Reset(WriteNewFile(old, bytes, st.st_mode & 07777));
  return hold.Fd() >= 0;
}

bool IsRegular(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat x, y;
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

// A regular file (not a link) holding the bytes a note recorded.
bool Holds(const std::string& path, const std::string& sum) {
  std::string bytes;
  return IsRegular(path) &&
         ReadNativeRegularFile(path, kMaxDataFileBytes, bytes) == TRegularFileRead::Read &&
         SetNoteSum(bytes) == sum;
}

struct NoteLine {
  std::string name, temp, target, old, sum;
};

// The lines of a note written whole; false for a note cut short.
bool ParseNote(const std::string& text, std::vector<NoteLine>& lines) {
  const std::string head = kNoteHead, end = kNoteEnd;
  if (text.size() < head.size() + end.size() || text.compare(0, head.size(), head) != 0 ||
      text.compare(text.size() - end.size(), end.size(), end) != 0)
    return false;
  size_t pos = head.size();
  const size_t stop = text.size() - end.size();
  while (pos < stop) {
    const size_t nl = text.find('\n', pos);
    std::vector<std::string> f;
    for (size_t at = pos; f.size() < 7;) {
      const size_t tab = text.find('\t', at);
      const size_t to = tab < nl ? tab : nl;
      f.push_back(text.substr(at, to - at));
      if (to == nl) break;
      at = to + 1;
    }
    if (f.size() != 6) return false;
    lines.push_back({f[0], f[1], f[2], f[3], f[4] + "\t" + f[5]});
    pos = nl + 1;
  }
  return !lines.empty();
}

// Whether a note's line names what a set of this directory may put in place: a file of the
// directory, or the file its link leads to now (the same folder by device and inode, the same
// name), with new and old files of the program's own beside it.
bool Belongs(const std::string& dir, const NoteLine& l) {
  if (l.name.empty() || l.name == "." || l.name == ".." || l.name.find('/') != std::string::npos ||
      l.target.empty() || l.target[0] != '/')
    return false;
  const std::string here = dir + "/" + l.name;
  const std::string now =
      ReplaceFlags(l.name) & TFileReplacement::ReplaceLink ? here : FinalTarget(here);
  const std::string base = BaseOf(l.target);
  const auto own = [&](const std::string& path, const char* kind) {
    std::string of, k;
    return DirOf(path) == DirOf(l.target) && ParseOwnFileName(BaseOf(path), &of, &k) &&
           of == base && k == kind;
  };
  return BaseOf(now) == base && SameFolder(DirOf(now), DirOf(l.target)) && own(l.temp, "tmp") &&
         (l.old.empty() || own(l.old, "old"));
}

// A set a killed program was putting in place: finished when every new file checks out, else
// dropped, the files already in place going back to their old ones. Its files go either way.
void EndSet(const std::string& dir, const std::string& note) {
  TOwnFileHold hold;
  hold.Reset(::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  // A note a running program holds is its set in progress.
  if (hold.Fd() < 0 || ::fstat(hold.Fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ::flock(hold.Fd(), LOCK_EX | LOCK_NB) != 0)
    return;
  std::string text;
  std::vector<NoteLine> lines;
  std::vector<bool> belongs;
  bool whole =
      ReadNativeRegularFile(note, 65536, text) == TRegularFileRead::Read && ParseNote(text, lines);
  // A note cut short was being written: no file had been put in place yet.
  bool finish = whole;
  for (const NoteLine& l : lines) {
    belongs.push_back(whole && Belongs(dir, l));
    // Its new file whole, or in place already.
    finish = finish && belongs.back() &&
             (::access(l.temp.c_str(), F_OK) == 0 ? Holds(l.temp, l.sum) : Holds(l.target, l.sum));
  }
  std::set<std::string> dirs;
  for (size_t i = 0; i < lines.size() && finish; ++i) {
    if (::access(lines[i].temp.c_str(), F_OK) != 0) continue;
    finish = ::rename(lines[i].temp.c_str(), lines[i].target.c_str()) == 0;
    dirs.insert(DirOf(lines[i].target));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const NoteLine& l = lines[i];
    if (!belongs[i]) continue;
    // Dropped: a file already in place (its new file gone, its new bytes there) goes back.
    if (!finish && ::access(l.temp.c_str(), F_OK) != 0 && Holds(l.target, l.sum)) {
      if (l.old.empty())
        ::unlink(l.target.c_str());
      else if (IsRegular(l.old))
        ::rename(l.old.c_str(), l.target.c_str());
      dirs.insert(DirOf(l.target));
    }
    RemoveUnheldOwnFile(l.temp);
    if (!l.old.empty()) RemoveUnheldOwnFile(l.old);
  }
  for (const std::string& d : dirs) SyncDirectory(d);
  ::unlink(note.c_str());
  SyncDirectory(dir);
}

}  // namespace

std::string SetNoteSum(std::string_view bytes) {
  const QByteArray sum = QCryptographicHash::hash(QByteArrayView(bytes.data(), bytes.size()),
                                                  QCryptographicHash::Sha256);
  return std::to_string(bytes.size()) + "\t" + sum.toHex().toStdString();
}

std::string SetNoteLine(const std::string& name, const std::string& temp, const std::string& target,
                        const std::string& old, const std::string& sum) {
  return name + "\t" + temp + "\t" + target + "\t" + old + "\t" + sum + "\n";
}

std::string SetNote(const std::vector<std::string>& lines) {
  std::string note = kNoteHead;
  for (const std::string& l : lines) note += l;
  return note + kNoteEnd;
}

TFileSet::TFileSet() = default;

TFileSet::~TFileSet() {
  // The note first: a kill from here on must not finish the set.
  if (!note_.empty()) ::unlink(note_.c_str());
  for (const auto& m : members_)
    if (!m->old.empty()) ::unlink(m->old.c_str());
}

bool TFileSet::Add(const std::string& name, std::string_view bytes) {
  if (!failed_.empty()) return false;
  members_.push_back(std::make_unique<Member>(name));
  members_.back()->sum = SetNoteSum(bytes);
  if (members_.back()->file.Write(bytes)) return true;
  failed_ = name;
  return false;
}

void TFileSet::RollBack(size_t installed) {
  // A kill from here on must not finish the set.
  if (!note_.empty()) ::unlink(note_.c_str());
  note_.clear();
  std::set<std::string> dirs;
  for (size_t i = 0; i < installed; ++i) {
    Member& m = *members_[i];
    const std::string& target = m.file.Target();
    if (!m.existed) {
      ::unlink(target.c_str());
    } else if (::rename(m.old.c_str(), target.c_str()) == 0) {
      m.old.clear();
    }
    dirs.insert(DirOf(target));
  }
  for (const std::string& d : dirs) SyncDirectory(d);
}

// The note says what each file is to become and where its old file will be kept; it is written
// whole before the first old file gets its second name. A set whose note cannot be written is
// still put in place: only a kill in the next instants would then leave it part old, part new.
void TFileSet::WriteNote() {
  const std::string folder = DirOf(NativePath(members_.front()->name));
  std::vector<std::string> lines;
  bool noteable = true;
  for (const auto& m : members_) {
    const std::string native = NativePath(m->name);
    const std::string temp = Absolute(m->file.Temporary()), target = Absolute(m->file.Target());
    const std::string old = m->old.empty() ? std::string() : Absolute(m->old);
    noteable = noteable && DirOf(native) == folder && !temp.empty() && !target.empty() &&
               (m->old.empty() || !old.empty()) &&
               (native + temp + target + old).find_first_of("\t\n") == std::string::npos;
    lines.push_back(SetNoteLine(BaseOf(native), temp, target, old, m->sum));
  }
  const std::string path =
      folder + "/" + OwnFileOfKind(BaseOf(members_.front()->file.Temporary()), "set");
  if (!noteable) return;
  noteHold_.Reset(WriteNewFile(path, SetNote(lines), S_IRUSR | S_IWUSR));
  if (noteHold_.Fd() >= 0 && SyncDirectory(folder)) note_ = path;
}

bool TFileSet::Commit() {
  if (!failed_.empty() || members_.empty()) return false;
  for (const auto& m : members_) {
    if (!m->file.Finish()) {
      failed_ = m->name;
      return false;
    }
    struct stat st;
    m->existed = ::lstat(m->file.Target().c_str(), &st) == 0;
    if (m->existed) m->old = OwnFileOfKind(m->file.Temporary(), "old");
  }
  WriteNote();
  // The old files keep a second name, to go back to if one of the set cannot be put in place.
  for (const auto& m : members_) {
    if (m->existed && !KeepOld(m->file.Target(), m->old, m->oldHold)) {
      failed_ = m->name;
      return false;
    }
  }
  std::set<std::string> dirs;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (!members_[i]->file.Install()) {
      failed_ = members_[i]->name;
      RollBack(i);
      return false;
    }
    dirs.insert(DirOf(members_[i]->file.Target()));
  }
  for (const std::string& d : dirs) {
    if (!SyncDirectory(d)) {
      failed_ = members_.front()->name;
      RollBack(members_.size());
      return false;
    }
  }
  return true;
}

std::string ReplaceFileSet(const std::vector<std::pair<std::string, std::string>>& files) {
  // Asked before anything is written: a No keeps every file of the set.
  for (const auto& f : files)
    if (!ConsentToReplace(f.first)) return f.first;
  TFileSet set;
  for (const auto& [name, bytes] : files)
    if (!set.Add(name, bytes)) return set.FailedName();
  return set.Commit() ? std::string() : set.FailedName();
}

void RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> notes, links;
  while (const dirent* e = ::readdir(d)) {
    std::string kind;
    struct stat st;
    const std::string path = dir + "/" + e->d_name;
    if (ParseOwnFileName(e->d_name, nullptr, &kind) && kind == "set")
      notes.push_back(path);
    else if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      links.push_back(path);
  }
  ::closedir(d);
  // The sets first: they still need their files. No program holds the directory but this one, so
  // a note no running program holds is a killed one's, whatever its process number.
  for (const std::string& note : notes) EndSet(dir, note);
  RemoveStaleOwnFiles(dir);
  for (const std::string& link : links) {
    const std::string target = FinalTarget(link);
    RemoveStaleOwnFiles(DirOf(target), BaseOf(target));
  }
}
