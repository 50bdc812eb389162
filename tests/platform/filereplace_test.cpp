// The one file writer: a file is replaced whole or not at all, never written through a link the
// program did not expect, and keeps (or narrows) its permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "platform/strings.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {

// Only the permission bits are kept (st_mode & 0777), and 0 comes back when stat fails. stat
// follows a link, so for a link this is its target's mode.
unsigned ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// lstat does not follow the link, so this tells whether the name itself is a link. A missing name
// gives false.
bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Old bytes in CRLF lines. They fit under the 100-byte limit below, while kNew's 4096 bytes do
// not, so any writer of kNew under that limit has to fail.
const std::string kOld = "#1\r\n#\r\n#\r\n$stara linia, ktora zostaje cala\r\n";
const std::string kNew(4096, 'n');

// A writer of the platform layer, run on the file "name"; false (or an exception) is its
// failure.
struct Writer {
  const char* label;
  const char* name;
  std::function<bool(const std::string& name)> write;
};
void PrintTo(const Writer& w, std::ostream* os) {
  *os << w.label;
}

// Each entry pairs a writer with a file name of its own. BackupCopy copies zrodlo.txt, which both
// tests fill with kNew before calling it.
const Writer kWriters[] = {
    {"ReplaceFileBytes", "grupa.txt",
     [](const std::string& n) { return ReplaceFileBytes(n, kNew); }},
    {"WriteTextLines", "plat.txt", [](const std::string& n) { return WriteTextLines(n, {kNew}); }},
    {"StringListSave", "jednost.txt",
     [](const std::string& n) {
       TStringList l;
       l.Add(kNew);
       return l.SaveToFile(n);
     }},
    {"IniFile", "marbolinex.ini",
     [](const std::string& n) {
       // TIniFile reports a failed write by throwing EInOutError. It is turned into false here so
       // every writer fails the same way; other exceptions are not caught.
       try {
         TIniFile(n).WriteString("Settings", "Long", kNew);
         return true;
       } catch (const EInOutError&) {
         return false;
       }
     }},
    {"BackupCopy", "towary.tx_",
     [](const std::string& n) { return CopyFile("zrodlo.txt", n, false); }},
};

class EveryWriter : public MarbolTest, public ::testing::WithParamInterface<Writer> {};

