// Reports, printout control, the clock button and the price-checker erase against the simulated
// register.
#include "devicelink/raporty.h"

#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "settings/uDataGodzina.h"
#include "settings/uUstawZegar.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Fixture for report and printout tests: SetUp drops the pause between status reads to 0 ms and
// allows only 3 reads before a question, so printout waits in tests neither sleep nor loop long.
// TearDown puts back 200 and 150 before the base teardown, because both are globals a later test
// would otherwise inherit.
class RaportyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Set before startProgram so the started program already runs with the shortened wait.
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    OdczytowStatusuPrzedPytaniem = 3;
    startProgram();
    W = OknoGlowne;
  }
  void TearDown() override {
    PrzerwaMiedzyOdczytamiStatusuMs = 200;
    OdczytowStatusuPrzedPytaniem = 150;
    ProgramTest::TearDown();
  }
  // Makes typ register 1 with the given status bytes and connects, requiring ON LINE. It then
  // clears the boxes and the call log so only the test's own action is observed. It also writes
  // "przed" to the status bar so przyciskiWlaczone can check that the action put it back. In the
  // default status the second byte 01 is the state ChecksBeforeTheReport contrasts with 00, not in
  // the service function.
  void polacz(int typ, const std::string& status = "33 01 00 00 00") {
    ASSERT_TRUE(zorpisim::SetRegister(typ, 1));
    ASSERT_TRUE(zorpisim::SetRegisterValue("status", status));
    W->KlawPolacz->click();
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE");
    boxes.clear();
    zorpisim::ClearCallLog();
    ZapiszNaStatusBar("przed");
  }
  // The command records the library was sent, in order (status reads included).
  std::vector<std::string> rozkazy() {
    // Each __PoSekwSt call's "in" file is read from index 3 on, skipping its three header lines,
    // so out keeps the command records across calls in send order.
    std::vector<std::string> out;
    for (const auto& c : zorpisim::LoggedCalls()) {
      if (c.function != "__PoSekwSt") continue;
      auto it = c.files.find("in");
      if (it == c.files.end()) continue;
      for (size_t i = 3; i < it->second.size(); ++i) out.push_back(it->second[i]);
    }
    return out;
  }
  // rfind(prefix, 0) is 0 only when r starts with the prefix, so a record is kept only when it
  // starts with none of the four status-read codes. Those four are the records a status read
  // sends, leaving just the report commands.
  std::vector<std::string> raportyBezStatusu() {
    std::vector<std::string> out;
    for (const auto& r : rozkazy())
      if (r.rfind("$0x9B", 0) && r.rfind("$0x94", 0) && r.rfind("$0x95", 0) && r.rfind("$0x96", 0))
        out.push_back(r);
    return out;
  }
  // After any service action every service button must be enabled again and the status bar must
  // show the "przed" text polacz wrote.
  void przyciskiWlaczone() {
    for (int i = 0; i < TOknoGlowne::IloscKlawiszySerwisowych; ++i)
      EXPECT_TRUE(W->KlawiszeSerwisowe(i)->Enabled()) << W->KlawiszeSerwisowe(i)->Name();
    EXPECT_EQ(OdczytajZeStatusBar(), "przed");
  }
  TOknoGlowne* W = nullptr;
};

}  // namespace

