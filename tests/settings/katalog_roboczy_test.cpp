// The working-directory window: choosing, the start directory, going back and a vanished choice.
#include <gtest/gtest.h>

#include <QDir>

#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "settings/fchangedir.h"
#include "tests/support/fixture.h"

namespace {
class KatalogRoboczy : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fChangeDirectory;
    katalog = GetCurrentDir();
  }
  std::string zapisany() const {
    return TIniFile(SciezkaDoPlikuExe + "marbolinex.ini").ReadString("settings", "CurrentDir", "");
  }
  // Index of the list entry that shows the path.
  int pozycja(const std::string& sciezka) const {
    for (int i = 0; i < o->DirectoryListBox1->count(); ++i)
      if (o->DirectoryListBox1->ItemPath(i) == sciezka) return i;
    return -1;
  }
  TfChangeDirectory* o = nullptr;
  std::string katalog;
};
}  // namespace

TEST_F(KatalogRoboczy, ChosenSubdirectoryBecomesCurrentShownAndStored) {
  ASSERT_TRUE(CreateDir("Dane2"));
  o->UstawKatalog(OknoGlowne->eBiezacyKatalog->Text());
  EXPECT_EQ(o->Katalog(), katalog);
  const int i = pozycja(katalog + "/Dane2");
  ASSERT_GE(i, 0);
  o->DirectoryListBox1->OpenItem(i);
  o->bZmien->Click();
  EXPECT_EQ(GetCurrentDir(), katalog + "/Dane2");
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), katalog + "/Dane2");
  EXPECT_EQ(zapisany(), katalog + "/Dane2");
  EXPECT_TRUE(boxes.empty());

  // Up again through the path entries.
  o->DirectoryListBox1->OpenItem(pozycja(katalog));
  o->bZmien->Click();
  EXPECT_EQ(GetCurrentDir(), katalog);
}

TEST_F(KatalogRoboczy, DefaultIsTheStartDirectory) {
  o->bDomyslny->Click();
  std::string start = SciezkaDoPlikuExe;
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
  o->bCofnij->Click();
  EXPECT_EQ(GetCurrentDir(), katalog);

  ASSERT_TRUE(QDir(QString::fromStdString(NativePath("Znika"))).removeRecursively());
  o->bZmien->Click();
  EXPECT_EQ(GetCurrentDir(), katalog);
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), pole);
  EXPECT_EQ(zapisany(), przed);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KatalogRoboczy, OpenerPointsTheListAtTheFieldsDirectory) {
  modalAnswers.push_back([this](TForm&) {
    EXPECT_EQ(o->Katalog(), katalog);
    return mrCancel;
  });
  OknoGlowne->SpeedButton1Click(nullptr);
  EXPECT_EQ(modals, std::vector<std::string>{"fChangeDirectory"});
}
