// The header window against the simulated register: device read and write, the checks before a
// write and the test printout.
#include <gtest/gtest.h>

#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "tests/editors/naglowek_support.h"
#include "zorpi/simcontrol.h"

namespace {
class NaglowekKasaTest : public NaglowekTest {
 protected:
  // Each test runs with the status-read pause at 0 ms, a KONFIG.TXT entry written, TypINrKasy[2]
  // set to 1, and RadioGroupOZ on item 1, which the write and read test checks is kept.
  void SetUp() override {
    NaglowekTest::SetUp();
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    o->RadioGroupOZ->setItemIndex(1);
  }
  // Layout 4 with six lines: the fifth left empty and the sixth, the line the tax-number checks
  // look at, given by the caller.
  void fillLayout4(const std::string& last) {
    o->RadioGroupDlaTypu->setItemIndex(4);
    setLines({"SKLEP", "ul. Długa 1", "Gdańsk", "tel. 5", "", last});
  }
  // The header counts as sent only if the simulator's call log holds a call named __X000016X, the
  // same call FailNextCall breaks in the device-error test.
  bool sentHeader() const {
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == "__X000016X") return true;
    return false;
  }
};
}  // namespace

TEST_F(NaglowekKasaTest, AWriteSendsTheLinesAndMarksTheUserDataSet) {
  UzytkownikUstawiony = false;
  fillLayout4("NIP 111-111-11-11");
  o->CheckSzeroki[0]->setCheckedProp(true);
  o->CheckWysoki[0]->setCheckedProp(true);
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Dane nagłówka zostały zapisane do kasy."});
  EXPECT_TRUE(UzytkownikUstawiony);
  EXPECT_FALSE(FileExists("in"));
  const auto stored = zorpisim::StoredLines("naglowek");
  ASSERT_EQ(stored.size(), 6u);
  // Each stored line is padded to 40 characters and followed by its wide and high flags: SKLEP (5)
  // plus 35 spaces with 1 and 1 from the checked boxes, NIP 111-111-11-11 (17) plus 23 with 0 and
  // 0.
  EXPECT_EQ(stored[0], "$1\tSKLEP" + std::string(35, ' ') + "\t1\t1");
  EXPECT_EQ(stored[5], "$6\tNIP 111-111-11-11" + std::string(23, ' ') + "\t0\t0");
  EXPECT_EQ(o->RadioGroupOZ->ItemIndex(), 1);
  EXPECT_TRUE(o->KlawZapisz->isEnabled());

  // And a read brings them back.
  setLines({"", "", "", "", "", ""});
  // Clearing the lines and the wide box first shows that the read, not the earlier state, restores
  // them.
  o->CheckSzeroki[0]->setCheckedProp(false);
  o->KlawOdczytaj->Click();
  // The wide first line comes back padded to 20 characters, while the plain second line comes back
  // to 40 (11 plus 29).
  EXPECT_EQ(text(1), "SKLEP" + std::string(15, ' '));
  EXPECT_TRUE(o->CheckSzeroki[0]->Checked());
  EXPECT_TRUE(o->CheckWysoki[0]->Checked());
  EXPECT_EQ(text(2), "ul. Długa 1" + std::string(29, ' '));
  EXPECT_EQ(o->RadioGroupOZ->ItemIndex(), 1);
  EXPECT_FALSE(FileExists("out"));
  EXPECT_TRUE(o->KlawOdczytaj->isEnabled());
}

TEST_F(NaglowekKasaTest, AReadLaysTheWindowOutForTheDeviceClass) {
  ASSERT_TRUE(zorpisim::SetRegister(107, 1));
  ASSERT_TRUE(zorpisim::StoreLines(
      "naglowek", {"$1\tTAVI\t0", "$2\tB\t0", "$3\tC\t1", "$4\tD\t0", "$5\tNIP 111-111-11-11\t0"}));
  o->RadioGroupDlaTypu->setItemIndex(4);
  o->KlawOdczytaj->Click();
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 1);
  EXPECT_EQ(text(1), "TAVI");
  EXPECT_EQ(text(5), "NIP 111-111-11-11");
  EXPECT_TRUE(o->CheckSzeroki[2]->Checked());
  EXPECT_FALSE(o->EditNag[5]->Visible());
}

TEST_F(NaglowekKasaTest, AFirstGenerationRegisterHasNoHeaderToRead) {
  ASSERT_TRUE(zorpisim::SetRegister(28, 1));
  setLines({"ZOSTAJE"});
  // The read is refused before anything in the window changes, and the button is enabled again
  // afterwards.
  o->KlawOdczytaj->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Podłączona kasa I generacji nie obsługuje zapisu/odczytu nagłówka"});
  EXPECT_EQ(text(1), "ZOSTAJE");
  EXPECT_TRUE(o->KlawOdczytaj->isEnabled());
}

