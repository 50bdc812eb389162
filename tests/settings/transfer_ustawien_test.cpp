// The settings window's transfers against the simulated register.
#include <sys/stat.h>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// The fixture runs the program against simulated register 126 and loads the register's "bajty"
// with 192 lines of the form "$N\t0", all bits zero. It then prepares the newer settings window
// and keeps a pointer to it.
class TransferUstawien : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    // The register holds all 192 settings bits.
    std::vector<std::string> bity;
    for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
    ASSERT_TRUE(zorpisim::StoreLines("bajty", bity));
    PrzygotujOknoUstawienKestrNowa();
    o = fUstawieniaKestrNowa;
  }
  TfUstawieniaKestrNowa* o = nullptr;
};

TEST_F(TransferUstawien, WrittenSettingsComeBackFromTheRegister) {
  o->cbJednostki->setItemIndex(0);
  o->seRabat->setValueProp(17);
  o->seMaxSumaParag->setValueProp(5000);
  o->eWaluta[2]->setTextProp("USD");
  o->bZapisDoKasyClick(o);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Zapisano ustawienia do kasy i plików.") << boxTexts()[0];
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());

  // With the local files deleted and the defaults restored, the values checked below can only have
  // come from the register.
  for (const char* plik : {"rabat.txt", "bajty.txt", "waluta.txt", "halo.txt"}) DeleteFile(plik);
  // The LAN file holds a password: left readable by an older version, it comes back owner-only.
  ASSERT_EQ(::chmod(NativePath("ustlan.txt").c_str(), 0644), 0);
  o->bDomyslneClick(o);
  boxes.clear();
  o->bOdczytZKasyClick(o);
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
  struct stat lan {};
  ASSERT_EQ(::stat(NativePath("ustlan.txt").c_str(), &lan), 0);
  EXPECT_EQ(lan.st_mode & 077, 0u);
  EXPECT_EQ(o->cbJednostki->ItemIndex(), 0);
  EXPECT_EQ(o->seRabat->Value(), 17);
  EXPECT_EQ(o->seMaxSumaParag->Value(), 5000);
  EXPECT_EQ(o->eWaluta[2]->Text(), "USD");
}

// The file is written first, then FailNextCall(21, "__ORabat") makes the register call fail. After
// the failed read rabat.txt must hold exactly these bytes, exactly one box must be shown, and the
// button must be enabled again.
TEST_F(TransferUstawien, FailedReadPutsTheOldFileBack) {
  writeFile("rabat.txt", "#1\r\n#\r\n#\r\n$42\r\n");
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ORabat"));
  o->bOdczytZKasyClick(o);
  EXPECT_EQ(readFile("rabat.txt"), "#1\r\n#\r\n#\r\n$42\r\n");
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
}
}  // namespace

// A register that answers fewer than the 192 settings bits: bajty.txt stays byte for byte, and
// the box says it is the register's answer.
TEST_F(TransferUstawien, AShortBitsAnswerLeavesBajtyAsItWas) {
  // Bits 151 to 192 are set to 1 in the local file, so any rewrite of it would change bytes and be
  // seen by the comparison below.
  std::string Plik = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i)
    Plik += "$" + std::to_string(i) + "\t" + (i > 150 ? "1" : "0") + "\r\n";
  writeFile("bajty.txt", Plik);
  std::vector<std::string> bity;
  // The register now answers with only 120 of the 192 lines.
  for (int i = 1; i <= 120; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
  ASSERT_TRUE(zorpisim::StoreLines("bajty", bity));
  o->bZapisDoKasy->Click();
  EXPECT_EQ(readFile("bajty.txt"), Plik);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            "Odpowiedź kasy nie zawiera wszystkich 192 bitów ustawień; plik bajty.txt pozostał "
            "bez zmian.");
  // The box must state why bajty.txt was kept, and no box may also report it as a file in the
  // wrong format.
  for (const std::string& t : boxTexts())
    EXPECT_EQ(t.find("Błędny format"), std::string::npos) << t;
}