// The listing taken before the write must equal the one after, so a failed write may neither
// change the old file nor leave a temporary behind.
TEST_P(EveryWriter, ADiskThatFillsLeavesTheOldFileWholeAndNoStrayFile) {
  writeFile(GetParam().name, kOld);
  writeFile("zrodlo.txt", kNew);
  const auto before = FilesUnder(".");
  bool written = true;
  {
    // Scoped so the limit holds only for the write and ends before the listing and the assertions.
    FileSizeLimit limit(100);
    written = GetParam().write(GetParam().name);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(FilesUnder("."), before);
}

TEST_P(EveryWriter, AFileThatFitsIsReplacedWhole) {
  writeFile(GetParam().name, kOld);
  writeFile("zrodlo.txt", kNew);
  ASSERT_TRUE(GetParam().write(GetParam().name));
  EXPECT_NE(readFile(GetParam().name).find(kNew), std::string::npos);
  // After a successful write, no file named with a leading dot before the name may remain.
  EXPECT_FALSE(FileExists("." + std::string(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Platform, EveryWriter, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return i.param.label; });

using FileReplaceTest = MarbolTest;

// The write goes through grupa.txt, yet it must reach the existing GRUPA.TXT link. The link stays
// a link, its target gets the new bytes, and startDir holds that one file, so nothing was left
// beside the target.
TEST_F(FileReplaceTest, AUsersFileThatIsALinkIsReplacedWhereItPoints) {
  const std::string target = startDir() + "/grupy_sklepu.txt";
  ASSERT_TRUE(ReplaceFileBytes(target, kOld));
  ASSERT_EQ(::symlink(target.c_str(), "GRUPA.TXT"), 0);
  ASSERT_TRUE(WriteTextLines("grupa.txt", {"#1", "#", "#"}));
  EXPECT_TRUE(IsLink("GRUPA.TXT"));
  EXPECT_EQ(readFile(target), "#1\r\n#\r\n#\r\n");
  EXPECT_EQ(FilesUnder(startDir()).size(), 1u);
}

// Names the program makes for itself: a link planted at one is replaced, its target untouched,
// also when it points to a directory.
TEST_F(FileReplaceTest, ALinkAtANameTheProgramMakesIsNeverFollowed) {
  const std::string outside = startDir() + "/cudzy.txt";
  const std::string outsideDir = startDir() + "/cudzy_katalog";
  ASSERT_TRUE(ReplaceFileBytes(outside, kOld));
  ASSERT_EQ(::chmod(outside.c_str(), 0444), 0);
  ASSERT_TRUE(CreateDir(outsideDir));
  const auto before = FilesUnder(startDir());
  int n = 0;
  for (const char* name :
       {"TOWARY.TX_",   "GRUPA.TX_",   "rkasjer.tx_", "in",         "in_",        "out",
        "out2",         "serwer3",     "raport.txt",  "konfig.tx1", "towary.tx4", "raport.tx2",
        "modhaslo.in",  "x14.out",     "out1.txt",    "stan.new",   "wynik.txt",  "KWIAZ.TXT",
        "modhaslo.log", "statusy.txt", "koment.txt"}) {
    SCOPED_TRACE(name);
    // n++ % 2 alternates the targets: the first, third, … names point at the read-only file, and
    // the second, fourth, … at the directory.
    ASSERT_EQ(::symlink((n++ % 2 ? outsideDir : outside).c_str(), name), 0);
    // .tx_ names are backups and so are written through CopyFile; every other name goes through
    // ReplaceFileBytes.
    if (SameText(ExtractFileExt(name), ".tx_")) {
      writeFile("zrodlo.txt", "kopia");
      EXPECT_TRUE(CopyFile("zrodlo.txt", name, false));
    } else {
      EXPECT_TRUE(ReplaceFileBytes(name, "kopia"));
    }
    EXPECT_FALSE(IsLink(name));
    EXPECT_EQ(readFile(name), "kopia");
    // The target is 0444, so any other mode shows a new file took the link's place instead of the
    // target being reopened.
    EXPECT_NE(ModeOf(name), 0444u);
  }
  EXPECT_EQ(FilesUnder(startDir()), before);
  EXPECT_EQ(ModeOf(outside), 0444u);
  EXPECT_TRUE(std::filesystem::is_empty(outsideDir));
}

TEST_F(FileReplaceTest, PermissionsAreKeptAndPasswordFilesAreOwnerOnly) {
  writeFile("grupa.txt", kOld);
  ASSERT_EQ(::chmod("grupa.txt", 0640), 0);
  ASSERT_TRUE(ReplaceFileBytes("grupa.txt", kNew));
  EXPECT_EQ(ModeOf("grupa.txt"), 0640u);

  // With umask 022 a newly made file is expected to get 0644. The old mask is put back at the end.
  const mode_t umask = ::umask(022);
  ASSERT_TRUE(ReplaceFileBytes("nowy.txt", kNew));
  EXPECT_EQ(ModeOf("nowy.txt"), 0644u);
  // For these names the file is 0600 when first made, and it goes back to 0600 even after being
  // widened to 0644.
  for (const char* name : {"marbolinex.ini", "KONFIG.TXT", "modhaslo.log", "rkasjer.tx_"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ReplaceFileBytes(name, kOld));
    EXPECT_EQ(ModeOf(name), 0600u);
    ASSERT_EQ(::chmod(name, 0644), 0);  // left readable by an older version
    ASSERT_TRUE(ReplaceFileBytes(name, kNew));
    EXPECT_EQ(ModeOf(name), 0600u);
  }
  // ustawienia.ini is not among the private names, so it gets the umask's 0644. marbolinex.ini
  // stays 0600 when written through TIniFile too.
  TIniFile ini("ustawienia.ini");
  ini.WriteString("Settings", "x", "1");
  EXPECT_EQ(ModeOf("ustawienia.ini"), 0644u);
  TIniFile("marbolinex.ini").WriteString("Settings", "ModemPassword", "TAJNE");
  EXPECT_EQ(ModeOf("marbolinex.ini"), 0600u);
  ::umask(umask);
}

TEST_F(FileReplaceTest, ABackupIsAsPrivateAsItsSource) {
  writeFile("grupa.txt", kOld);
  // 0604 leaves the group without read access but lets others read, so a copy given a default mode
  // would not match.
  ASSERT_EQ(::chmod("grupa.txt", 0604), 0);
  ASSERT_TRUE(CopyFile("grupa.txt", "grupa.tx_", false));
  EXPECT_EQ(ModeOf("grupa.tx_"), 0604u);
  EXPECT_EQ(readFile("grupa.tx_"), kOld);
}

TEST_F(FileReplaceTest, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  // Each version is 1 << 18 = 262144 bytes. Over 50 rounds, odd rounds write a and even rounds
  // write b, so after any kill the file must hold exactly one of them.
  const std::string a(1 << 18, 'a'), b(1 << 18, 'b');
  writeFile("towary.txt", a);
  KillWhileSaving([&](int round) { ReplaceFileBytes("towary.txt", round % 2 ? a : b); }, 50,
                  [&](int kill) {
                    const std::string now = readFile("towary.txt");
                    EXPECT_TRUE(now == a || now == b) << "kill " << kill << ": " << now.size();
                  });
}

}  // namespace
