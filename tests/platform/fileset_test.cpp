// Files written as one set: all new or all as before after a full disk, an unwritable directory,
// a file that cannot take its new bytes and a writer killed at any instant; what a killed program
// left is finished or removed at the next start, a running program's files left alone.
#include "platform/fileset.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Small first file, larger second and third: a file-size limit between them fills the disk after
// the first one.
const Files kOld = {{"TOWARY.TXT", "#1\r\n#\r\n#\r\n$1\tSTARY\r\n"},
                    {"wiaz.txt", "#1\r\n#\r\n#\r\n$00001\t00002\r\n"},
                    {"twaga.txt", "#1\r\n#\r\n#\r\n$00001\t00000\r\n"}};
const Files kNew = {{"TOWARY.TXT", "#1\r\n#\r\n#\r\n"},
                    {"wiaz.txt", "#1\r\n#\r\n#\r\n" + std::string(300, 'w') + "\r\n"},
                    {"twaga.txt", "#1\r\n#\r\n#\r\n" + std::string(300, 't') + "\r\n"}};

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Hidden files of the set's writers left in the directory.
std::vector<std::string> Leftovers(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  return names;
}

class FileSetTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    for (const auto& [name, bytes] : kOld) writeFile(name, bytes);
  }
  std::map<std::string, std::string> set() {
    std::map<std::string, std::string> m;
    for (const auto& f : kOld) m[f.first] = readFile(f.first);
    return m;
  }
  static std::map<std::string, std::string> asMap(const Files& f) { return {f.begin(), f.end()}; }
};

TEST_F(FileSetTest, EveryFileIsReplacedAndAUsersLinkStays) {
  const std::string target = startDir() + "/wiazania_sklepu.txt";
  ASSERT_TRUE(ReplaceFileBytes(target, kOld[1].second));
  ASSERT_EQ(::unlink("wiaz.txt"), 0);
  ASSERT_EQ(::symlink(target.c_str(), "wiaz.txt"), 0);
  ASSERT_EQ(::chmod("twaga.txt", 0640), 0);
  EXPECT_EQ(ReplaceFileSet(kNew), "");
  EXPECT_EQ(set(), asMap(kNew));
  EXPECT_TRUE(IsLink("wiaz.txt"));
  EXPECT_EQ(readFile(target), kNew[1].second);
  struct stat st;
  ASSERT_EQ(::stat("twaga.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
  EXPECT_EQ(Leftovers(startDir()), std::vector<std::string>{});
}

// Each case fails at another file and another step; the box names that file.
TEST_F(FileSetTest, AFailureAtAnyFileLeavesEveryFileAsBefore) {
  struct Case {
    const char* name;
    const char* failing;
    std::function<bool(std::function<void()>)> inject;  // runs the save under the failure
  };
  const Case cases[] = {
      {"a disk that fills after the first file", "wiaz.txt",
       [](std::function<void()> save) {
         FileSizeLimit limit(kNew[0].second.size() + 1);
         save();
         return true;
       }},
      {"the second file's directory cannot take a file", "wiaz.txt",
       [](std::function<void()> save) {
         std::filesystem::create_directory("zamrozony");
         std::filesystem::rename("wiaz.txt", "zamrozony/wiaz.txt");
         if (::symlink("zamrozony/wiaz.txt", "wiaz.txt") != 0) return false;
         FrozenDir frozen("zamrozony");
         if (!frozen.ok()) return false;
         save();
         return true;
       }},
      // Two files are in place before the third refuses its new bytes: they go back.
      {"the last file cannot be replaced", "twaga.txt",
       [](std::function<void()> save) {
         if (!SetImmutable("twaga.txt", true)) return false;
         save();
         SetImmutable("twaga.txt", false);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = set();
    std::string failed;
    if (!c.inject([&] { failed = ReplaceFileSet(kNew); })) {
      std::cout << "skipped (needs root): " << c.name << "\n";
      continue;
    }
    EXPECT_EQ(failed, c.failing);
    EXPECT_EQ(set(), before);
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
    // Without the failure the same save goes through.
    EXPECT_EQ(ReplaceFileSet(kNew), "");
    EXPECT_EQ(set(), asMap(kNew));
    for (const auto& [name, bytes] : kOld) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
  }
}

// A kill leaves the old set or (once the next start has finished it) the new one, never a mix.
TEST_F(FileSetTest, AKilledWriterLeavesTheOldOrTheNewSetWhole) {
  Files a, b;
  for (const auto& [name, bytes] : kOld) {
    a.emplace_back(name, std::string(1 << 16, 'a') + name);
    b.emplace_back(name, std::string(1 << 16, 'b') + name);
  }
  ASSERT_EQ(ReplaceFileSet(a), "");
  KillWhileSaving([&](int round) { ReplaceFileSet(round % 2 ? a : b); }, 50,
                  [&](int kill) {
                    RemoveStaleTemporaries(".");
                    const auto now = set();
                    EXPECT_TRUE(now == asMap(a) || now == asMap(b)) << "kill " << kill;
                    EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << "kill " << kill;
                  });
}

// A process that has ended, so its number names no process (until reused much later).
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST_F(FileSetTest, OnlyTheTemporariesOfEndedProgramsAreRemoved) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> stale = {".TOWARY.TXT." + dead + ".0.1a2b.tmp",
                                          ".wiaz.txt." + dead + ".1.1a2c.old",
                                          ".grupa.txt." + dead + ".7.ff.tmp"};
  const std::vector<std::string> kept = {
      ".TOWARY.TXT." + alive + ".3.1a2b.tmp",  // a program still writing
      ".notatki.tmp",                          // the user's own
      ".x." + dead + ".tmp",                   // not of the program's pattern
      "TOWARY." + dead + ".0.1.tmp",           // not hidden
  };
  for (const auto& n : stale) writeFile(n, "resztka");
  for (const auto& n : kept) writeFile(n, "zostaje");
  // A link under a stale name is not the program's file: it stays, and its target too.
  const std::string link = ".twaga.txt." + dead + ".2.ab.tmp";
  ASSERT_EQ(::symlink("TOWARY.TXT", link.c_str()), 0);
  RemoveStaleTemporaries(".");
  for (const auto& n : stale) EXPECT_FALSE(std::filesystem::exists(n)) << n;
  for (const auto& n : kept) EXPECT_EQ(readFile(n), "zostaje") << n;
  EXPECT_TRUE(IsLink(link));
  EXPECT_EQ(set(), asMap(kOld));
}

// A set whose note was written whole is finished at the start; one without a whole note is not.
TEST_F(FileSetTest, TheNextStartFinishesASetOnlyFromAWholeNote) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string cwd = std::filesystem::current_path().string();
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole note" : "cut note");
    std::string note = "marbolinex file set\n";
    for (size_t i = 0; i < kNew.size(); ++i) {
      const std::string temp =
          "." + kNew[i].first + "." + dead + "." + std::to_string(i) + ".a.tmp";
      writeFile(temp, kNew[i].second);
      note += cwd + "/" + temp + "\t" + cwd + "/" + kNew[i].first + "\n";
    }
    // A note that names a file outside the temporary's folder is not followed.
    note += cwd + "/.TOWARY.TXT." + dead + ".0.a.tmp\t" + startDir() + "/obcy.txt\n";
    if (whole) note += "end\n";
    writeFile(".TOWARY.TXT." + dead + ".0.a.set", note);
    RemoveStaleTemporaries(".");
    EXPECT_EQ(set(), asMap(whole ? kNew : kOld));
    EXPECT_FALSE(std::filesystem::exists(startDir() + "/obcy.txt"));
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
  }
}

}  // namespace
