// The discount-card window: previews and ranges, its two files and its transfers.
#include <gtest/gtest.h>

#include <algorithm>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "editors/edycjakartyrab.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Each test starts the program and uses the card window, with device number 1 and a one-line
// KONFIG.TXT.
class KartaTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoKartaRabatowa;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  TOknoKartaRabatowa* o = nullptr;
};

// One card line holding the identifier's address (2), its length (4) and the identifier itself
// (1234), then the date's address (6) and length (6), the index address (17), and 16 discount
// values from 1 to 16.
const std::string kKarty =
    "#4\r\n#\r\n#\r\n$"
    "2\t4\t1234\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\r\n";
}  // namespace

// Each preview has 19 places. As the window is made, the identifier "209" starts at 0, the date
// "RRMM" at 3 and the index "I" at 11.
TEST_F(KartaTest, LengthsLimitTheAddressesAndThePreviewsShowThePlaces) {
  EXPECT_EQ(o->edit11->Caption(), "209----------------");
  EXPECT_EQ(o->edit12->Caption(), "---RRMM------------");
  EXPECT_EQ(o->edit13->Caption(), "-----------I-------");

  o->seIloscZnIDENT->setValueProp(6);
  // The highest address is 13 minus the length: 7 for length 6 and 12 for length 1. The identifier
  // is filled with zeros to the new length or cut to it.
  EXPECT_EQ(o->seAdresIdent->MaxValue(), 7);
  EXPECT_EQ(o->eIdentyfikator->Text(), "209000");
  o->seAdresIdent->setValueProp(7);
  EXPECT_EQ(o->edit11->Caption(), "-------209000------");
  o->seIloscZnIDENT->setValueProp(1);
  EXPECT_EQ(o->seAdresIdent->MaxValue(), 12);
  EXPECT_EQ(o->eIdentyfikator->Text(), "2");

  o->seIlZnDW->setValueProp(0);
  EXPECT_EQ(o->edit12->Caption(), std::string(19, '-'));
  o->seIlZnDW->setValueProp(6);
  o->seAdresDaty->setValueProp(13);
  // With a date length of 6, address 13 is pulled back to the highest allowed, 7.
  EXPECT_EQ(o->seAdresDaty->Value(), 7);
  EXPECT_EQ(o->edit12->Caption(), "-------RRMMDD------");
  // The index takes one place, so it may sit at 18, the last of the 19.
  o->seAdresIndeksu->setValueProp(18);
  EXPECT_EQ(o->edit13->Caption(), "------------------I");
}

// On leaving the field, the letter in "2A9" becomes 0, giving "209".
TEST_F(KartaTest, TheIdentifierKeepsDigitsOnlyWhenLeft) {
  o->seIloscZnIDENT->setValueProp(3);
  o->eIdentyfikator->setTextProp("2A9");
  o->eIdentyfikator->OnExit(o->eIdentyfikator);
  EXPECT_EQ(o->eIdentyfikator->Text(), "209");
}

// The load fills every control from kartrab.txt and takes the EAN13 box from kartust.txt's $15. A
// save with NrKasy "05" rewrites both headers as "#01" and keeps the earlier card file as
// kartrab.tx_.
TEST_F(KartaTest, FilesLoadIntoTheWindowAndHiddenLevelsAreWrittenBack) {
  writeFile("kartust.txt", "#4\r\n#\r\n#\r\n$15\t1\r\n");
  writeFile("kartrab.txt", kKarty);
  EXPECT_FALSE(PokazOknoKartRabatowych("kartrab.txt"));
  EXPECT_EQ(o->Caption(), "Podstawowa definicja karty rabatowej z pliku KARTRAB.TXT");
  EXPECT_TRUE(o->cbEAN13->Checked());
  EXPECT_EQ(o->seAdresIdent->Value(), 2);
  EXPECT_EQ(o->seIloscZnIDENT->Value(), 4);
  EXPECT_EQ(o->eIdentyfikator->Text(), "1234");
  EXPECT_EQ(o->seAdresDaty->Value(), 6);
  EXPECT_EQ(o->seIlZnDW->Value(), 6);
  EXPECT_EQ(o->seAdresIndeksu->Value(), 17);
  EXPECT_EQ(o->seRab[0]->Value(), 1);
  EXPECT_EQ(o->seRab[9]->Value(), 10);
  EXPECT_TRUE(boxes.empty());

  NrKasy = "05";
  ASSERT_TRUE(ZapiszKartyDoPliku());
  EXPECT_EQ(readFile("kartrab.txt"), "#01" + kKarty.substr(2));
  EXPECT_EQ(readFile("kartust.txt"), "#01\r\n#\r\n#\r\n$15\t1\r\n");
  EXPECT_EQ(readFile("kartrab.tx_"), kKarty);
}

