// The working-directory window: choosing, the start directory, going back and a vanished choice.
#include <gtest/gtest.h>

#include <QDir>

#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "settings/fchangedir.h"
#include "tests/support/fixture.h"
#include "tests/support/lockholder.h"

namespace {
// Starts the program, then takes its change-directory window and the directory current at start,
// which every test compares against.
class KatalogRoboczy : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fChangeDirectory;
    katalog = GetCurrentDir();
  }
  // Reads the stored CurrentDir from marbolinex.ini beside the executable, giving "" when the key
  // is missing.
  std::string zapisany() const {
    return TIniFile(SciezkaDoPlikuExe + "marbolinex.ini").ReadString("settings", "CurrentDir", "");
  }
  // Index of the list entry that shows the path.
  int pozycja(const std::string& sciezka) const {
    for (int i = 0; i < o->DirectoryListBox1->count(); ++i)
      if (o->DirectoryListBox1->ItemPath(i) == sciezka) return i;
    // Returns -1 when no entry shows the path, so callers assert the index before using it.
    return -1;
  }
  TfChangeDirectory* o = nullptr;
  std::string katalog;
};
}  // namespace

TEST_F(KatalogRoboczy, ChosenSubdirectoryBecomesCurrentShownAndStored) {
  ASSERT_TRUE(CreateDir("Dane2"));
  // Pointing the window at the main window's field must leave it on the start directory.
  o->UstawKatalog(OknoGlowne->eBiezacyKatalog->Text());
  EXPECT_EQ(o->Katalog(), katalog);
  const int i = pozycja(katalog + "/Dane2");
  ASSERT_GE(i, 0);
  // Opening an entry only moves the window's choice; bZmien then applies it to the process, the
  // field and the ini file, with no box shown.
  o->DirectoryListBox1->OpenItem(i);
  o->bZmien->Click();
  EXPECT_EQ(GetCurrentDir(), katalog + "/Dane2");
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), katalog + "/Dane2");
  EXPECT_EQ(zapisany(), katalog + "/Dane2");
  EXPECT_TRUE(boxes.empty());

  // Up again through the path entries.
  o->DirectoryListBox1->OpenItem(pozycja(katalog));
  // The parent appears as a path entry in the list, so opening it and applying brings the current
  // directory back.
  o->bZmien->Click();
  EXPECT_EQ(GetCurrentDir(), katalog);
}

TEST_F(KatalogRoboczy, DefaultIsTheStartDirectory) {
  o->bDomyslny->Click();
  std::string start = SciezkaDoPlikuExe;
  // SciezkaDoPlikuExe ends in a separator, as the ini path built from it shows; dropping the last
  // character gives the directory form that GetCurrentDir returns.
  start.pop_back();
  EXPECT_EQ(GetCurrentDir(), start);
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), start);
  EXPECT_EQ(zapisany(), start);
}

TEST_F(KatalogRoboczy, BackAndVanishedChoiceChangeNothing) {
  const std::string przed = zapisany();
  const std::string pole = OknoGlowne->eBiezacyKatalog->Text();
  ASSERT_TRUE(CreateDir("Znika"));
  o->UstawKatalog(katalog + "/Znika");
  // Going back drops a choice that was never applied.
  o->bCofnij->Click();
  EXPECT_EQ(GetCurrentDir(), katalog);

  // The chosen directory is removed before it is applied, so bZmien finds nothing to enter and
  // must change nothing and show no box.
  ASSERT_TRUE(QDir(QString::fromStdString(NativePath("Znika"))).removeRecursively());
  o->bZmien->Click();
  EXPECT_EQ(GetCurrentDir(), katalog);
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), pole);
  EXPECT_EQ(zapisany(), przed);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KatalogRoboczy, OpenerPointsTheListAtTheFieldsDirectory) {
  // Runs while the opened window is modal and checks that it already points at the field's
  // directory; returning mrCancel closes it.
  modalAnswers.push_back([this](TForm&) {
    EXPECT_EQ(o->Katalog(), katalog);
    return mrCancel;
  });
  OknoGlowne->SpeedButton1Click(nullptr);
  EXPECT_EQ(modals, std::vector<std::string>{"fChangeDirectory"});
}

// Another copy of the program works in the chosen directory: the choice is refused and nothing
// changes; a free directory takes the program's lock with it and the old directory is let go.
TEST_F(KatalogRoboczy, ADirectoryAnotherCopyWorksInIsRefusedAndTheLockMovesWithTheChoice) {
  ASSERT_TRUE(CreateDir("Zajety"));
  ASSERT_TRUE(CreateDir("Wolny"));
  const std::string przed = zapisany();
  const std::string pole = OknoGlowne->eBiezacyKatalog->Text();
  // A separate process holds the lock on Zajety, standing in for another copy of the program.
  LockHolderProcess inny(NativePath(katalog + "/Zajety"));
  ASSERT_TRUE(inny.locked());
  o->UstawKatalog(katalog + "/Zajety");
  o->bZmien->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text,
            "Katalog " + katalog + "/Zajety jest używany przez inny program MarBOLInex.");
  EXPECT_EQ(GetCurrentDir(), katalog);
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), pole);
  EXPECT_EQ(zapisany(), przed);
  // The refused choice keeps this program's lock on its current directory.
  EXPECT_FALSE(DirectoryLockFree(NativePath(katalog)));

  o->UstawKatalog(katalog + "/Wolny");
  o->bZmien->Click();
  // A free directory adds no box; the count stays at the one from the refusal.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(GetCurrentDir(), katalog + "/Wolny");
  EXPECT_FALSE(DirectoryLockFree(NativePath(katalog + "/Wolny")));
  EXPECT_TRUE(DirectoryLockFree(NativePath(katalog)));

  // Chosen again, its own directory is no other program's.
  o->bZmien->Click();
  // The lock on Wolny is this program's own, so applying it again brings no refusal box.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(GetCurrentDir(), katalog + "/Wolny");
}
