#include "platform/fileset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/filereplace.h"
#include "platform/fileset_note.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"
#include "platform/saverehearsal.h"

// A set keeps the old file of each member under a second name of the program's own (kind "old",
// the stem of the member's new file) and its note as kind "set" in the folder of its files; the
// note is named "back" while the set goes back.

struct TFileSet::Member {
  std::string name;  // as given to Add
  std::string bytes;
  std::string native;
  unsigned flags = 0;
  std::string target, temp, old;  // native paths
  TSetNoteEntry entry;
  std::unique_ptr<TFileReplacement> file;
  TOwnFileHold oldHold;
  bool existed = false;
  bool keptOld = false;  // the old file has its second name
  std::string copy;      // the old file's copy made at Commit (a program file name); empty: none
};

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    OwnFileStep();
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
  OwnFileStep();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (HoldOwnFile(fd, path) && WriteAll(fd, bytes) && ::fsync(fd) == 0) return fd;
  OwnFileStep();
  ::unlink(path.c_str());
  ::close(fd);
  return -1;
}

// The old file's second name written whole to a new file for copy (a program file name), as
// readable as the old file was, not yet in place; null when it cannot be.
std::unique_ptr<TFileReplacement> WriteOldCopy(const std::string& old, const std::string& copy) {
  struct stat st, at;
  std::string bytes;
  if (::lstat(old.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ReadNativeRegularFile(old, kMaxDataFileBytes, bytes) != TRegularFileRead::Read)
    return nullptr;
  auto f = std::make_unique<TFileReplacement>(NativePath(copy), ReplaceFlags(copy));
  // Something else at the name (a folder) is found before any older copy is replaced.
  if (::lstat(f->Target().c_str(), &at) == 0 && !S_ISREG(at.st_mode)) return nullptr;
  if (!f->SetMode(st.st_mode & 07777) || !f->Write(bytes) || !f->Finish()) return nullptr;
  return f;
}

// A second name of the file at target, to put back if the set fails, held: a link where the file
// system has them, else a copy.
bool KeepOld(const std::string& target, const std::string& old, TOwnFileHold& hold) {
  OwnFileStep();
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

}  // namespace

TFileSet::TFileSet() = default;

TFileSet::~TFileSet() {
  if (inPlace_) GiveBack();
  // A set that failed is marked so first: a kill from here on must not finish it. Its own files
  // go before its note, so a kill meanwhile leaves a note that names what is left.
  const bool failed = !failed_.empty();
  if (failed && !note_.empty()) {
    const std::string back = OwnFileOfKind(note_, "back");
    OwnFileStep();
    if (::rename(note_.c_str(), back.c_str()) == 0) note_ = back;
  }
  for (const auto& m : members_) m->file.reset();
  for (const auto& m : members_) {
    if (!m->keptOld) continue;
    OwnFileStep();
    ::unlink(m->old.c_str());
  }
  if (!note_.empty()) {
    OwnFileStep();
    ::unlink(note_.c_str());
  }
}

void TFileSet::Add(const std::string& name, std::string_view bytes, unsigned flags) {
  members_.push_back(std::make_unique<Member>());
  members_.back()->name = name;
  members_.back()->flags = flags;
  members_.back()->bytes = bytes;
}

void TFileSet::AwaitDevice(const std::string& change) {
  device_ = change;
}

void TFileSet::KeepOldAs(const std::string& name, const std::string& copy) {
  for (const auto& m : members_)
    if (m->name == name) m->copy = copy;
}

bool TFileSet::Fail(const std::string& name) {
  failed_ = name;
  return false;
}

// The note is made, empty, before any file of the set: a kill at any instant leaves a note whose
// process, counter and clock the set's files share, so the next start finds them.
bool TFileSet::Begin() {
  folder_ = DirOf(NativePath(members_.front()->name));
  for (const auto& m : members_) {
    m->native = NativePath(m->name);
    if (DirOf(m->native) != folder_) return false;
  }
  // A set that waits for a device's answer has a note of its own kind until Commit.
  note_ = OwnFileName(folder_ + "/" + BaseOf(members_.front()->native), forAWhile_        ? "back"
                                                                        : device_.empty() ? "set"
                                                                                          : "wait");
  noteHold_.Reset(WriteNewFile(note_, {}, S_IRUSR | S_IWUSR));
  if (noteHold_.Fd() < 0) note_.clear();
  if (noteHold_.Fd() < 0 || !SyncDirectory(folder_)) return false;
  for (const auto& m : members_) {
    m->flags |= ReplaceFlags(m->name);
    m->target = m->flags & TFileReplacement::ReplaceLink ? m->native : FinalTarget(m->native);
    m->temp = OwnFileLike(m->target, note_, "new");
    m->old = OwnFileOfKind(m->temp, "old");
    m->entry.name = BaseOf(m->native);
    m->entry.target = m->target == m->native ? std::string() : AbsolutePath(m->target);
    m->entry.temp = BaseOf(m->temp);
    m->entry.sum = SetNoteSum(m->bytes);
  }
  return true;
}

bool TFileSet::WriteNote() {
  std::vector<TSetNoteEntry> entries;
  for (const auto& m : members_) entries.push_back(m->entry);
  return WriteAll(noteHold_.Fd(), SetNote(entries, device_)) && ::fsync(noteHold_.Fd()) == 0;
}

// Every copy is written whole before the first older one is replaced: a failure or a kill
// meanwhile leaves the older copies as they were.
void TFileSet::CopyOlds() {
  std::vector<std::pair<std::string, std::string>> due;
  for (const auto& m : members_)
    if (!m->copy.empty() && m->existed) due.emplace_back(m->old, m->copy);
  failedCopy_ = CopyOldFiles(due);
}

std::string CopyOldFiles(const std::vector<std::pair<std::string, std::string>>& due) {
  std::vector<std::pair<std::string, std::unique_ptr<TFileReplacement>>> copies;
  for (const auto& [old, copy] : due) {
    copies.emplace_back(copy, WriteOldCopy(old, copy));
    if (!copies.back().second) return copy;
  }
  std::string failed;
  std::set<std::string> dirs;
  for (const auto& [copy, file] : copies) {
    if (!file->Install() && failed.empty()) failed = copy;
    dirs.insert(DirOf(file->Target()));
  }
  for (const std::string& d : dirs)
    if (!SyncDirectory(d) && failed.empty()) failed = copies.front().first;
  return failed;
}

// The device has answered: from here on a start finishes the set. A note that cannot be marked
// stays one a start tells the device's change by, should the set not end.
void TFileSet::MarkAnswered() {
  if (device_.empty()) return;
  const std::string answered = OwnFileOfKind(note_, "set");
  OwnFileStep();
  if (::rename(note_.c_str(), answered.c_str()) != 0) return;
  note_ = answered;
  device_.clear();
  SyncDirectory(folder_);
}

void TFileSet::RollBack(size_t installed) {
  // Marked in the note before the first file goes back: a kill from here on has the next start
  // put back the rest.
  const std::string back = OwnFileOfKind(note_, "back");
  OwnFileStep();
  if (::rename(note_.c_str(), back.c_str()) == 0) {
    note_ = back;
    SyncDirectory(folder_);
  }
  bool all = true;
  std::set<std::string> dirs;
  for (size_t i = 0; i < installed; ++i) {
    Member& m = *members_[i];
    dirs.insert(DirOf(m.target));
    struct stat st;
    if (m.existed) {
      OwnFileStep();
      if (::rename(m.old.c_str(), m.target.c_str()) == 0)
        m.keptOld = false;
      else
        all = false;
    } else if (::lstat(m.target.c_str(), &st) == 0 && st.st_ino == m.entry.inode) {
      OwnFileStep();
      all = ::unlink(m.target.c_str()) == 0 && all;
    }
  }
  for (const std::string& d : dirs) SyncDirectory(d);
  if (all) return;
  // What could not go back now the next start puts back: the note and the old files stay.
  noteHold_.Reset();
  note_.clear();
  for (const auto& m : members_) {
    m->oldHold.Reset();
    m->keptOld = false;
  }
}

bool TFileSet::Prepare() {
  if (prepared_ || !failed_.empty() || members_.empty()) return false;
  if (!Begin()) return Fail(members_.front()->name);
  for (const auto& m : members_) {
    m->file = std::make_unique<TFileReplacement>(m->native, m->flags, m->temp);
    struct stat st;
    if (m->file->Temporary() != m->temp || m->file->Target() != m->target ||
        !m->file->Write(m->bytes) || !m->file->Finish() || ::lstat(m->temp.c_str(), &st) != 0)
      return Fail(m->name);
    m->entry.inode = st.st_ino;
  }
  // The old files keep a second name, to go back to if one of the set cannot be put in place;
  // the note records each as it was, so a start sees whether it is still there unchanged. Nothing
  // of them is read: a file the user agreed to replace unread is kept all the same.
  for (const auto& m : members_) {
    struct stat st;
    m->existed = ::lstat(m->target.c_str(), &st) == 0;
    if (!m->existed) continue;
    if (!S_ISREG(st.st_mode)) return Fail(m->name);
    m->keptOld = true;
    if (!KeepOld(m->target, m->old, m->oldHold)) return Fail(m->name);
    m->entry.oldId = SetNoteFileId(m->old);
    if (m->entry.oldId.empty()) return Fail(m->name);
    // The backup due once the set is in place, for a start that finishes it to make.
    if (!m->copy.empty() && DirOf(NativePath(m->copy)) == folder_)
      m->entry.copy = BaseOf(NativePath(m->copy));
    // A second name that is a copy tells nothing of the file at the name: its own id does.
    if (SetNoteIdInode(m->entry.oldId) != st.st_ino) m->entry.targetId = SetNoteFileId(m->target);
    if (SetNoteIdInode(m->entry.oldId) != st.st_ino && m->entry.targetId.empty())
      return Fail(m->name);
  }
  // Nothing is put in place without a whole note.
  if (!WriteNote()) return Fail(members_.front()->name);
  prepared_ = true;
  return true;
}

bool TFileSet::Commit() {
  if (!prepared_ && !Prepare()) return false;
  if (!failed_.empty()) return false;
  prepared_ = false;
  // Once the device has answered, the files follow it: nothing but their own writes keeps them
  // out of place.
  MarkAnswered();
  std::set<std::string> dirs;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (!members_[i]->file->Install()) {
      failed_ = members_[i]->name;
      RollBack(i);
      return false;
    }
    dirs.insert(DirOf(members_[i]->target));
  }
  for (const std::string& d : dirs) {
    if (!SyncDirectory(d)) {
      failed_ = members_.front()->name;
      RollBack(members_.size());
      return false;
    }
  }
  // The backups last, as far as they can be made: the set is in place already.
  CopyOlds();
  inPlace_ = forAWhile_;
  return true;
}