TEST_F(NaglowekKasaTest, AWriteIsRefusedWhenTheLayoutDoesNotFitTheDevice) {
  struct Case {
    int type;
    int layout;
    std::string lines;
  } cases[] = {{107, 0, "5-liniowy."}, {28, 4, "4-liniowy."}, {102, 1, "6-liniowy\r"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    boxes.clear();
    ASSERT_TRUE(zorpisim::SetRegister(c.type, 1));
    o->RadioGroupDlaTypu->setItemIndex(c.layout);
    o->KlawZapisz->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("posiada nagłówek " + c.lines), std::string::npos);
    EXPECT_EQ(boxes[0].title, "Uwaga");
  }
  // None of the three refusals may reach the header call.
  EXPECT_FALSE(sentHeader());
}

TEST_F(NaglowekKasaTest, TheTaxNumberIsCheckedBeforeAWrite) {
  // A missing NIP word or missing digits is only told (OK) and nothing is sent; a bad checksum
  // asks, and only Yes sends the header anyway.
  struct Case {
    std::string last;
    int answer;
    std::string says;
    bool sent;
  } cases[] = {
      {"111-111-11-11", IDOK, "Brak słowa 'NIP'", false},
      {"NIP", IDOK, "Brak cyfr", false},
      {"NIP 123", IDNO, "błędną sumę kontrolną", false},
      {"NIP 123", IDYES, "błędną sumę kontrolną", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    boxes.clear();
    // The log is cleared per case so sentHeader sees only this case's calls.
    zorpisim::ClearCallLog();
    fillLayout4(c.last);
    answers = {c.answer};
    o->KlawZapisz->Click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_NE(boxes[0].text.find(c.says), std::string::npos);
    EXPECT_EQ(sentHeader(), c.sent);
  }
}

TEST_F(NaglowekKasaTest, AFiscalRegisterTakesNoHeader) {
  // With this status the write shows the fiscal-mode box and sends nothing.
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "3B 01 00 00 00"));
  fillLayout4("NIP 111-111-11-11");
  o->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Kasa pracuje w trybie fiskalnym."), std::string::npos);
  EXPECT_FALSE(sentHeader());
}

TEST_F(NaglowekKasaTest, ADeviceErrorOnTheWriteIsShownAndNothingIsMarked) {
  UzytkownikUstawiony = false;
  fillLayout4("NIP 111-111-11-11");
  // The next header call fails with 24: the number lands in NumerBledu, one box is shown, the
  // user-data flag stays false and the button is enabled again.
  ASSERT_TRUE(zorpisim::FailNextCall(24, "__X000016X"));
  o->KlawZapisz->Click();
  EXPECT_EQ(NumerBledu, 24);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(UzytkownikUstawiony);
  EXPECT_TRUE(o->KlawZapisz->isEnabled());
}

TEST_F(NaglowekKasaTest, TheTestPrintoutChoosesItsCommandByTypeAndFiscalMode) {
  // Type 126 picks $0x24 or $0x26 by status, while 102 takes $0x26 under the status where 126
  // takes $0x24; both $0x26 cases report the module status text, which starts with 15 spaces.
  struct Case {
    int type;
    std::string status;
    std::string command;
    std::string says;
  } cases[] = {
      {126, "33 01 00 00 00", "$0x24", "Wydrukowano testowy wydruk nagłówka."},
      {126, "3B 01 00 00 00", "$0x26", "               Wydrukowano raport stanu modułu."},
      {102, "33 01 00 00 00", "$0x26", "               Wydrukowano raport stanu modułu."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    boxes.clear();
    zorpisim::ClearCallLog();
    ASSERT_TRUE(zorpisim::SetRegister(c.type, 1));
    ASSERT_TRUE(zorpisim::SetRegisterValue("status", c.status));
    // The printout's choice reads TypINrKasy[1], so it is set to the type as well as the
    // simulator's register.
    TypINrKasy[1] = static_cast<uint8_t>(c.type);
    o->bWydrukKontroly->Click();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 is a prefix test.
    EXPECT_EQ(boxes[0].text.rfind(c.says, 0), 0u) << boxes[0].text;
    bool sent = false;
    // The command counts as sent if any line of any file of any logged call begins with it.
    for (const auto& call : zorpisim::LoggedCalls())
      for (const auto& [name, lines] : call.files)
        for (const auto& l : lines) sent = sent || l.rfind(c.command, 0) == 0;
    EXPECT_TRUE(sent);
    EXPECT_TRUE(o->bWydrukKontroly->isEnabled());
  }
}

TEST_F(NaglowekKasaTest, ThePrintoutAsksUntilTheServiceFunctionIsOnOrTheUserGivesUp) {
  // Under this status the printout asks for the service function; the No ends it with that one box
  // and the button enabled again.
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "33 00 00 00 00"));
  TypINrKasy[1] = 126;
  answers = {IDNO};
  o->bWydrukKontroly->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("PROGRAM SERWISU Z PC"), std::string::npos);
  EXPECT_TRUE(o->bWydrukKontroly->isEnabled());

  boxes.clear();
  // With TypINrKasy[1] at 109 the printout shows the unsupported-device box, and no answer is
  // queued for it.
  TypINrKasy[1] = 109;
  o->bWydrukKontroly->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Podłączone urządzenie nie obsługuje zdalnego wydruku raportów."});
}
