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
//   - it is neither the data directory (the current one) nor inside it.
// The walk goes up to the root, not only up to a folder the user owns: a folder of the user's own
// inside another user's folder is still theirs to rename away.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace zorpisim {

inline bool TrustedOwner(uid_t uid) {
  return uid == ::geteuid() || uid == 0;
}

inline bool OthersMayWriteIn(const struct stat& st) {
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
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

inline bool PrivateStateFolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  struct stat st;
  if (::lstat("/", &st) != 0 || !TrustedOwner(st.st_uid) || OthersMayWriteIn(st)) return false;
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
      if (!there) return false;  // nothing of it is made yet
      if (way.size() > 1) way.pop_back();
      continue;
    }
    if (!there) continue;
    const struct stat& folder = way.back().second;
    const std::string next = way.back().first + "/" + name;
    if (::lstat(next.c_str(), &st) != 0) {
      if (errno != ENOENT || OthersMayWriteIn(folder)) return false;
      there = false;  // the library makes the rest, in a folder no one else may write in
      continue;
    }
    if (!TrustedOwner(st.st_uid)) return false;
    if (OthersMayWriteIn(folder) && (folder.st_mode & S_ISVTX) == 0) return false;
    if (S_ISLNK(st.st_mode)) {
      if (++links > 40) return false;
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
      if (n <= 0 || static_cast<size_t>(n) >= target.size()) return false;
      target.resize(static_cast<size_t>(n));
      if (target[0] == '/') way.resize(1);
      PushNames(target, names);
      continue;
    }
    if (!S_ISDIR(st.st_mode)) return false;
    way.emplace_back(next, st);
  }
  const struct stat& last = way.back().second;
  if (there && (last.st_uid != ::geteuid() || OthersMayWriteIn(last))) return false;
  struct stat data;
  if (::stat(".", &data) != 0) return false;
  for (const auto& [name, folder] : way)
    if (folder.st_dev == data.st_dev && folder.st_ino == data.st_ino) return false;
  return true;
}

}  // namespace zorpisim
