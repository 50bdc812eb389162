// What the start finds on disk: a settings file that cannot be read or written is said, never
// passed over in silence nor overwritten; what a killed program left in the data directory is
// finished or dropped as its note proves, the program's own files that no running program holds
// removed, a user's files of any name left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <filesystem>

#include "devicelink/stan_programu.h"
#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileset_note.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "tests/support/fixture.h"
#include "tests/support/fork_alone.h"

namespace {

using StartPlikiTest = ProgramTest;

std::string Ini(const std::string& startDir) {
  return startDir + "/marbolinex.ini";
}

TEST_F(StartPlikiTest, ASettingsFileOverItsBoundIsSaidAndKept) {
  const std::string dlugi = "[settings]\r\nCurrentDir=" + dataDir() +
                            "\r\nx=" + std::string(TIniFile::MaxFileBytes, 'x') + "\r\n";
  writeFile(Ini(startDir()), dlugi);
  startProgram({});
  // The directory it names is not taken from a file that was not read.
  EXPECT_EQ(QDir::currentPath().toStdString(), startDir());
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text, "Nie można odczytać pliku " + Ini(startDir()) +
                               " (brak dostępu, nie jest zwykłym plikiem lub jest większy niż 1 "
                               "MB). Plik nie został zmieniony.");
  EXPECT_EQ(readFile(Ini(startDir())), dlugi);
}

TEST_F(StartPlikiTest, ASettingsFileThatCannotBeWrittenIsSaid) {
  writeFile(Ini(startDir()), "[settings]\r\nName34=0\r\n");
  FrozenDir zamrozony(startDir());
  if (!zamrozony.ok()) GTEST_SKIP() << "needs the immutable flag (root)";
  startProgram();
  ZapiszZnaki34(true);
  const std::string tekst = "Nie można zapisać pliku " + Ini(startDir());
  // The working directory at the start, the name length later.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{tekst, tekst}));
  for (const auto& b : boxes) EXPECT_EQ(b.title, "Błąd");
  EXPECT_EQ(readFile(Ini(startDir())), "[settings]\r\nName34=0\r\n");
}

// A settings file a Ctrl-Z cuts: the start asks under the file's own name before its write drops
// the lines, No the default. A No is the user's choice: no error box, and the later settings of
// the same run write nothing over the file without asking again; the next start asks anew.
TEST_F(StartPlikiTest, ASettingsFileCutByACtrlZIsAskedAboutAndANoIsKept) {
  const std::string uciety = "[settings]\r\nName34=0\r\n\x1A[inne]\r\nklucz=1\r\n";
  writeFile(Ini(startDir()), uciety);
  const std::string pytanie = "Odczyt pliku " + Ini(startDir()) +
                              " przerwał znak Ctrl+Z w wierszu 3; nie odczytano 2 wiersz(y) od "
                              "tego miejsca do końca pliku.\rZapis usunie je z pliku " +
                              Ini(startDir()) + ".\rCzy nadpisać plik " + Ini(startDir()) + "?";
  answers = {IDNO};
  startProgram();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_EQ(boxes.at(0).flags & MB_DEFBUTTON2, static_cast<unsigned>(MB_DEFBUTTON2));
  ZapiszZnaki34(true);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_EQ(readFile(Ini(startDir())), uciety);
  // A Yes lets the setting be kept.
  boxes.clear();
  writeFile(Ini(startDir()), uciety + ";\r\n");  // another file: asked about again
  answers = {IDYES};
  ZapiszZnaki34(true);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  bool znaki34 = false;
  OdczytajZnaki34(znaki34);
  EXPECT_TRUE(znaki34);
}

