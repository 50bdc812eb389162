// The backups a set keeps of its old files (TFileSet::KeepOldAs): taken only once the set is in
// place, never a reason to keep it out of place, and the older backups replaced only by whole new
// ones, after a failure at any backup's name or a kill at any step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/platform/fileset_support.h"

namespace fileset_backups {

const char* const kCopies[] = {"TOWARY.TX_", "wiaz.tx_", "twaga.tx_"};

std::string CopyOf(const std::string& name) {
  return name == "TOWARY.TXT" ? "TOWARY.TX_" : name.substr(0, name.size() - 1) + "_";
}

class FileSetBackups : public FileSetTest {
 protected:
  void SetUp() override {
    FileSetTest::SetUp();
    plantOlder();
  }
  void plantOlder() {
    for (const char* c : kCopies) {
      std::filesystem::remove_all(c);
      writeFile(c, std::string("starsza kopia ") + c);
    }
  }
  // The set of files with a backup each (waiting for a device first when device is given); false
  // when it is not in place.
  static bool Save(const Files& files, std::string* failedCopy = nullptr,
                   const std::string& device = {}) {
    TFileSet set;
    if (!device.empty()) set.AwaitDevice(device);
    for (const auto& [name, bytes] : files) {
      set.Add(name, bytes);
      set.KeepOldAs(name, CopyOf(name));
    }
    const bool done = set.Commit();
    if (failedCopy) *failedCopy = set.FailedCopy();
    return done;
  }
  std::map<std::string, std::string> copiesNow() {
    std::map<std::string, std::string> m;
    for (const char* c : kCopies) {
      std::string bytes;
      m[c] = ReadFileBytes(c, bytes) ? bytes : "(brak)";
    }
    return m;
  }
  static std::map<std::string, std::string> Older() {
    std::map<std::string, std::string> m;
    for (const char* c : kCopies) m[c] = std::string("starsza kopia ") + c;
    return m;
  }
};

TEST_F(FileSetBackups, TheBackupsAreTheOldFilesOnceTheSetIsInPlace) {
  std::string failed = "?";
  ASSERT_TRUE(Save(kNew, &failed));
  EXPECT_EQ(failed, "");
  EXPECT_EQ(SetNow(), AsMap(kNew));
  for (const auto& [name, bytes] : kOld) EXPECT_EQ(readFile(CopyOf(name)), bytes) << name;
  EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
}

// A folder, or a disk that fills, at each backup's name: the files are put in place all the
// same, the backup named, and every older backup stays as it was.
TEST_F(FileSetBackups, ABackupThatCannotBeMadeKeepsNoFileOutOfPlace) {
  for (size_t at = 0; at < kOld.size(); ++at) {
    for (const bool folder : {true, false}) {
      const std::string copy = CopyOf(kOld[at].first);
      SCOPED_TRACE(copy + (folder ? ": a folder" : ": a full disk"));
      plantOlder();
      // The old file at this name alone is larger than the limit; the new files are smaller.
      Files old = kOld, now = kNew;
      for (auto& [name, bytes] : now) bytes = "#1\r\n#\r\n#\r\n";
      old[at].second += std::string(4000, 'x') + "\r\n";
      for (const auto& [name, bytes] : old) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
      if (folder) {
        std::filesystem::remove(copy);
        ASSERT_TRUE(std::filesystem::create_directory(copy));
      }
      auto older = Older();
      if (folder) older.erase(copy);
      std::string failed;
      {
        FileSizeLimit limit(folder ? 1 << 20 : 2048);
        EXPECT_TRUE(Save(now, &failed));
      }
      EXPECT_EQ(failed, copy);
      EXPECT_EQ(SetNow(), AsMap(now));
      auto copies = copiesNow();
      if (folder) {
        EXPECT_TRUE(std::filesystem::is_directory(copy));
        copies.erase(copy);
      }
      EXPECT_EQ(copies, older);
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
    }
  }
}

// A set waiting for a device's answer (put back by a start unless answered), killed at any step,
// then started: the files are the old set or the new one; with the old set every older backup is
// as it was, with the new one each backup is whole, the older or the old file.
TEST_F(FileSetBackups, AKillDuringTheBackupsKeepsTheOlderOnesWhole) {
  int inPlace = 0, mixed = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    for (const auto& [name, bytes] : kOld) ASSERT_TRUE(ReplaceFileBytes(name, bytes));
    plantOlder();
    if (!KilledAt(n, [] { Save(kNew, nullptr, "urządzenie mogło skasować"); })) break;
    TDeviceChanges changes;
    EXPECT_EQ(RemoveStaleTemporaries(".", &changes), TUnendedSets{});
    for (const TDeviceChange& c : changes) DeviceChangeTold(c);
    const bool isNew = SetNow() == AsMap(kNew);
    ASSERT_TRUE(isNew || SetNow() == AsMap(kOld));
    const auto copies = copiesNow();
    if (!isNew) {
      EXPECT_EQ(copies, Older());
      continue;
    }
    ++inPlace;
    for (const auto& [name, bytes] : kOld) {
      const std::string& c = copies.at(CopyOf(name));
      EXPECT_TRUE(c == bytes || c == Older().at(CopyOf(name))) << name;
      mixed += c == bytes;
    }
    EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
  }
  EXPECT_GT(inPlace, 0);
  EXPECT_GT(mixed, 0);
}

