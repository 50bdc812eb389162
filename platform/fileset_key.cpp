#include "platform/fileset_key.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "platform/filereplace.h"
#include "platform/ownfile.h"

namespace {

constexpr size_t kKeyBytes = 32;

std::string StateFolder() {
  if (const char* s = std::getenv("XDG_STATE_HOME"); s && s[0] == '/')
    return std::string(s) + "/marbolinex";
  const char* home = std::getenv("HOME");
  std::string h = home && home[0] == '/' ? home : "";
  if (h.empty())
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) h = pw->pw_dir;
  return h.empty() ? std::string() : h + "/.local/state/marbolinex";
}

// No one but the user and root owns a folder or link on the way to path, nor may write in a
// folder on it (a sticky folder lets no one rename another's entry): no one else could take the
// folder away and put another in its place.
bool SafeWay(const std::string& path) {
  std::string prefix;
  size_t at = 0;
  while (at < path.size()) {
    const size_t slash = path.find('/', at + 1);
    prefix = path.substr(0, slash);
    at = slash == std::string::npos ? path.size() : slash;
    struct stat l, st;
    if (prefix.empty()) continue;
    if (::lstat(prefix.c_str(), &l) != 0 || ::stat(prefix.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode))
      return false;
    for (const struct stat* s : {&l, &st})
      if (s->st_uid != ::geteuid() && s->st_uid != 0) return false;
    if (at < path.size() && (st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX))
      return false;
  }
  return true;
}

// The key's folder is the user's own and no one else may write in it or change the way to it;
// else a key there is no more the user's alone than the folder.
bool PrivateFolder(const std::string& folder) {
  char real[PATH_MAX];
  struct stat st;
  if (!::realpath(folder.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)))
    return false;
  return SafeWay(folder) && SafeWay(real);
}

// Root's home as the system names it (not $HOME), never the root.
bool InRootsHome(const std::string& real) {
  const passwd* pw = ::getpwuid(0);
  char home[PATH_MAX];
  if (!pw || !pw->pw_dir || !::realpath(pw->pw_dir, home) || std::string(home) == "/") return false;
  const std::string h = home;
  return real == h || real.rfind(h + "/", 0) == 0;
}

// A folder the missing part of the key's folder may be made in: no one else could have made the
// names first or could take them away. Never the root, nor a folder of another user or one others
// may write in (sticky or not); for root, who may write in every folder, only one in root's own
// home or one others may not even enter: never one the system shares, listed anywhere or not.
bool MayMakeIn(const std::string& folder) {
  char real[PATH_MAX];
  struct stat st;
  if (!::realpath(folder.c_str(), real) || std::string(real) == "/" || ::stat(real, &st) != 0 ||
      !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) ||
      (::geteuid() == 0 && (st.st_mode & S_IRWXO) && !InRootsHome(real)))
    return false;
  return SafeWay(folder) && SafeWay(real);
}

// Each missing folder of the path made private to the user, each judged before anything is made
// in it.
bool MakeFolders(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string up = DirOf(path);
  if (up == path) return false;
  if (::stat(up.c_str(), &st) == 0 ? !MayMakeIn(up) : !MakeFolders(up)) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The key file's bytes when it is a regular file of this user that no one else may read.
bool ReadKey(const std::string& path, std::string& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  key.assign(kKeyBytes, '\0');
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                  (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeyBytes) &&
                  ::read(fd, key.data(), kKeyBytes) == static_cast<ssize_t>(kKeyBytes);
  ::close(fd);
  if (!ok) key.clear();
  return ok;
}

// A new key, written whole under a name of its own and linked to the key's name, so no reader
// meets half a key and of two programs making one at once the first one's stays.
void MakeKey(const std::string& path) {
  std::string key(kKeyBytes, '\0');
  if (::getrandom(key.data(), key.size(), 0) != static_cast<ssize_t>(key.size())) return;
  const std::string temp = OwnFileName(path, "tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written =
      ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (written && ::link(temp.c_str(), path.c_str()) == 0) SyncDirectory(DirOf(path));
  ::unlink(temp.c_str());
}

}  // namespace

std::string SetNoteKeyFolder() {
  return StateFolder();
}

std::string PrivateStateFolder() {
  const std::string folder = StateFolder();
  if (folder.empty() || !MakeFolders(folder) || !PrivateFolder(folder)) return {};
  return folder;
}

std::string SetNoteKey() {
  static std::mutex lock;
  static std::map<std::pair<uid_t, std::string>, std::string> keys;
  const std::string folder = StateFolder();
  if (folder.empty()) return {};
  const std::lock_guard<std::mutex> hold(lock);
  std::string& key = keys[{::geteuid(), folder}];
  if (!key.empty()) return key;
  const std::string path = folder + "/fileset.key";
  if (!MakeFolders(folder) || !PrivateFolder(folder)) return {};
  if (!ReadKey(path, key)) {
    MakeKey(path);
    ReadKey(path, key);
  }
  return key;
}