bool TFileSet::GiveBack() {
  if (!inPlace_) return false;
  inPlace_ = false;
  RollBack(members_.size());
  // RollBack lets go of the note when a file could not go back.
  return !note_.empty();
}

// The note is marked a set put in place before its old files go: a kill meanwhile has the next
// start finish it, never put back some.
void TFileSet::KeepForGood() {
  if (!inPlace_) return;
  inPlace_ = false;
  const std::string kept = OwnFileOfKind(note_, "set");
  OwnFileStep();
  if (::rename(note_.c_str(), kept.c_str()) != 0) return;
  note_ = kept;
  SyncDirectory(folder_);
}

std::string ReplaceFileSet(const std::vector<std::pair<std::string, std::string>>& files) {
  if (SaveRehearsing()) {
    for (const auto& [name, bytes] : files) RehearseWrite(name, bytes);
    return {};
  }
  // Asked before anything is written: a No keeps every file of the set.
  for (const auto& f : files)
    if (!ConsentToReplace(f.first, f.second)) return f.first;
  TFileSet set;
  // Data files in 852, each the program's own once in place, as a single file's save is.
  for (const auto& [name, bytes] : files) set.Add(name, bytes, TFileReplacement::Data852);
  return set.Commit() ? std::string() : set.FailedName();
}

