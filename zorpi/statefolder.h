#pragma once
// Whether a path may be the simulated register's private state folder (header only: tests and
// tools use it through simcontrol.h).
//
// The register's memory holds passwords and the library appends to its files, also when it runs
// as root; so no one but the user and root may have made, or be able to swap, anything on the
// folder's way. The path is walked from the root as the kernel resolves it (a link is followed,
// its target walked the same way; ".." goes back to the real parent):
//   - every folder and link met is owned by the user or root;
//   - no one else may write in a folder the way goes through (they could rename an entry away and
//     put a link of theirs in its place), unless it is sticky: there only an entry's owner, the
//     folder's owner and root may rename an entry, so a folder of the user's own directly in the
//     shared temporary directory stands (the tests' folders are such);
//   - the folder itself, when there, is a folder of the user's own that no one else may write in,
//     sticky or not;
//   - the part not there yet is made by the library in the nearest folder there, so no one else
//     may write in that one at all, or they could make the name first;
//   - it is not the data directory (the current one) itself: the library's files would mix with
//     the data files; a folder of its own inside it is fine;
//   - it is not the root or a folder the system shares (kSystemFolders), nor made in one, and the
//     path it reaches does not go through the kernel's own file systems (/proc, /sys, /dev), where
//     root could write anywhere and /proc/self/cwd follows the current directory;
//   - the part not there yet is one the user may make;
//   - a folder that is there is one the user may make, write and rename files in, as the file
//     system answers (a read-only mount stops root too, whom no mode stops);
//   - for root, who may write in every folder of the system, listed or not: a folder that is
//     there holds nothing but what the library keeps there (a register's folder a link of the
//     state folder leads to, only the register's memory), and a folder not there is made only
//     in root's own places: below root's home folder (the system's user list names it, not HOME)
//     or below a sticky folder all may write in (the temporary directory, where each folder is
//     its maker's), never in /etc/ssh or /var/backups.
// The walk goes up to the root, not only up to a folder the user owns: a folder of the user's own
// inside another user's folder is still theirs to rename away.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zorpisim {

// Why a folder is not the state folder. The numbers go out through the library's
// _FolderStanuSymulatora, so they never change.
enum class StateFolderRefusal : uint8_t {
  None = 0,
  NotNamed = 1,          // neither ZORPI_SIM_DIR nor XDG_STATE_HOME nor HOME names a folder
  Relative = 2,          // not an absolute path: it would land in the data directory
  OthersOnTheWay = 3,    // another user owns, or others may write in, a folder on the way
  NotPrivate = 4,        // the folder is another user's, or others may write in it
  NotAFolder = 5,        // a file or a device is there
  SystemFolder = 6,      // the root or a folder the system shares
  DataDirectory = 7,     // the data directory itself
  Unreachable = 8,       // the way cannot be read (no access, links without end)
  CannotMake = 9,        // not there, and the user may not make it in the folder above
  OthersFiles = 10,      // for root: the folder holds files that are not the register's
  ReadOnly = 11,         // on a file system mounted read-only
  NotWritable = 12,      // the user may not make, write or rename files in it
  OutsideRootsOwn = 13,  // for root: not there, and not below root's home or a temporary folder
  // A write in an accepted folder that failed later (told for the call that met it):
  NoRoom = 14,       // for want of room: a full disk, a quota, a file-size limit
  WriteFailed = 15,  // for another reason
};

// The root and the folders the system shares: never a state folder, whoever runs the library.
inline constexpr const char* kSystemFolders[] = {
    "/",          "/bin",      "/boot",      "/dev",       "/etc",       "/home",
    "/lib",       "/lib32",    "/lib64",     "/libx32",    "/media",     "/mnt",
    "/opt",       "/proc",     "/run",       "/run/lock",  "/run/user",  "/sbin",
    "/srv",       "/sys",      "/tmp",       "/usr",       "/usr/bin",   "/usr/lib",
    "/usr/local", "/usr/sbin", "/usr/share", "/var",       "/var/cache", "/var/lib",
    "/var/lock",  "/var/log",  "/var/run",   "/var/spool", "/var/tmp",   "/dev/shm"};