// Killed at any step of a set whose device answered, then the start killed at any of its steps
// and started again: once the new set is in place, every backup is the old file it replaced (the
// start makes those the kill left undone from the old files' second names), or the start names
// the older ones.
struct StepRange {
  const char* name;
  int first, last;  // the save's steps killed; last 0: to its end
};

void PrintTo(const StepRange& r, std::ostream* os) {
  *os << r.name;
}

class FileSetBackupsKilled : public FileSetBackups,
                             public ::testing::WithParamInterface<StepRange> {};

TEST_P(FileSetBackupsKilled, AStartThatFinishesASetMakesItsBackups) {
  int inPlace = 0, startKills = 0;
  for (int n = GetParam().first; GetParam().last == 0 || n <= GetParam().last; ++n) {
    const auto reset = [&] {
      for (const auto& [name, bytes] : kOld)
        if (SetNow()[name] != bytes) {
          ASSERT_TRUE(ReplaceFileBytes(name, bytes));
        }
      plantOlder();
    };
    reset();
    const auto save = [] { Save(kNew, nullptr, "urządzenie mogło skasować"); };
    if (!KilledAt(n, save)) break;
    for (int m = 1;; ++m) {
      SCOPED_TRACE("save killed at step " + std::to_string(n) + ", start at " + std::to_string(m));
      const bool killed = KilledAt(m, [] { RemoveStaleTemporaries("."); });
      TDeviceChanges changes;
      EXPECT_EQ(RemoveStaleTemporaries(".", &changes), TUnendedSets{});
      for (const TDeviceChange& c : changes) DeviceChangeTold(c);
      const bool isNew = SetNow() == AsMap(kNew);
      ASSERT_TRUE(isNew || SetNow() == AsMap(kOld));
      if (isNew) {
        ++inPlace;
        const auto copies = copiesNow();
        std::string told;
        for (const TDeviceChange& c : changes) told += c.text;
        for (const auto& [name, bytes] : kOld) {
          const std::string& c = copies.at(CopyOf(name));
          EXPECT_TRUE(c == bytes || told.find(CopyOf(name)) != std::string::npos) << name;
        }
      } else {
        EXPECT_EQ(copiesNow(), Older());
      }
      EXPECT_EQ(Leftovers("."), std::vector<std::string>{});
      if (!killed) break;
      ++startKills;
      reset();
      ASSERT_TRUE(KilledAt(n, save));
    }
  }
  // The last range holds the backups' own steps.
  if (GetParam().last == 0) {
    EXPECT_GT(inPlace, 0);
  }
  EXPECT_GT(startKills, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, FileSetBackupsKilled,
                         ::testing::Values(StepRange{"From1To17", 1, 17},
                                           StepRange{"From18To21", 18, 21},
                                           StepRange{"From22On", 22, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace fileset_backups
