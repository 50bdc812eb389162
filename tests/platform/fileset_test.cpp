// Files written as one set: all new or all as before after a full disk (at a file or at the
// set's note), an unwritable directory, a file that cannot take its new bytes, and a writer, its
// roll-back or the next start killed at the entry of any step; what a killed program left is
// ended at the next start, in a data directory of any name.
#include "platform/fileset.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/platform/fileset_support.h"

namespace {

TEST_F(FileSetTest, EveryFileIsReplacedAndAUsersLinkStays) {
  linkWiaz();
  ASSERT_EQ(::chmod("twaga.txt", 0640), 0);
  EXPECT_EQ(ReplaceFileSet(kNew), "");
  EXPECT_EQ(SetNow(), AsMap(kNew));
  EXPECT_TRUE(IsLink("wiaz.txt"));
  EXPECT_EQ(readFile(outside_), kNew[1].second);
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
      // Every file is written, the note that would let a start end the set is not.
      {"a disk that fills at the set's note", "TOWARY.TXT",
       [](std::function<void()> save) {
         FileSizeLimit limit(kNew[1].second.size() + 1);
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
    const auto before = SetNow();
    std::string failed;
    if (!c.inject([&] { failed = ReplaceFileSet(kNew); })) {
      std::cout << "skipped (needs root): " << c.name << "\n";
      continue;
    }
    EXPECT_EQ(failed, c.failing);
    EXPECT_EQ(SetNow(), before);
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
    // Without the failure the same save goes through.
    EXPECT_EQ(ReplaceFileSet(kNew), "");
    EXPECT_EQ(SetNow(), AsMap(kNew));
    for (const auto& [name, bytes] : kOld) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
  }
}

// A set prepared while the caller has yet to decide: its new files and note are written, nothing
// is in place; dropped, it leaves every file and no entry of its own, committed, it puts them in.
TEST_F(FileSetTest, APreparedSetIsPutInPlaceOnlyByItsCommit) {
  for (bool zatwierdzony : {false, true}) {
    SCOPED_TRACE(zatwierdzony ? "committed" : "dropped");
    const auto before = SetNow();
    {
      TFileSet set;
      for (const auto& [name, bytes] : kNew) set.Add(name, bytes);
      ASSERT_TRUE(set.Prepare());
      EXPECT_EQ(SetNow(), before);
      EXPECT_FALSE(Leftovers(".").empty());
      EXPECT_FALSE(set.Prepare());
      if (zatwierdzony) {
        EXPECT_TRUE(set.Commit());
      }
    }
    EXPECT_EQ(SetNow(), zatwierdzony ? AsMap(kNew) : before);
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
  }
}

// A disk that fills while the set is prepared: nothing is in place and nothing is left over.
TEST_F(FileSetTest, APrepareOnAFullDiskChangesNothing) {
  const auto before = SetNow();
  {
    TFileSet set;
    for (const auto& [name, bytes] : kNew) set.Add(name, bytes);
    {
      FileSizeLimit limit(kNew[0].second.size() + 1);
      EXPECT_FALSE(set.Prepare());
    }
    EXPECT_EQ(set.FailedName(), "wiaz.txt");
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(SetNow(), before);
  }
  EXPECT_EQ(SetNow(), before);
  EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
}

struct KillCase {
  const char* name;
  bool goesBack;  // the last file cannot be replaced: the set goes back
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class FileSetKills : public FileSetTest, public ::testing::WithParamInterface<KillCase> {};

// Killed at the entry of each step of the write (its roll-back among them), then the next start
// killed at each of its steps and started again: the old set or the new one, whole, nothing of
// the program's own left, in the directory or beside the file outside it that a link leads to,
// and no other file outside changed. The names of the data directory and of the file outside
// hold a line end, a TAB, a blank and a '%'.
TEST_P(FileSetKills, AKillAtAnyStepLeavesTheOldOrTheNewSetWhole) {
  const bool goesBack = GetParam().goesBack;
  const std::string dir = dataDir() + "/kasa\n\t% 1";
  ASSERT_TRUE(std::filesystem::create_directory(dir));
  for (const auto& [name, bytes] : kOld) std::filesystem::rename(name, dir + "/" + name);
  std::filesystem::current_path(dir);
  outside_ = startDir() + "/wiazania\n\t% sklepu.txt";
  linkWiaz();
  Plant(startDir() + "/.wiazania_sklepu.txt.1.tmp", "użytkownika");
  const auto bystanders = [&] {
    auto files = FilesUnder(startDir());
    files.erase(BaseOf(outside_));
    return files;
  }();
  if (goesBack && !SetImmutable("twaga.txt", true)) GTEST_SKIP() << "needs the immutable flag";
  const auto reset = [&] {
    for (const auto& [name, bytes] : kOld)
      if (SetNow()[name] != bytes) {
        ASSERT_TRUE(ReplaceFileBytes(name, bytes));
      }
  };
  const auto check = [&](const std::string& when) {
    const auto now = SetNow();
    EXPECT_TRUE(now == AsMap(kOld) || (!goesBack && now == AsMap(kNew))) << when;
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << when;
    auto outside = FilesUnder(startDir());
    outside.erase(BaseOf(outside_));
    EXPECT_EQ(outside, bystanders) << when;
    EXPECT_TRUE(IsLink("wiaz.txt")) << when;
  };
  const auto write = [] { ReplaceFileSet(kNew); };
  const auto start = [] { RemoveStaleTemporaries("."); };
  int writeKills = 0, startKills = 0;
  for (int n = 1;; ++n) {
    reset();
    if (!KilledAt(n, write)) break;
    ++writeKills;
    for (int m = 1;; ++m) {
      const bool killed = KilledAt(m, start);
      RemoveStaleTemporaries(".");
      check("write killed at step " + std::to_string(n) + ", start at " + std::to_string(m));
      if (!killed) break;
      ++startKills;
      reset();
      ASSERT_TRUE(KilledAt(n, write));
    }
  }
  check("a whole write");
  if (goesBack) SetImmutable("twaga.txt", false);
  EXPECT_GT(writeKills, 10);
  EXPECT_GT(startKills, 10);
  std::filesystem::current_path(dataDir());
}

INSTANTIATE_TEST_SUITE_P(Sets, FileSetKills,
                         ::testing::Values(KillCase{"PutInPlace", false},
                                           KillCase{"GoesBack", true}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