namespace {
// The files put aside now, by the name they were put aside from; the writers of every thread
// look here.
std::mutex g_asidesLock;
std::vector<TFileAside*> g_asides;
}  // namespace

void NoteRunsFile(const std::string& target, const std::string& temp) {
  struct stat folder;
  if (::stat(DirOf(target).c_str(), &folder) != 0) return;
  const std::lock_guard<std::mutex> hold(g_asidesLock);
  for (TFileAside* a : g_asides)
    if (BaseOf(a->target_) == BaseOf(target) && a->folder_.st_dev == folder.st_dev &&
        a->folder_.st_ino == folder.st_ino)
      a->Record(temp);
}

// The note written anew, whole, naming the run's new file: a kill meanwhile leaves the note as
// it was, which names no file of the run's (a start then keeps what it finds at the name).
void TFileAside::Record(const std::string& temp) {
  struct stat st;
  if (::lstat(temp.c_str(), &st) != 0) return;
  TSetNoteEntry e = entry_;
  e.inode = st.st_ino;
  e.sum = SetNoteFileSum(temp);
  if (e.sum.empty()) return;
  const std::string next = OwnFileOfKind(note_, "tmp");
  const int fd = WriteNewFile(next, SetNote({e}), S_IRUSR | S_IWUSR);
  if (fd < 0) return;
  OwnFileStep();
  if (::rename(next.c_str(), note_.c_str()) != 0) {
    ::unlink(next.c_str());
    ::close(fd);
    return;
  }
  noteHold_.Reset(fd);
  SyncDirectory(DirOf(note_));
  entry_ = e;
}

