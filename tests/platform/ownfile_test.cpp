// The program's own files beside the files it writes: only those with its tag in the name that
// no running program holds are removed, at the start and by the next write of the same file; a
// user's files of any name, links and a running writer's files stay.
#include "platform/ownfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {

using OwnFileTest = MarbolTest;

// A process that has ended, so its number names no process (until reused).
std::string EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return std::to_string(child);
}

// Bytes put at a path as they are, past the program's writer.
void Plant(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Hidden(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(OwnFileTest, TheStartRemovesOnlyTheProgramsOwnFilesThatNoOneHolds) {
  const std::string dead = EndedProcess(), alive = std::to_string(::getpid());
  // A copy of the program writing grupa.txt right now.
  TFileReplacement live("grupa.txt", 0);
  ASSERT_TRUE(live.Write("trwa"));
  const std::vector<std::string> own = {
      ".TOWARY.TXT.~marbolinex~." + dead + ".0.1a2b.tmp",
      // Process numbers are reused: a running one's number proves nothing.
      ".grupa.txt.~marbolinex~." + alive + ".7.ff.tmp",
      ".zestaw.txt.~marbolinex~." + alive + ".2.ff.set",
  };
  const std::vector<std::string> users = {
      // A set's files no note here names may be another data directory's set's (through a link
      // into this folder): only that directory's start removes them.
      ".wiaz.txt.~marbolinex~." + dead + ".1.1a2c.old",
      ".wiaz.txt.~marbolinex~." + dead + ".1.1a2c.new",
      ".towary.2023.12.31.old",
      ".notatki.2024.01.15.old",
      ".raport.1999.12.31.tmp",
      ".zestaw.2024.1.1.set",
      ".TOWARY.TXT." + dead + ".0.1a2b.tmp",
      ".notatki.tmp",
      "TOWARY.TXT.~marbolinex~." + dead + ".0.1.tmp",  // not hidden
      ".x.~marbolinex~." + dead + ".tmp",              // not the whole pattern
  };
  // The note, of a set cut short at its first byte.
  for (const auto& n : own) Plant(n, n.ends_with(".set") ? "" : "resztka");
  for (const auto& n : users) Plant(n, "zostaje " + n);
  // A link under an own name is no file of the program: it stays, its target too.
  Plant("cel.txt", "cel");
  const std::string link = ".twaga.txt.~marbolinex~." + dead + ".2.ab.tmp";
  ASSERT_EQ(::symlink("cel.txt", link.c_str()), 0);
  RemoveStaleTemporaries(".");
  for (const auto& n : own) EXPECT_FALSE(std::filesystem::exists(n)) << n;
  for (const auto& n : users) EXPECT_EQ(readFile(n), "zostaje " + n) << n;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile("cel.txt"), "cel");
  EXPECT_TRUE(std::filesystem::exists(live.Temporary()));
  EXPECT_TRUE(live.Commit());
  EXPECT_EQ(readFile("grupa.txt"), "trwa");
}

// The settings file in the start directory (and the register's files in the state folder) are
// written through the same writer: a write clears what killed writes of that same file left.
TEST_F(OwnFileTest, AWriteRemovesWhatKilledWritesOfTheSameFileLeft) {
  const std::string ini = startDir() + "/marbolinex.ini";
  const std::string a = "[settings]\r\nx=" + std::string(1 << 18, 'a') + "\r\n";
  const std::string b = "[settings]\r\nx=" + std::string(1 << 18, 'b') + "\r\n";
  ASSERT_TRUE(ReplaceNativeFile(ini, a, 0));
  const std::string dead = EndedProcess(), alive = std::to_string(::getpid());
  const std::vector<std::string> users = {".marbolinex.ini.1.2.3.tmp",
                                          ".inny.ini.~marbolinex~." + dead + ".0.1.tmp"};
  for (const auto& n : users) Plant(startDir() + "/" + n, "zostaje");
  KillWhileSaving([&](int round) { ReplaceNativeFile(ini, round % 2 ? a : b, 0); }, 20,
                  [&](int kill) {
                    TFileReplacement live(ini, 0);
                    ASSERT_TRUE(live.Write(a));
                    // A set's old file is its note's, whatever file's it is.
                    const std::string old = ".marbolinex.ini.~marbolinex~." + alive + ".3.2.old";
                    Plant(startDir() + "/" + old, "x");
                    std::string now;
                    ASSERT_TRUE(ReadFileBytes(ini, now));
                    EXPECT_TRUE(now == a || now == b) << "kill " << kill;
                    ASSERT_TRUE(ReplaceNativeFile(ini, now, 0));
                    std::vector<std::string> left = users;
                    left.push_back(BaseOf(live.Temporary()));
                    left.push_back(old);
                    std::sort(left.begin(), left.end());
                    EXPECT_EQ(Hidden(startDir()), left) << "kill " << kill;
                  });
  for (const auto& n : users) EXPECT_EQ(readFile(startDir() + "/" + n), "zostaje") << n;
}

}  // namespace
