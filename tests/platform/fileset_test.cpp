// Files written as one set: all new or all as before after a full disk, an unwritable directory,
// a file that cannot take its new bytes and a writer killed at any instant; what a killed program
// left is finished or dropped at the next start, as far as its note proves.
#include "platform/fileset.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/filereplace.h"
#include "platform/fileutils.h"
#include "platform/ownfile.h"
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

// A kill leaves the old set or (once the next start has finished it) the new one, never a mix;
// nothing of the program's own stays, in the directory nor beside the file a link leads to.
TEST_F(FileSetTest, AKilledWriterLeavesTheOldOrTheNewSetWhole) {
  const std::string outside = startDir() + "/wiazania_sklepu.txt";
  ASSERT_EQ(std::filesystem::remove("wiaz.txt"), true);
  ASSERT_EQ(::symlink(outside.c_str(), "wiaz.txt"), 0);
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
                    EXPECT_EQ(Leftovers(startDir()), std::vector<std::string>{}) << "kill " << kill;
                    EXPECT_TRUE(IsLink("wiaz.txt"));
                  });
}

// Bytes put at a path as they are, past the program's writer.
void Plant(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Cwd() {
  return std::filesystem::current_path().string();
}

// What a writer of kNew killed while putting it in place leaves: a second name of every old file,
// the first `installed` files in place, and beside each other one its new file of the given
// bytes (none for nullopt). Every name is of this process, which runs.
std::string PlantKilledSet(size_t installed, const std::vector<std::optional<std::string>>& left) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < kNew.size(); ++i) {
    const std::string target = Cwd() + "/" + kNew[i].first;
    const std::string temp = OwnFileName(target, "tmp"), old = OwnFileOfKind(temp, "old");
    lines.push_back(SetNoteLine(kNew[i].first, temp, target, old, SetNoteSum(kNew[i].second)));
    EXPECT_EQ(::link(target.c_str(), old.c_str()), 0);
    if (i < installed) {
      Plant(temp, kNew[i].second);
      EXPECT_EQ(::rename(temp.c_str(), target.c_str()), 0);
    } else if (left[i]) {
      Plant(temp, *left[i]);
    }
  }
  return SetNote(lines);
}

// The start finishes a set only from a note written whole whose every new file is whole or in
// place already; else the old files stay or go back. A running process's number on the note
// does not keep it from being ended.
TEST_F(FileSetTest, TheNextStartFinishesASetOnlyWhenEveryNewFileChecksOut) {
  const std::optional<std::string> none;
  const std::string n0 = kNew[0].second, n1 = kNew[1].second, n2 = kNew[2].second;
  struct Case {
    const char* name;
    size_t installed;
    std::vector<std::optional<std::string>> left;
    bool whole;
    const Files& after;
  };
  const Case cases[] = {
      {"whole, none in place yet", 0, {n0, n1, n2}, true, kNew},
      {"whole, one in place", 1, {none, n1, n2}, true, kNew},
      {"whole, all in place", 3, {none, none, none}, true, kNew},
      {"cut short", 0, {n0, n1, n2}, false, kOld},
      {"a new file missing", 0, {n0, none, n2}, true, kOld},
      {"a new file empty", 0, {std::string(), n1, n2}, true, kOld},
      {"a new file of other bytes, one in place", 1, {none, n1, n2 + "x"}, true, kOld},
      {"two in place, the third missing", 2, {none, none, none}, true, kOld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : kOld) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
    const std::string note = PlantKilledSet(c.installed, c.left);
    Plant(OwnFileName(Cwd() + "/TOWARY.TXT", "set"),
          c.whole ? note : note.substr(0, note.size() - 4));
    RemoveStaleTemporaries(".");
    EXPECT_EQ(set(), asMap(c.after));
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
  }
}

// A note is followed only to files of its directory and to the file a link of it leads to now.
TEST_F(FileSetTest, APlantedNoteChangesNothingOutsideTheDirectoryNorAUsersLink) {
  const std::string outside = startDir() + "/wiazania_sklepu.txt";
  ASSERT_TRUE(ReplaceFileBytes(outside, kOld[1].second));
  ASSERT_TRUE(ReplaceFileBytes(startDir() + "/TOWARY.TXT", "obcy"));
  ASSERT_EQ(std::filesystem::remove("wiaz.txt"), true);
  ASSERT_EQ(::symlink(outside.c_str(), "wiaz.txt"), 0);
  const std::string up = "../" + std::filesystem::path(startDir()).filename().string();
  struct Case {
    const char* name;
    std::string entry, target;
    bool followed;
  };
  const Case cases[] = {
      {"a file outside by its full name", "TOWARY.TXT", startDir() + "/TOWARY.TXT", false},
      {"a file outside through ../", up + "/TOWARY.TXT", startDir() + "/TOWARY.TXT", false},
      {"the user's link itself", "wiaz.txt", Cwd() + "/wiaz.txt", false},
      {"the file the user's link leads to", "wiaz.txt", outside, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string temp = OwnFileName(c.target, "tmp");
    Plant(temp, "nowy");
    Plant(OwnFileName(Cwd() + "/TOWARY.TXT", "set"),
          SetNote({SetNoteLine(c.entry, temp, c.target, "", SetNoteSum("nowy"))}));
    auto before = FilesUnder(startDir());
    const auto data = set();
    RemoveStaleTemporaries(".");
    if (c.followed) {
      before.erase(BaseOf(temp));
      before[BaseOf(outside)] = "nowy";
    }
    EXPECT_EQ(FilesUnder(startDir()), before);
    EXPECT_TRUE(IsLink("wiaz.txt"));
    EXPECT_EQ(std::filesystem::read_symlink("wiaz.txt").string(), outside);
    auto expected = data;
    if (c.followed) expected["wiaz.txt"] = "nowy";
    EXPECT_EQ(set(), expected);
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
    std::filesystem::remove(temp);
  }
}

}  // namespace