bool TFileAside::PutAside(const std::string& name) {
  if (!note_.empty()) return false;
  const std::string native = NativePath(name);
  const std::string target = FinalTarget(native);
  TSetNoteEntry e;
  e.name = BaseOf(native);
  e.target = target == native ? std::string() : AbsolutePath(target);
  e.oldId = SetNoteFileId(target);
  if (e.oldId.empty()) return false;
  // Noted as a set going back whose only file was put aside: a start puts it back.
  const std::string note = OwnFileName(DirOf(native) + "/" + e.name, "back");
  const std::string aside = OwnFileLike(target, note, "old");
  e.temp = BaseOf(OwnFileLike(target, note, "new"));
  e.sum = SetNoteSum({});
  noteHold_.Reset(WriteNewFile(note, SetNote({e}), S_IRUSR | S_IWUSR));
  if (noteHold_.Fd() < 0) return false;
  note_ = note;
  if (::stat(DirOf(target).c_str(), &folder_) != 0 || !SyncDirectory(DirOf(note)) ||
      (OwnFileStep(), ::rename(target.c_str(), aside.c_str())) != 0 ||
      !SyncDirectory(DirOf(target))) {
    End();
    return false;
  }
  entry_ = e;
  target_ = target;
  aside_ = aside;
  const std::lock_guard<std::mutex> hold(g_asidesLock);
  g_asides.push_back(this);
  return true;
}

bool TFileAside::GiveBack() {
  if (aside_.empty()) return false;
  OwnFileStep();
  const bool back = ::rename(aside_.c_str(), target_.c_str()) == 0 && SyncDirectory(DirOf(target_));
  // One that could not go back stays with its note, for the next start.
  if (back)
    End();
  else
    Forget();
  aside_.clear();
  return back;
}

void TFileAside::Drop() {
  if (aside_.empty()) return;
  OwnFileStep();
  ::unlink(aside_.c_str());
  aside_.clear();
  End();
}

void TFileAside::Forget() {
  const std::lock_guard<std::mutex> hold(g_asidesLock);
  std::erase(g_asides, this);
}

void TFileAside::End() {
  Forget();
  OwnFileStep();
  ::unlink(note_.c_str());
  noteHold_.Reset();
  note_.clear();
}