// The kernel's own file systems: nothing below them is a folder to keep files in.
inline constexpr const char* kKernelFolders[] = {"/proc", "/sys", "/dev"};
// What the library keeps in the state folder: every other entry is someone else's.
inline constexpr const char* kStateFiles[] = {"calls.log", "calls.log.1", "sim.ini", "sim.ini.lock",
                                              "sim.ini.hold"};
inline constexpr const char* kConnectionFolders[] = {"COM", "MODEM-", "LAN-"};

inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

inline bool IsFolderOf(const struct stat& st, const char* path) {
  struct stat other;
  return ::stat(path, &other) == 0 && SameFile(st, other);
}

inline bool KernelFolder(const struct stat& st) {
  for (const char* kernel : kKernelFolders)
    if (IsFolderOf(st, kernel)) return true;
  return false;
}

inline bool ConnectionFolder(const std::string& name) {
  for (const char* prefix : kConnectionFolders)
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

// Whether the folder holds only what the library keeps there (its files, the program's own
// files beside them, the registers' folders); false when it cannot be read. A register's folder
// is judged by the state folder it is in.
inline bool OnlyRegistersFiles(const std::string& folder) {
  const size_t slash = folder.rfind('/');
  if (slash != std::string::npos && ConnectionFolder(folder.substr(slash + 1)))
    return OnlyRegistersFiles(folder.substr(0, slash));
  DIR* d = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (!d) return false;
  bool only = true;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool known = name.find(".~marbolinex~.") != std::string::npos || ConnectionFolder(name);
    for (const char* file : kStateFiles) known = known || name == file;
    only = only && known;
  }
  ::closedir(d);
  return only;
}

// Whether a register's folder that a link of the state folder leads to (where it has a name of
// its own) holds only the register's memory the library keeps there: its settings, its data sets
// by their lower-case names, and the program's own files beside them. A folder the library made
// its own so stays its own; false when it cannot be read.
inline bool OnlyRegisterMemory(const std::string& folder) {
  DIR* d = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (!d) return false;
  bool only = true;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool set = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
    for (size_t i = 0; set && i + 4 < name.size(); ++i)
      set = (name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9');
    only =
        only && (set || name == "register.ini" || name.find(".~marbolinex~.") != std::string::npos);
  }
  ::closedir(d);
  return only;
}

inline bool TrustedOwner(uid_t uid) {
  return uid == ::geteuid() || uid == 0;
}

inline bool OthersMayWriteIn(const struct stat& st) {
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Why a write in the folder failed, by its error.
inline StateFolderRefusal RefusalForWriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StateFolderRefusal::NoRoom;
    case EROFS:
      return StateFolderRefusal::ReadOnly;
    case EACCES:
    case EPERM:
      return StateFolderRefusal::NotWritable;
    default:
      return StateFolderRefusal::WriteFailed;
  }
}

// Whether the user may make, write and rename files in the folder, as the file system answers:
// a read-only mount stops root too, whom no mode stops.
inline StateFolderRefusal WritableFolder(const std::string& folder) {
  struct statvfs fs;
  if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0)
    return StateFolderRefusal::ReadOnly;
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
    return StateFolderRefusal::None;
  return errno == EROFS ? StateFolderRefusal::ReadOnly : StateFolderRefusal::NotWritable;
}

inline bool SystemFolder(const struct stat& st) {
  for (const char* shared : kSystemFolders)
    if (IsFolderOf(st, shared)) return true;
  return false;
}