TEST_F(KartaTest, BadFilesAreRefusedWithTheFormatError) {
  o->seAdresIndeksu->setValueProp(5);
  // A $15 value of 2 is refused, and the window goes back to how it was made, not to the index
  // address of 5 set just before.
  writeFile("kartust.txt", "#4\r\n#\r\n#\r\n$15\t2\r\n");
  writeFile("kartrab.txt", kKarty);
  EXPECT_FALSE(PokazOknoKartRabatowych("kartrab.txt"));
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(o->seAdresIndeksu->Value(), 11) << "as the window was made, not as before the load";

  // A short card line keeps what came before the missing field.
  boxes.clear();
  DeleteFile("kartust.txt");
  writeFile("kartrab.txt", "#4\r\n#\r\n#\r\n$2\t4\t1234\t6\r\n");
  EXPECT_FALSE(PokazOknoKartRabatowych("kartrab.txt"));
  EXPECT_EQ(boxes.size(), 1u);
  // The addresses read before the line ran out stay, and the missing index address stays at its
  // default of 11.
  EXPECT_EQ(o->seAdresIdent->Value(), 2);
  EXPECT_EQ(o->seAdresDaty->Value(), 6);
  EXPECT_EQ(o->seAdresIndeksu->Value(), 11);

  // No card file: the window as it was made.
  boxes.clear();
  DeleteFile("kartrab.txt");
  EXPECT_TRUE(PokazOknoKartRabatowych("kartrab.txt"));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(o->seAdresIdent->Value(), 0);
}

// One click stores the card line in the simulated register, in the field order of kKarty, and sets
// $15 to 1 in the stored settings bytes because EAN13 is checked. Reading back restores both
// changes.
TEST_F(KartaTest, TheCardGoesToTheRegisterAndComesBack) {
  o->seRab[3]->setValueProp(15);
  o->cbEAN13->setCheckedProp(true);
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Zapisano definicję karty rabatowej do kasy i pliku."});
  const auto karty = zorpisim::StoredLines("kartrab");
  ASSERT_EQ(karty.size(), 1u);
  EXPECT_EQ(karty[0], "$0\t3\t209\t3\t4\t11\t0\t0\t0\t15\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  const auto bajty = zorpisim::StoredLines("dkbajty");
  EXPECT_NE(std::find(bajty.begin(), bajty.end(), "$15\t1"), bajty.end());

  boxes.clear();
  o->seRab[3]->setValueProp(0);
  o->cbEAN13->setCheckedProp(false);
  o->bOdczytZKasy->Click();
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(o->seRab[3]->Value(), 15);
  EXPECT_TRUE(o->cbEAN13->Checked());
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
}

TEST_F(KartaTest, ARefusedTransferSaysTheRegisterHasNoCards) {
  // A NAK from the register gets its own message instead of the general error box.
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(NAK), "__ZKartRab"));
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Kasa nie obsługuje zapisu/odczytu definicji kart rabatowych"});

  // A failed read puts the old card file back.
  boxes.clear();
  writeFile("kartrab.txt", kKarty);
  // The failing call's number ends up in NumerBledu, and the card file is put back as it was
  // before the read.
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__OKartRab"));
  o->bOdczytZKasy->Click();
  EXPECT_EQ(readFile("kartrab.txt"), kKarty);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(NumerBledu, 21);

  // Without an older file, nothing is left behind.
  boxes.clear();
  DeleteFile("kartrab.txt");
  DeleteFile("kartrab.tx_");
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__OKartRab"));
  o->bOdczytZKasy->Click();
  EXPECT_FALSE(FileExists("kartrab.txt"));
}