TEST_F(StartPlikiTest, TheStartRemovesOnlyWhatNoRunningProgramHolds) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
  const std::string d = dataDir() + "/", tag = ".~marbolinex~.";
  writeFile(d + "wiaz.txt", "stary");
  writeFile(d + ".TOWARY.TXT" + tag + dead + ".0.1f.tmp", std::string(4096, 't'));
  writeFile(d + ".wiaz.txt" + tag + dead + ".1.1f.old", "stary");
  writeFile(d + ".towary.2023.12.31.old", "użytkownika");
  // A set a killed program had begun to put in place: its note was written whole.
  const std::string nowy = d + ".wiaz.txt" + tag + alive + ".3.1f.new";
  const std::string stary = d + ".wiaz.txt" + tag + alive + ".3.1f.old";
  writeFile(nowy, "nowy");
  ASSERT_EQ(::link((d + "wiaz.txt").c_str(), stary.c_str()), 0);
  struct stat st;
  ASSERT_EQ(::stat(nowy.c_str(), &st), 0);
  writeFile(d + ".wiaz.txt" + tag + alive + ".3.1f.set",
            SetNote({{"wiaz.txt", "", BaseOf(nowy), SetNoteSum("nowy"), st.st_ino,
                      SetNoteFileId(stary)}}));
  // Another copy of the program writing there right now (through a link, say).
  TFileReplacement trwa(d + "grupa.txt", 0);
  ASSERT_TRUE(trwa.Write("trwa"));
  startProgram();
  EXPECT_EQ(readFile(d + "wiaz.txt"), "nowy");
  EXPECT_EQ(readFile(d + ".towary.2023.12.31.old"), "użytkownika");
  std::vector<std::string> ukryte;
  for (const auto& e : std::filesystem::directory_iterator(dataDir()))
    if (e.path().filename().string()[0] == '.') ukryte.push_back(e.path().filename().string());
  std::sort(ukryte.begin(), ukryte.end());
  // A set's old file no note here names may be another directory's: that one's start ends it.
  std::vector<std::string> zostaja = {".towary.2023.12.31.old",
                                      ".wiaz.txt" + tag + dead + ".1.1f.old",
                                      trwa.Temporary().substr(d.size())};
  std::sort(zostaja.begin(), zostaja.end());
  EXPECT_EQ(ukryte, zostaja);
}

// A set whose note proves nothing while a file of it is in place (its note cut short by a power
// cut) is kept whole, and the first thing the start does is say so, naming the file.
TEST_F(StartPlikiTest, ASetTheStartCannotEndIsSaidBeforeAnythingIsRead) {
  const std::string d = dataDir() + "/",
                    stem = ".~marbolinex~." + std::to_string(::getpid()) + ".5.1f.";
  writeFile(d + "TOWARY.TXT", "stare");
  ASSERT_EQ(::link((d + "TOWARY.TXT").c_str(), (d + ".TOWARY.TXT" + stem + "old").c_str()), 0);
  writeFile(d + "nowe", "nowe");
  std::filesystem::rename(d + "nowe", d + "TOWARY.TXT");
  writeFile(d + ".TOWARY.TXT" + stem + "set", "");
  const auto przed = EntriesOf(dataDir());
  startProgram();
  EXPECT_EQ(EntriesOf(dataDir()), przed);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find("\r\n")),
            "Zapis plików TOWARY.TXT (i plików zapisywanych razem z nim) nie został dokończony.");
}

// The box names each file as the program writes its name, Polish letters whole; a set of one
// file (a file put aside, whose name the user saved anew since) is told as that one file.
TEST_F(StartPlikiTest, TheStartsBoxNamesFilesWithTheirLettersAndASetOfOneFileAsOne) {
  const std::string d = dataDir() + "/", zolw = d + NativePath("ŻÓŁW.TXT"),
                    stem = ".~marbolinex~." + std::to_string(::getpid()) + ".5.1f.";
  writeFile(d + "ŻÓŁW.TXT", "stare");
  ASSERT_EQ(::link(zolw.c_str(), (d + "." + NativePath("ŻÓŁW.TXT") + stem + "old").c_str()), 0);
  writeFile(d + "nowe", "nowe");
  std::filesystem::rename(d + "nowe", zolw);
  writeFile(d + ".ŻÓŁW.TXT" + stem + "set", "");
  writeFile(d + "ĆMA.TXT", "odłożony");
  const pid_t child = ForkAlone();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Killed while the file is aside: nothing of the run ends it.
    TFileAside aside;
    ::_exit(::chdir(dataDir().c_str()) == 0 && aside.PutAside("ĆMA.TXT") ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(ReplaceFileBytes(d + "ĆMA.TXT", "użytkownika"));
  startProgram();
  EXPECT_EQ(readFile(d + "ĆMA.TXT"), "użytkownika");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].title, "Uwaga");
  std::vector<std::string> linie;
  for (size_t at = 0; at < boxes[0].text.size();) {
    const size_t end = boxes[0].text.find("\r\n", at);
    if (end == at) break;
    linie.push_back(boxes[0].text.substr(at, end - at));
    at = end + 2;
  }
  std::sort(linie.begin(), linie.end());
  EXPECT_EQ(linie, (std::vector<std::string>{
                       "Zapis pliku ĆMA.TXT nie został dokończony.",
                       "Zapis plików ŻÓŁW.TXT (i plików zapisywanych razem z nim) nie został "
                       "dokończony."}));
}

}  // namespace
