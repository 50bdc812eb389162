// Sets in which one or two files keep their bytes (a save that changes a good but not its links,
// a delete of a good with no link): killed at each step, and the start killed at each of its
// steps, as root and as a plain user. The set is the old one or the new one whole (a file whose
// bytes did not change is both), nothing of the program's own left; bytes alone never pass for
// the old file, so a file put in place is not taken for the one it replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/fileset_support.h"
#include "tests/support/envvar.h"
#include "tests/support/zwykly_uzytkownik.h"

namespace fileset_unchanged {

struct UnchangedCase {
  const char* name;
  unsigned kept;  // a bit for each file of kOld whose new bytes are its old ones
  bool plainUser;
};

void PrintTo(const UnchangedCase& c, std::ostream* os) {
  *os << c.name;
}

class FileSetUnchanged : public FileSetTest, public ::testing::WithParamInterface<UnchangedCase> {
 protected:
  static Files NewSet(unsigned kept) {
    Files f = kNew;
    for (size_t i = 0; i < f.size(); ++i)
      if (kept & (1u << i)) f[i].second = kOld[i].second;
    return f;
  }
  static void Reset() {
    for (const auto& [name, bytes] : kOld)
      if (SetNow()[name] != bytes) {
        ASSERT_TRUE(ReplaceFileBytes(name, bytes));
      }
  }
  // Every kill of the write, each followed by every kill of the start and a whole start.
  static void Walk(const Files& now) {
    const auto check = [&](const std::string& when) {
      const auto set = SetNow();
      EXPECT_TRUE(set == AsMap(kOld) || set == AsMap(now)) << when;
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{}) << when;
    };
    const auto write = [&] { ReplaceFileSet(now); };
    const auto start = [] { RemoveStaleTemporaries("."); };
    int writeKills = 0, startKills = 0;
    for (int n = 1;; ++n) {
      Reset();
      if (!KilledAt(n, write)) break;
      ++writeKills;
      for (int m = 1;; ++m) {
        const bool killed = KilledAt(m, start);
        EXPECT_EQ(RemoveStaleTemporaries("."), TUnendedSets{});
        check("write killed at step " + std::to_string(n) + ", start at " + std::to_string(m));
        if (!killed) break;
        ++startKills;
        Reset();
        ASSERT_TRUE(KilledAt(n, write));
      }
    }
    check("a whole write");
    EXPECT_GT(writeKills, 10);
    EXPECT_GT(startKills, 10);
  }
};

TEST_P(FileSetUnchanged, AKillAtAnyStepLeavesTheOldOrTheNewSetWhole) {
  const Files now = NewSet(GetParam().kept);
  if (!GetParam().plainUser) return Walk(now);
  const std::string state = dataDir() + "/stan";
  ASSERT_TRUE(std::filesystem::create_directory(state));
  JakoZwyklyUzytkownik(dataDir(), [&] {
    // Put back after the part: without root it runs in this process.
    EnvVar xdg("XDG_STATE_HOME", state.c_str());
    Walk(now);
  });
}

// Killed at each step, then the data directory copied with each name a file of its own (its
// links lost): the start in the copy knows the files by their bytes alone, a file whose bytes did
// not change being both old and new, and ends the set old or new whole, or keeps it and tells.
TEST_P(FileSetUnchanged, ACopyWithoutItsLinksEndsTheSetWholeOrTellsIt) {
  if (GetParam().plainUser) GTEST_SKIP() << "the copy is judged alike for every user";
  const Files now = NewSet(GetParam().kept);
  const std::string kopia = startDir() + "/kopia";
  int ended = 0;
  for (int n = 1;; ++n) {
    Reset();
    for (const std::string& left : Leftovers(".")) std::filesystem::remove(left);
    if (!KilledAt(n, [&] { ReplaceFileSet(now); })) break;
    std::filesystem::remove_all(kopia);
    std::filesystem::copy(".", kopia, std::filesystem::copy_options::recursive);
    const TUnendedSets unended = RemoveStaleTemporaries(kopia);
    const auto set = SetNow(kopia);
    if (unended.empty()) {
      EXPECT_TRUE(set == AsMap(kOld) || set == AsMap(now)) << "step " << n;
      EXPECT_EQ(Leftovers(kopia), std::vector<std::string>{}) << "step " << n;
      ++ended;
    }
  }
  EXPECT_GT(ended, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, FileSetUnchanged,
    ::testing::Values(UnchangedCase{"Towary", 1, false}, UnchangedCase{"Wiaz", 2, false},
                      UnchangedCase{"Twaga", 4, false}, UnchangedCase{"TowaryWiaz", 3, false},
                      UnchangedCase{"TowaryTwaga", 5, false}, UnchangedCase{"WiazTwaga", 6, false},
                      UnchangedCase{"TowaryAsPlainUser", 1, true},
                      UnchangedCase{"WiazAsPlainUser", 2, true},
                      UnchangedCase{"TwagaAsPlainUser", 4, true},
                      UnchangedCase{"TowaryWiazAsPlainUser", 3, true},
                      UnchangedCase{"TowaryTwagaAsPlainUser", 5, true},
                      UnchangedCase{"WiazTwagaAsPlainUser", 6, true}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace fileset_unchanged