// Register type 126 accepts remote reports. Each button must send exactly one record: code,
// lengths and flag, with 2 as the first length for the daily and shift reports. The in and out
// files must be gone afterwards.
TEST_F(RaportyTest, EachReportSendsItsRecord) {
  polacz(126);
  const std::pair<TButton*, const char*> cases[] = {
      {W->RAPORTSTAN, "$0x26\t1\t0\t0"},
      {W->TESTEPROM, "$0x27\t1\t0\t0"},
      {W->RAPORTDOBOWY, "$0x25\t2\t0\t0"},
      {W->ZMIAN, "$0x8F\t2\t0\t0"},
  };
  for (const auto& [klawisz, rekord] : cases) {
    SCOPED_TRACE(klawisz->Name());
    zorpisim::ClearCallLog();
    boxes.clear();
    klawisz->click();
    EXPECT_EQ(raportyBezStatusu(), std::vector<std::string>{rekord});
    EXPECT_FALSE(FileExists("in"));
    EXPECT_FALSE(FileExists("out"));
    przyciskiWlaczone();
  }
  // Only the daily report asks first.
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

// Answering No to the daily report question sends no report record and still restores the buttons.
TEST_F(RaportyTest, DailyReportAsksFirst) {
  polacz(126);
  answers = {IDNO};
  W->RAPORTDOBOWY->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text, "Czy wykonać raport dobowy?");
  EXPECT_EQ(raportyBezStatusu(), std::vector<std::string>{});
  przyciskiWlaczone();
}

// Types 61, 109, 110, 123 and 146 are refused with one box before anything at all is sent, not
// even a status read.
TEST_F(RaportyTest, DevicesWithoutRemoteReportsAreRefused) {
  for (int typ : {61, 109, 110, 123, 146}) {
    SCOPED_TRACE(typ);
    polacz(typ);
    W->RAPORTSTAN->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Podłączone urządzenie nie obsługuje zdalnego wydruku raportów.");
    EXPECT_TRUE(rozkazy().empty());
    przyciskiWlaczone();
  }
  // A price controller is not on the list.
  polacz(57);
  W->RAPORTSTAN->click();
  EXPECT_EQ(raportyBezStatusu(), std::vector<std::string>{"$0x26\t1\t0\t0"});
}

// With the simulated result 7, boxes[0] is the confirmation question and boxes[1] the error that
// carries the raw code 7.
TEST_F(RaportyTest, ResultCodesOfTheDailyReport) {
  polacz(126);
  ASSERT_TRUE(zorpisim::SetRegisterValue("reportresult", "7"));
  answers = {IDYES};
  W->RAPORTDOBOWY->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].title, "Błąd...");
  EXPECT_EQ(boxes[1].text, "     Wydruk nie został wykonany.Nieznany błąd (numer 7)");

  // An open receipt: Yes runs the whole report again.
  boxes.clear();
  ASSERT_TRUE(zorpisim::SetRegisterValue("reportresult", "1"));
  // Three Yes answers, one for each box in order: the first question, the open-receipt "check
  // again" and the repeated question.
  answers = {IDYES, IDYES, IDYES};
  W->RAPORTDOBOWY->click();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text,
            "                 Wydruk nie został wykonany. \r                Na kasie jest otwarty "
            "paragon.\r Należy zamknąć paragon i wyjść do trybu sprzedaży.\r\r               Czy "
            "sprawdzić ponownie?");
  EXPECT_EQ(boxes[2].text, "Czy wykonać raport dobowy?");
  EXPECT_EQ(raportyBezStatusu().size(), 3u);  // 0x25 of the first run and of the second
  przyciskiWlaczone();
}

// A NAK result is an information box, not an error.
TEST_F(RaportyTest, RefusedDailyReport) {
  polacz(126);
  ASSERT_TRUE(zorpisim::SetRegisterValue("reportresult", "NAK"));
  answers = {IDYES};
  W->RAPORTDOBOWY->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].title, "Informacja");
  EXPECT_EQ(boxes[1].text, "Podłączona kasa nie obsługuje zdalnego wykonania raportu.");
}

TEST_F(RaportyTest, ChecksBeforeTheReport) {
  // Status byte two 00 stops the report at the check; with No, nothing beyond status reads is
  // sent.
  polacz(126, "33 00 00 00 00");  // "PROGRAM SERWISU Z PC" not entered
  answers = {IDNO};
  W->RAPORTSTAN->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Wejdź do funkcji 'PROGRAM SERWISU Z PC' na kasie\r                 Czy sprawdzić "
            "ponownie?");
  EXPECT_EQ(raportyBezStatusu(), std::vector<std::string>{});
  przyciskiWlaczone();

  // Status byte three 02 gives the paper question even for the shift report.
  polacz(126, "33 01 02 00 00");  // no paper
  answers = {IDNO};
  W->ZMIAN->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Brak papieru lub podniesiona głowica drukarki.\r             Czy sprawdzić ponownie?");
}

