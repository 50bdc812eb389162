#pragma once
// What the tests of the sets share: the old and new set (wiaz.txt a link to a file outside the
// data directory), the hidden files left, and a process killed at the entry of each step that
// changes a file in turn.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/ownfile.h"
#include "tests/support/fixture.h"
#include "tests/support/fork_alone.h"

using Files = std::vector<std::pair<std::string, std::string>>;

// Small first file, larger second and third: a file-size limit between them fills the disk after
// the first one.
inline const Files kOld = {{"TOWARY.TXT", "#1\r\n#\r\n#\r\n$1\tSTARY\r\n"},
                           {"wiaz.txt", "#1\r\n#\r\n#\r\n$00001\t00002\r\n"},
                           {"twaga.txt", "#1\r\n#\r\n#\r\n$00001\t00000\r\n"}};
inline const Files kNew = {{"TOWARY.TXT", "#1\r\n#\r\n#\r\n"},
                           {"wiaz.txt", "#1\r\n#\r\n#\r\n" + std::string(300, 'w') + "\r\n"},
                           {"twaga.txt", "#1\r\n#\r\n#\r\n" + std::string(300, 't') + "\r\n"}};

inline bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Hidden files (the program's own among them) in a directory.
inline std::vector<std::string> Leftovers(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes put at a path as they are, past the program's writer.
inline void Plant(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Cwd() {
  return std::filesystem::current_path().string();
}

inline std::map<std::string, std::string> AsMap(const Files& f) {
  return {f.begin(), f.end()};
}

// The set as the data directory holds it now ("(brak)" for a file that is not there).
inline std::map<std::string, std::string> SetNow(const std::string& dir = ".") {
  std::map<std::string, std::string> m;
  for (const auto& f : kOld) {
    std::string bytes;
    m[f.first] = ReadFileBytes(dir + "/" + f.first, bytes) ? bytes : "(brak)";
  }
  return m;
}

// Runs op in a child process killed at the entry of its nth step that changes a file
// (platform/ownfile.h): whether the kill came before op ended.
inline bool KilledAt(int n, const std::function<void()>& op) {
  const pid_t child = ForkAlone();
  if (child < 0) return false;
  if (child == 0) {
    KillAtOwnFileStep(static_cast<unsigned long>(n));
    op();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << n;
  return false;
}

class FileSetTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    outside_ = startDir() + "/wiazania_sklepu.txt";
    for (const auto& [name, bytes] : kOld) writeFile(name, bytes);
  }
  // wiaz.txt in the directory dir made a link to a file of the start directory, its bytes kept.
  void linkWiaz(const std::string& dir = ".") {
    const std::string bytes = readFile(dir + "/wiaz.txt");
    ASSERT_TRUE(ReplaceNativeFile(outside_, bytes, 0));
    ASSERT_TRUE(std::filesystem::remove(dir + "/wiaz.txt"));
    ASSERT_EQ(::symlink(outside_.c_str(), (dir + "/wiaz.txt").c_str()), 0);
  }
  std::string outside_;
};
