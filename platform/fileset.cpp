#include "platform/fileset.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "platform/filereplace.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"

// A temporary of the one-step write is ".NAME.<pid>.<counter>.<clock>.tmp"; a set keeps the old
// file of each member under the same stem with ".old" (a second name of it) and its note with
// ".set".

struct TFileSet::Member {
  std::string name;
  TFileReplacement file;
  std::string old;  // the old file kept under a second name while the set is put in place
  bool existed = false;
  explicit Member(const std::string& n) : name(n), file(NativePath(n), ReplaceFlags(n)) {}
};

namespace {

const char kNoteHead[] = "marbolinex file set\n";
const char kNoteEnd[] = "end\n";

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return {};
  return std::string(buf) + "/" + path;
}

// stem + ".old" from a temporary's name "stem.tmp".
std::string WithSuffix(const std::string& temp, const char* suffix) {
  return temp.substr(0, temp.size() - 4) + suffix;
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

// A new file of the given bytes, synced; false leaves nothing behind.
bool WriteNewFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

// A second name of the file at target, to put back if the set fails: a link where the file
// system has them, else a copy.
bool KeepOld(const std::string& target, const std::string& old) {
  if (::link(target.c_str(), old.c_str()) == 0) return true;
  struct stat st;
  std::string bytes;
  return ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ReadNativeRegularFile(target, kMaxDataFileBytes, bytes) == TRegularFileRead::Read &&
         WriteNewFile(old, bytes, st.st_mode & 07777);
}

bool Alive(long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The process of a program's own file ".NAME.<pid>.<counter>.<clock>.<suffix>"; 0 when the name
// is not one.
long OwnerOf(const std::string& name, std::string& suffix) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t dot = name.rfind('.');
  suffix = name.substr(dot + 1);
  if (suffix != "tmp" && suffix != "old" && suffix != "set") return 0;
  // Three fields before the suffix: pid, counter (digits) and clock (hexadecimal digits).
  size_t end = dot;
  std::string fields[3];
  for (int i = 2; i >= 0; --i) {
    const size_t start = name.rfind('.', end - 1);
    if (start == std::string::npos || start == 0 || start + 1 >= end) return 0;
    fields[i] = name.substr(start + 1, end - start - 1);
    end = start;
  }
  const auto all = [](const std::string& f, const char* set) {
    return f.find_first_not_of(set) == std::string::npos;
  };
  if (!all(fields[0], "0123456789") || !all(fields[1], "0123456789") ||
      !all(fields[2], "0123456789abcdef") || fields[0].size() > 9)
    return 0;
  return std::stol(fields[0]);
}

bool IsRegular(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Puts in place what a killed set had written: every temporary the note names that is still
// there. A note that was not written whole means no file had been put in place yet.
void FinishSet(const std::string& note, long pid) {
  std::string text;
  if (!IsRegular(note) || ReadNativeRegularFile(note, 65536, text) != TRegularFileRead::Read)
    return;
  const std::string head = kNoteHead, end = kNoteEnd;
  if (text.size() < head.size() + end.size() || text.compare(0, head.size(), head) != 0 ||
      text.compare(text.size() - end.size(), end.size(), end) != 0)
    return;
  std::set<std::string> dirs;
  size_t pos = head.size();
  const size_t stop = text.size() - end.size();
  while (pos < stop) {
    const size_t nl = text.find('\n', pos);
    const std::string line = text.substr(pos, nl - pos);
    pos = nl + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string temp = line.substr(0, tab), target = line.substr(tab + 1);
    // Only a temporary of that very program, beside the file it replaces.
    const std::string stem = "." + BaseOf(target) + "." + std::to_string(pid) + ".";
    if (DirOf(temp) != DirOf(target) || BaseOf(temp).compare(0, stem.size(), stem) != 0 ||
        temp.size() < 4 || temp.compare(temp.size() - 4, 4, ".tmp") != 0 || !IsRegular(temp))
      continue;
    if (::rename(temp.c_str(), target.c_str()) == 0) dirs.insert(DirOf(target));
  }
  for (const std::string& d : dirs) SyncDirectory(d);
}

}  // namespace

TFileSet::TFileSet() = default;

TFileSet::~TFileSet() {
  for (const auto& m : members_)
    if (!m->old.empty()) ::unlink(m->old.c_str());
  if (!note_.empty()) ::unlink(note_.c_str());
}

bool TFileSet::Add(const std::string& name, std::string_view bytes) {
  if (!failed_.empty()) return false;
  members_.push_back(std::make_unique<Member>(name));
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

bool TFileSet::Commit() {
  if (!failed_.empty() || members_.empty()) return false;
  for (const auto& m : members_) {
    if (!m->file.Finish()) {
      failed_ = m->name;
      return false;
    }
  }
  // The old files keep a second name, to go back to if one of the set cannot be put in place.
  for (const auto& m : members_) {
    const std::string& target = m->file.Target();
    struct stat st;
    m->existed = ::lstat(target.c_str(), &st) == 0;
    if (!m->existed) continue;
    const std::string old = WithSuffix(m->file.Temporary(), ".old");
    if (!KeepOld(target, old)) {
      failed_ = m->name;
      return false;
    }
    m->old = old;
  }
  // The note says which temporaries take which names; written whole before the first rename. A
  // set whose note cannot be written is still put in place: only a kill in the next instants
  // would then leave it part old, part new.
  std::string note = kNoteHead;
  bool noteable = true;
  for (const auto& m : members_) {
    const std::string temp = Absolute(m->file.Temporary()), target = Absolute(m->file.Target());
    noteable = noteable && !temp.empty() && !target.empty() &&
               (temp + target).find_first_of("\t\n") == std::string::npos;
    note += temp + "\t" + target + "\n";
  }
  note += kNoteEnd;
  const std::string first = NativePath(members_.front()->name);
  const std::string notePath =
      DirOf(first) + "/" + WithSuffix(BaseOf(members_.front()->file.Temporary()), ".set");
  if (noteable && WriteNewFile(notePath, note, S_IRUSR | S_IWUSR) && SyncDirectory(DirOf(notePath)))
    note_ = notePath;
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
  struct Stale {
    std::string path, suffix;
    long pid;
  };
  std::vector<Stale> stale;
  while (const dirent* e = ::readdir(d)) {
    std::string suffix;
    const long pid = OwnerOf(e->d_name, suffix);
    if (pid <= 0 || Alive(pid)) continue;
    const std::string path = dir + "/" + e->d_name;
    if (IsRegular(path)) stale.push_back({path, suffix, pid});
  }
  ::closedir(d);
  // The sets first: they still need their temporaries.
  for (const Stale& s : stale)
    if (s.suffix == "set") FinishSet(s.path, s.pid);
  for (const Stale& s : stale) ::unlink(s.path.c_str());
}