// printpolls 2 makes the register report printing on two polls. The count is one report record
// plus three status reads of four records each.
TEST_F(RaportyTest, PrintoutIsWaitedFor) {
  polacz(126);
  ASSERT_TRUE(zorpisim::SetRegisterValue("printpolls", "2"));
  EXPECT_TRUE(Raport("0x26"));
  EXPECT_TRUE(KontrolujWydruk());
  // Two polls still printing, the third finds the printout done.
  EXPECT_EQ(rozkazy().size(), 1u + 3 * 4);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(OdczytajZeStatusBar(), "przed");
}

// Status byte three 01 never finishes printing. Answering Yes, then No, ends the wait with false.
// 6 × 4 records matches three four-record status reads before each of the two questions, with the
// limit of 3 set in SetUp.
TEST_F(RaportyTest, APrintoutThatDoesNotEndCanBeGivenUp) {
  polacz(126, "33 01 01 00 00");
  answers = {IDYES, IDNO};
  EXPECT_FALSE(KontrolujWydruk());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Kasa nadal drukuje.\r             Czy sprawdzić ponownie?");
  EXPECT_EQ(rozkazy().size(), 6u * 4);
}

// Status byte three 05 is a printer failure: one error box, no question, false.
TEST_F(RaportyTest, APrinterFailureEndsTheWait) {
  polacz(126, "33 01 05 00 00");
  EXPECT_FALSE(KontrolujWydruk());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd...");
  EXPECT_EQ(boxes[0].text, "Awaria drukarki.");
}

// The default status has no erased-clock bit, so the clock button only informs and opens no
// window.
TEST_F(RaportyTest, ClockOfARegisterWhoseClockIsSet) {
  polacz(126);
  W->bZegar->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Informacja");
  EXPECT_EQ(boxes[0].text,
            "Zainicjowanie zegara jest niemożliwe.\r     Zegar jest już zainicjowany.    ");
  EXPECT_TRUE(modals.empty());
  przyciskiWlaczone();
}

// Types 57 and 109 are refused before any record goes out.
TEST_F(RaportyTest, ClockOfDevicesWithoutOne) {
  for (int typ : {57, 109}) {
    polacz(typ);
    W->bZegar->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "W podłączonym urządzeniu zegar nie może być inicjowany");
    EXPECT_TRUE(rozkazy().empty());
  }
}

TEST_F(RaportyTest, ClockIsSetThroughTheClockWindow) {
  polacz(126);
  // Second status byte 0x11 includes the erased-CMOS bit, so the clock window opens instead of the
  // refusal.
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "33 11 00 00 00"));
  // Modal answers are consumed in order: the clock window fills time and date and confirms, then
  // the date/time window is closed with OK.
  modalAnswers.push_back([](TForm&) {
    fUstawZegar->meZegar->setEditText("23:59");
    fUstawZegar->dtDate->setDate(37987);  // 2004-01-01
    fUstawZegar->Button1->click();
    return mrYes;
  });
  modalAnswers.push_back([](TForm&) { return mrOk; });
  W->bZegar->click();
  EXPECT_EQ(modals, (std::vector<std::string>{"fUstawZegar", "fDataGodzina"}));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(ZegarUstawiony);
  EXPECT_EQ(raportyBezStatusu(),
            std::vector<std::string>{"$0x34\t1\t10\t0\t0x0:0x4:0x0:0x1:0x0:0x1:0x2:0x3:0x5:0x9"});
  // The clock record went out with the longer timeout; the register's own came back after.
  for (const auto& c : zorpisim::LoggedCalls()) {
    if (c.function == "__PoSekwSt" && c.files.at("in").size() > 3 &&
        c.files.at("in")[3].rfind("$0x34", 0) == 0) {
      EXPECT_EQ(c.files.at("KONFIG.TXT")[0], "$1\tCOM1:9600:MUX0:1\t20\tNelbo");
    }
  }
  EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  EXPECT_EQ(fDataGodzina->lData->Caption(), "Data:2004-01-01");
  EXPECT_EQ(fDataGodzina->lCzas->Caption(), "Godzina:23:59");
  przyciskiWlaczone();
}