// For root: whether a folder of the way (the real folders there, from the root) is root's home
// folder as the system's user list names it, or a sticky folder all may write in, below which
// each folder is its maker's. Elsewhere every folder is the system's to root.
inline bool RootsOwnPlace(const std::vector<std::pair<std::string, struct stat>>& way) {
  struct stat home {};
  bool homeKnown = false;
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    homeKnown = ::stat(found->pw_dir, &home) == 0 && S_ISDIR(home.st_mode) && !SystemFolder(home);
  for (const auto& folder : way) {
    const struct stat& st = folder.second;
    if ((st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0) return true;
    if (homeKnown && SameFile(st, home)) return true;
  }
  return false;
}

// The names of a path, the last one first (taken from the back).
inline void PushNames(const std::string& path, std::vector<std::string>& names) {
  size_t end = path.size();
  while (end > 0) {
    const size_t slash = path.rfind('/', end - 1);
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (end > start) names.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    end = slash;
  }
}

inline StateFolderRefusal JudgeStateFolder(const std::string& path) {
  using R = StateFolderRefusal;
  if (path.empty()) return R::NotNamed;
  if (path[0] != '/') return R::Relative;
  struct stat st;
  if (::lstat("/", &st) != 0) return R::Unreachable;
  if (!TrustedOwner(st.st_uid) || OthersMayWriteIn(st)) return R::OthersOnTheWay;
  // The real folders of the way so far, from the root, with what they are.
  std::vector<std::pair<std::string, struct stat>> way = {{"", st}};
  std::vector<std::string> names;
  PushNames(path, names);
  int links = 0;
  bool there = true;
  while (!names.empty()) {
    const std::string name = names.back();
    names.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      if (!there) return R::Unreachable;  // nothing of it is made yet
      if (way.size() > 1) way.pop_back();
      continue;
    }
    if (!there) continue;
    const struct stat& folder = way.back().second;
    const std::string next = way.back().first + "/" + name;
    if (::lstat(next.c_str(), &st) != 0) {
      if (errno != ENOENT) return R::Unreachable;
      if (OthersMayWriteIn(folder)) return R::OthersOnTheWay;
      // The library makes the rest, in a folder no one else may write in and the user may: not
      // in a folder of the system's (root could write there).
      const std::string above = way.back().first.empty() ? "/" : way.back().first;
      if (SystemFolder(folder)) return R::SystemFolder;
      if (::geteuid() == 0 && !RootsOwnPlace(way)) return R::OutsideRootsOwn;
      if (const R writable = WritableFolder(above); writable != R::None)
        return writable == R::ReadOnly ? writable : R::CannotMake;
      there = false;
      continue;
    }
    if (!TrustedOwner(st.st_uid)) return names.empty() ? R::NotPrivate : R::OthersOnTheWay;
    if (OthersMayWriteIn(folder) && (folder.st_mode & S_ISVTX) == 0) return R::OthersOnTheWay;
    if (S_ISLNK(st.st_mode)) {
      if (++links > 40) return R::Unreachable;
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
      if (n <= 0 || static_cast<size_t>(n) >= target.size()) return R::Unreachable;
      target.resize(static_cast<size_t>(n));
      if (target[0] == '/') way.resize(1);
      PushNames(target, names);
      continue;
    }
    if (!S_ISDIR(st.st_mode)) return R::NotAFolder;
    // Judged by what the path reaches, before a link's target starts the way anew: nothing
    // through the kernel's file systems (/proc/self/cwd follows the current directory).
    if (KernelFolder(st)) return R::SystemFolder;
    way.emplace_back(next, st);
  }
  if (KernelFolder(way.back().second)) return R::SystemFolder;
  const struct stat& last = way.back().second;
  if (there) {
    if (SystemFolder(last)) return R::SystemFolder;
    if (last.st_uid != ::geteuid() || OthersMayWriteIn(last)) return R::NotPrivate;
    struct stat data;
    if (::stat(".", &data) != 0) return R::Unreachable;
    if (SameFile(last, data)) return R::DataDirectory;
    // Root may write in every folder of the system, listed or not: only a folder that holds
    // nothing but the register's is taken.
    // A register's folder reached by a link has a name of its own: it is judged by the name the
    // state folder gives it, and by holding only the register's memory.
    const size_t slash = path.find_last_of('/');
    const std::string given = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool linkedRegister =
        ConnectionFolder(given) && slash != std::string::npos &&
        !ConnectionFolder(way.back().first.substr(way.back().first.find_last_of('/') + 1));
    if (::geteuid() == 0 && !(linkedRegister ? OnlyRegisterMemory(way.back().first) &&
                                                   OnlyRegistersFiles(path.substr(0, slash))
                                             : OnlyRegistersFiles(way.back().first)))
      return R::OthersFiles;
    return WritableFolder(way.back().first);
  }
  return R::None;
}

inline bool PrivateStateFolder(const std::string& path) {
  return JudgeStateFolder(path) == StateFolderRefusal::None;
}

}  // namespace zorpisim