// Register state is set directly, so the erased clock is found by the connect itself. A Yes and a
// set clock let the connect reach ON LINE.
TEST_F(RaportyTest, ErasedClockFoundOnConnectingIsSetAndTheConnectGoesOn) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "33 11 00 00 00"));
  answers = {IDYES};
  modalAnswers.push_back([](TForm&) {
    fUstawZegar->meZegar->setEditText("12:30");
    fUstawZegar->Button1->click();
    return mrYes;
  });
  W->KlawPolacz->click();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].title, "Błąd...");
  EXPECT_EQ(boxes[0].text, "Skasowana pamięć CMOS.\r   Czy ustawić zegar?");
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(modals, (std::vector<std::string>{"fUstawZegar", "fDataGodzina"}));
  EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE");
}

// Leaving the clock unset aborts the connect: the window stays OFF LINE, and the PLU capacity
// keeps 65535 rather than the connected register's 61439.
TEST_F(RaportyTest, ErasedClockLeftAloneLeavesTheWindowOffLine) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "33 11 00 00 00"));
  answers = {IDNO};
  W->KlawPolacz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
  EXPECT_EQ(MaksymalnaIloscPLUWKasie, 65535);
  EXPECT_TRUE(modals.empty());
}

TEST_F(RaportyTest, PriceCheckerErase) {
  polacz(126);
  W->KSprawdz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Podłączone urządzenie nie jest sprawdzarką cen QA(+)/QB(+)/QC(+)/QAT/QBT/QCT");
  przyciskiWlaczone();

  // Type 110 is a checker; speed index 1 is the one that appears as 19200 in the KONFIG.TXT used
  // for the erase.
  polacz(110);
  W->GrupaSzybkosc->setItemIndex(1);
  answers = {IDNO};
  W->KSprawdz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Pytanie");
  EXPECT_EQ(boxes[0].text,
            "Czy skasować wszystkie dane w sprawdzarce i przywrócić ustawienia domyślne?");
  // Answering No leaves the library untouched, so not even a status read is logged.
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());

  boxes.clear();
  answers = {IDYES};
  W->KSprawdz->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].title, "Informacja");
  EXPECT_EQ(boxes[1].text, "Skasowano wszystkie dane w sprawdzarce");
  std::vector<std::string> konfigPrzyKasowaniu;
  // The KONFIG.TXT and modildzw.in seen by __KSprawdz are recorded. The erase used 19200 with
  // timeout 10, and the request names $3.
  for (const auto& c : zorpisim::LoggedCalls())
    if (c.function == "__KSprawdz") {
      konfigPrzyKasowaniu = c.files.at("KONFIG.TXT");
      EXPECT_EQ(c.files.at("modildzw.in"), (std::vector<std::string>{"#1", "#", "#", "$3"}));
    }
  EXPECT_EQ(konfigPrzyKasowaniu, std::vector<std::string>{"$1\tCOM1:19200:MUX0:1\t10\tNelbo"});
  // The erased checker works at 9600 b/s with the register's own timeout.
  EXPECT_EQ(W->GrupaSzybkosc->ItemIndex(), 0);
  EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  przyciskiWlaczone();
}

TEST_F(RaportyTest, AFailedEraseKeepsTheTimeout) {
  polacz(109);
  answers = {IDYES};
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__KSprawdz"));
  W->KSprawdz->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, TekstNumeruBledu(21));
  EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  przyciskiWlaczone();
}
