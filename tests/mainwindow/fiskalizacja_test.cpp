// Fiscalisation against the simulated register: the record, the texts, the checks and the switch.
#include "devicelink/fiskalizacja.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/statusy.h"
#include "editors/s_e_nagl.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/ustawkipodatkowe.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Start of the first warning box. Tests match it as a prefix or a substring.
const char* const kOstrzezenie = "                           !!! UWAGA !!!";
// Text of the box shown just before the fiscalisation record is sent.
// FailedRecordLeavesTheTimeoutAsItWas uses it to fail the next __PoSekwSt call.
const char* const kPrzelaczenie = "Teraz nastąpi przełączenie w tryb fiskalny.";

// Producer and user data, version 3, training mode, service from PC, jumper in service position.
const char* const kGotowa = "33 01 00 20 00";

// The program started on a register not met yet.
class FiskalizacjaProgramu : public ProgramTest {
 protected:
  // Sets the delay between status reads to 0 so repeated polling adds no waiting. TearDown puts
  // the 200 ms back.
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    W = OknoGlowne;
    TypINrKasy[2] = 1;
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
  }

  // The tax-rate dialog accepts what it shows.
  void akceptujStawki() {
    // Queues an answer for the next modal form: press the dialog's accept button and return the
    // result the form then holds.
    modalAnswers.push_back([](TForm& f) {
      fStawkiPodatkowe->Button1Click(&f);
      return f.ModalResult();
    });
  }

  // True only when the status read succeeds and the TrybFiskalny bit is set in its first byte.
  bool fiskalna() {
    uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    return OdczytajStatus(b1, b2, b3, b4) && (b1 & BityStatusu::TrybFiskalny);
  }

  // Returns the third tab-separated field of KONFIG.TXT, the text between the second and third
  // tabs. Example: "a\tb\t5\tc" gives "5".
  std::string timeoutWKonfigTxt() {
    const std::string k = readFile("KONFIG.TXT");
    const auto t1 = k.find('\t', k.find('\t') + 1);
    return k.substr(t1 + 1, k.find('\t', t1 + 1) - t1 - 1);
  }

  // True only when every service key is enabled. Tests use it to show that each path ends with the
  // keys given back.
  bool klawiszeWlaczone() {
    for (int i = 0; i < TOknoGlowne::IloscKlawiszySerwisowych; ++i)
      if (!W->KlawiszeSerwisowe(i)->Enabled()) return false;
    return true;
  }

  void TearDown() override {
    // Restores the delay before the base teardown runs.
    PrzerwaMiedzyOdczytamiStatusuMs = 200;
    ProgramTest::TearDown();
  }

  TOknoGlowne* W = nullptr;
};

// A register ready for the fiscalisation, its tax-payer number on the line its header class reads.
class FiskalizacjaTest : public FiskalizacjaProgramu {
 protected:
  void SetUp() override {
    FiskalizacjaProgramu::SetUp();
    ASSERT_TRUE(zorpisim::SetRegisterValue("status", kGotowa));
    ASSERT_TRUE(zorpisim::StoreLines(
        "naglowek", {"$1\tSKLEP\t0\t0", "$2\tUL. DLUGA 1\t0\t0", "$3\t00-001 MIASTO\t0\t0",
                     "$4\t\t0\t0", "$5\t\t0\t0", "$6\tNIP 111-111-11-11\t0\t0"}));
  }
};

}  // namespace

// The record is "$0x72\t0\t20\t1\t", then six 0x66 bytes, then each of the seven rate words high
// byte first. 0x08FC gives 0x08:0xFC; REZERWA goes out as 0x80:0x00 and ZWOLNIONA as 0x40:0x00.
TEST(FiskalizacjaRekord, RatesGoHighByteFirstAfterSixBytes66) {
  EXPECT_EQ(RekordFiskalizacji({0x08FC, 0x0320, 0x01F4, REZERWA, REZERWA, REZERWA, ZWOLNIONA}),
            "$0x72\t0\t20\t1\t0x66:0x66:0x66:0x66:0x66:0x66:0x08:0xFC:0x03:0x20:0x01:0xF4:"
            "0x80:0x00:0x80:0x00:0x80:0x00:0x40:0x00");
}

// Rate words are hundredths of a percent: 0x08FC is 2300, shown as "23 %", and 850 becomes "8,5 %"
// with a comma separator. EXPECT_EQ does not return, so the saved separator is always restored.
TEST(FiskalizacjaTeksty, RatesAsTheConfirmationShowsThem) {
  const char saved = DecimalSeparator;
  DecimalSeparator = ',';
  const std::pair<uint16_t, const char*> cases[] = {
      {0x08FC, "23 %"}, {ZWOLNIONA, "ZWOL."}, {REZERWA, "REZERWA"}, {850, "8,5 %"}, {0, "0 %"}};
  for (const auto& [slowo, tekst] : cases) EXPECT_EQ(TekstStawkiDoPotwierdzenia(slowo), tekst);
  DecimalSeparator = saved;
}

TEST(FiskalizacjaTeksty, TaxNumberLineAndUserDataLinesFollowTheHeaderClass) {
  const std::array<std::string, 6> d = {"L1", "L2", "L3", "L4", "L5", "L6"};
  const std::array<uint16_t, 7> s = {2300, 800, 500, REZERWA, REZERWA, REZERWA, ZWOLNIONA};
  const struct {
    uint8_t grupa;
    int nip;
    std::string linie;
  } cases[] = {
      {0, 4, "L1\rL2\rL3\rL4\r"},         {1, 6, "L1\rL2\rL3\rL4\rL5\rL6\r"},
      {2, 5, "L1\rL2\rL3\rL4\rL5\r"},     {5, 6, "L1\rL2\rL3\rL4\rL5\rL6\r"},
      {6, 6, "L1\rL2\rL3\rL4\rL5\rL6\r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LiniaNIPDlaGrupy(c.grupa), c.nip) << int(c.grupa);
    EXPECT_EQ(TekstPotwierdzeniaFiskalizacji(c.grupa, d, s),
              "Czy poniższe dane do fiskalizacji są prawidłowe?\r\rDane użytkownika:\r\r" +
                  c.linie +
                  "\rStawki podatkowe:\r\rPTU A: 23 %\rPTU B: 8 %\rPTU C: 5 %\rPTU D: "
                  "REZERWA\rPTU E: REZERWA\rPTU F: REZERWA\rPTU G: ZWOL.")
        << int(c.grupa);
  }
}

// Every rate is 32768, the REZERWA word that the record writes as 0x80:0x00. The dialog proposes
// 23, 8 and 5, reserve for D to F and exempt for G. Afterwards the register holds those words,
// with 16384 (0x4000, ZWOLNIONA) for G.
TEST_F(FiskalizacjaTest, RegisterWithoutRatesIsFiscalisedWithTheProposedRates) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("tax", "32768 32768 32768 32768 32768 32768 32768"));
  // Yes to the warning, to the confirmation and to the header printout question.
  answers = {IDYES, IDYES, IDYES};
  std::vector<std::string> teksty;
  std::vector<bool> rezerwa, zwolniona;
  modalAnswers.push_back([&](TForm& f) {
    for (int n = 0; n < 7; ++n) {
      teksty.push_back(fStawkiPodatkowe->me[n]->Text());
      rezerwa.push_back(fStawkiPodatkowe->cbR[n]->Checked());
      zwolniona.push_back(fStawkiPodatkowe->cbZ[n]->Checked());
    }
    fStawkiPodatkowe->Button1Click(&f);
    return f.ModalResult();
  });
  W->bFiskalizacja->Click();

  EXPECT_EQ(teksty, (std::vector<std::string>{"23", "8", "5", "0", "0", "0", "0"}));
  EXPECT_EQ(rezerwa, (std::vector<bool>{false, false, false, true, true, true, false}));
  EXPECT_EQ(zwolniona, (std::vector<bool>{false, false, false, false, false, false, true}));
  // Four boxes in order: warning, confirmation, printout question and the final information.
  ASSERT_EQ(boxes.size(), 4u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text.rfind(kOstrzezenie, 0), 0u);
  EXPECT_EQ(boxes[1].title, "Pytanie");
  EXPECT_NE(boxes[1].text.find("SKLEP\r"), std::string::npos);
  EXPECT_NE(boxes[1].text.find("NIP 111-111-11-11\r"), std::string::npos);
  EXPECT_NE(boxes[1].text.find("PTU A: 23 %\rPTU B: 8 %\rPTU C: 5 %\rPTU D: REZERWA"),
            std::string::npos);
  EXPECT_NE(boxes[2].text.find("Wydrukowano testowy wydruk nagłówka."), std::string::npos);
  EXPECT_EQ(boxes[3].text, "Kasa pracuje w trybie fiskalnym");
  EXPECT_EQ(boxes[3].title, "Informacja");
  EXPECT_GE(beeps(), 4);
  EXPECT_TRUE(fiskalna());
  EXPECT_EQ(zorpisim::RegisterValue("tax"), "2300 800 500 32768 32768 32768 16384");
  EXPECT_TRUE(klawiszeWlaczone());
  // The timeout field is back at 5 once the run ends.
  EXPECT_EQ(timeoutWKonfigTxt(), "5");
  // The record went out with the longer timeout.
  bool rekord = false;
  // Looks for the __PoSekwSt call whose "in" file has a fourth line starting "$0x72". The
  // KONFIG.TXT sent with that call must carry 50 between tabs.
  for (const auto& c : zorpisim::LoggedCalls()) {
    auto in = c.files.find("in");
    if (c.function != "__PoSekwSt" || in == c.files.end() || in->second.size() < 4 ||
        in->second[3].rfind("$0x72", 0) != 0)
      continue;
    rekord = true;
    auto k = c.files.find("KONFIG.TXT");
    ASSERT_NE(k, c.files.end());
    EXPECT_NE(k->second.at(0).find("\t50\t"), std::string::npos) << k->second.at(0);
  }
  EXPECT_TRUE(rekord);
  // The exchange files are removed after the run.
  EXPECT_FALSE(FileExists("in"));
  EXPECT_FALSE(FileExists("out"));
}

// Clearing the call log before the click makes any logged __PoSekwSt come from this run. None may
// appear before the refusal.
TEST_F(FiskalizacjaTest, FirstGenerationRegisterIsRefusedBeforeAnyStatusRead) {
  ASSERT_TRUE(zorpisim::SetRegister(28, 1));
  zorpisim::ClearCallLog();
  W->bFiskalizacja->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Program nie obsluguje fiskalizacji kas I generacji ani drukarek "
                            "fiskalnych."});
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE(c.function, "__PoSekwSt");
  EXPECT_TRUE(klawiszeWlaczone());
}

TEST_F(FiskalizacjaTest, FiscalRegisterIsOnlyReported) {
  // A status starting with 3B is reported as fiscal at once, with no warning box.
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "3B 01 00 20 00"));
  W->bFiskalizacja->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Kasa pracuje już w trybie fiskalnym"});
  EXPECT_EQ(boxes[0].title, "Informacja");
}

// Each status fails one check, which is the second box. Plain faults are titled "Błąd", and offers
// to set or check again are titled "Uwaga". No dialog opens, the keys come back and the register
// stays non-fiscal.
TEST_F(FiskalizacjaTest, EachFailedCheckEndsAfterItsMessage) {
  const struct {
    const char* status;
    const char* tekst;
    const char* tytul;
  } cases[] = {
      {"32 01 00 20 00", "Brak danych producenta", "Błąd"},
      {"37 01 00 20 00", "Moduł fiskalny w trybie TYLKO ODCZYT", "Błąd"},
      {"33 81 00 20 00", "Brak komunikacji z kontrolerem drukarki.", "Błąd"},
      {"31 01 00 20 00", "Brak danych użytkownika.\r          Czy ustawić?", "Uwaga"},
      {"33 01 00 00 00",
       "Zwora serwisowa jest w pozycji normalnej.\r   Czy sprawdzić stan zwory ponownie?   ",
       "Uwaga"},
      {"33 01 02 20 00",
       "Brak papieru lub podniesiona głowica drukarki.\r           Czy sprawdzić ponownie?",
       "Uwaga"},
      {"33 01 08 20 00",
       "Zbyt niskie napięcie akumulatora na pakiecie głównym (podtrzymującego CMOS).", "Błąd"},
      {"33 01 01 20 00", "Znaki do wydrukowania.", "Błąd"},
      {"33 00 00 20 00",
       "Wejdź do funkcji 'PROGRAM SERWISU Z PC' na kasie.\r                 Czy sprawdzić "
       "ponownie?",
       "Uwaga"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(zorpisim::SetRegisterValue("status", c.status));
    boxes.clear();
    modals.clear();
    // Yes passes the warning, and No declines any offer to set or check again, so each case ends
    // after its own message.
    answers = {IDYES, IDNO};
    W->bFiskalizacja->Click();
    ASSERT_EQ(boxes.size(), 2u) << c.status << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[1].text, c.tekst) << c.status;
    EXPECT_EQ(boxes[1].title, c.tytul) << c.status;
    EXPECT_TRUE(modals.empty()) << c.status;
    EXPECT_TRUE(klawiszeWlaczone()) << c.status;
    EXPECT_FALSE(fiskalna()) << c.status;
  }
}

// The handler moves the jumper to ready when asked, so the recheck passes. The confirmation is
// answered No, which ends the run without fiscalising after three boxes.
TEST_F(FiskalizacjaTest, CheckingAgainGoesOnOnceTheStateIsRight) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "33 01 00 00 00"));
  // Yes to the warning; the jumper question is answered after the jumper was moved.
  std::vector<std::string> teksty;
  SetMessageBoxHandler([&](const MessageBoxRequest& r) {
    teksty.push_back(r.text);
    // Answering Yes here makes the code read the status again, now ready.
    if (r.text.rfind("Zwora serwisowa", 0) == 0) zorpisim::SetRegisterValue("status", kGotowa);
    return r.text.rfind("Czy poniższe", 0) == 0 ? IDNO : IDYES;
  });
  akceptujStawki();
  W->bFiskalizacja->Click();
  ASSERT_EQ(teksty.size(), 3u);
  EXPECT_EQ(teksty[1].rfind("Zwora serwisowa", 0), 0u);
  EXPECT_EQ(teksty[2].rfind("Czy poniższe", 0), 0u);
  EXPECT_FALSE(fiskalna());
}

// A receipt counter of 3 stops the run after the warning, before any dialog opens.
TEST_F(FiskalizacjaTest, NonZeroReceiptCounterAsksForADailyReport) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("receipt", "3"));
  answers = {IDYES};
  W->bFiskalizacja->Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text,
            "      Niezerowy licznik paragonów.\r Należy wykonać raport fiskalny dobowy \r        "
            "i ponowić fiskalizację.");
  EXPECT_TRUE(modals.empty());
}

// The register's words are offered as they are: 2300 as "23", 850 as "8,5", and 16384 as "0" with
// exempt ticked. 32768 shows as reserve. Returning mrNo from the dialog ends the run after the
// warning alone.
TEST_F(FiskalizacjaTest, ExistingRatesAreOfferedAsTheyAre) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("tax", "2300 850 16384 32768 32768 32768 32768"));
  const char saved = DecimalSeparator;
  DecimalSeparator = ',';
  answers = {IDYES};
  std::vector<std::string> teksty;
  modalAnswers.push_back([&](TForm&) {
    for (int n = 0; n < 3; ++n) teksty.push_back(fStawkiPodatkowe->me[n]->Text());
    teksty.push_back(fStawkiPodatkowe->cbZ[2]->Checked() ? "Z" : "-");
    teksty.push_back(fStawkiPodatkowe->cbR[3]->Checked() ? "R" : "-");
    return mrNo;
  });
  W->bFiskalizacja->Click();
  DecimalSeparator = saved;
  EXPECT_EQ(teksty, (std::vector<std::string>{"23", "8,5", "0", "Z", "R"}));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(fiskalna());
}

// The check's box names the line it read, below its own text.
TEST_F(FiskalizacjaTest, WrongTaxNumberEndsBeforeTheConfirmation) {
  const struct {
    const char* linia;
    const char* tekst;
  } cases[] = {
      {"111-111-11-11",
       "NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r     Brak słowa 'NIP' w ciągu znaków     "
       "\r\rSprawdzana linia danych użytkownika (nagłówka): 6, \"111-111-11-11\"."},
      {"",
       "NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r                      Brak cyfr w ciągu "
       "znaków.         \r\rSprawdzana linia danych użytkownika (nagłówka): 6, pusta."},
      // A wrong check digit asks; No ends.
      {"NIP 123",
       "NUMER NIP ZOSTAŁ WPROWADZONY NIEPRAWIDŁOWO\r   Program wykrył błędną sumę kontrolną.  "
       "\rAby ponownie wprowadzić NIP naciśnij NIE. \r      Aby kontynuować naciśnij TAK.       "
       "\r\rSprawdzana linia danych użytkownika (nagłówka): 6, \"NIP 123\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.linia);
    ASSERT_TRUE(zorpisim::StoreLines(
        "naglowek", {"$1\tSKLEP\t0\t0", "$2\t\t0\t0", "$3\t\t0\t0", "$4\tNIP 111-111-11-11\t0\t0",
                     "$5\t\t0\t0", std::string("$6\t") + c.linia + "\t0\t0"}));
    boxes.clear();
    answers = {IDYES, IDNO};
    akceptujStawki();
    W->bFiskalizacja->Click();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[1].text, c.tekst);
    EXPECT_EQ(boxes[1].title, "Błąd");
    EXPECT_FALSE(fiskalna());
  }
}

// A register met for the first time holds the sample shop, on which the whole fiscalisation can be
// rehearsed: its header keeps the tax-payer number on the line the check reads, and its service
// jumper stands as a technician sets it. Only the sequence's own questions are answered Yes.
TEST_F(FiskalizacjaProgramu, TheSampleShopIsFiscalised) {
  // Each confirmation line is padded to 40 characters: 3 + 16 + 21 for the shop name and 17 + 23
  // for the NIP line.
  ASSERT_TRUE(zorpisim::SetSampleShop(true));
  std::vector<std::string> teksty;
  SetMessageBoxHandler([&](const MessageBoxRequest& r) {
    teksty.push_back(r.text);
    for (const char* pytanie : {kOstrzezenie, "Czy poniższe dane do fiskalizacji",
                                "Wydrukowano testowy wydruk nagłówka."})
      if (r.text.find(pytanie) != std::string::npos) return IDYES;
    return IDNO;
  });
  akceptujStawki();
  W->bFiskalizacja->Click();
  ASSERT_EQ(teksty.size(), 4u) << ::testing::PrintToString(teksty);
  // The lines as the register keeps them, padded to its printer's width.
  EXPECT_NE(teksty[1].find("\r   SKLEP SYMULOWANY" + std::string(21, ' ') + "\r"),
            std::string::npos)
      << teksty[1];
  EXPECT_NE(teksty[1].find("\rNIP 123-456-78-19" + std::string(23, ' ') + "\r"), std::string::npos)
      << teksty[1];
  EXPECT_EQ(teksty[3], "Kasa pracuje w trybie fiskalnym");
  EXPECT_TRUE(fiskalna());
}

// When the switch box appears, the handler fails the next __PoSekwSt call with code 21. The run
// still restores the timeout to 5, gives the keys back and ends on a box whose title starts with
// "Błąd".
TEST_F(FiskalizacjaTest, FailedRecordLeavesTheTimeoutAsItWas) {
  SetMessageBoxHandler([&](const MessageBoxRequest& r) {
    boxes.push_back(r);
    if (r.text.find(kPrzelaczenie) != std::string::npos) zorpisim::FailNextCall(21, "__PoSekwSt");
    return IDYES;
  });
  akceptujStawki();
  W->bFiskalizacja->Click();
  EXPECT_FALSE(fiskalna());
  EXPECT_EQ(timeoutWKonfigTxt(), "5");
  EXPECT_TRUE(klawiszeWlaczone());
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().title.rfind("Błąd", 0), 0u) << boxes.back().text;
}

// fiscalresult 21 gives the NAK text and 123 the missing-report text. Both are titled "Błąd" and
// leave the register non-fiscal.
TEST_F(FiskalizacjaTest, RefusedRecordAsksForADailyReport) {
  const struct {
    const char* wynik;
    std::string tekst;
  } cases[] = {
      {"21",
       "Kasa odpowiedziała NAK na sekwencję fiskalizacji.\r    Należy wykonać raport dobowy i "
       "ponowić fiskalizację."},
      {"123",
       "Nie wykonano raportu zmienionych/skasowanych/nowych towarów.\r    Należy wykonać raport "
       "dobowy i ponowić fiskalizację."},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(zorpisim::SetRegisterValue("fiscalresult", c.wynik));
    boxes.clear();
    answers = {IDYES, IDYES, IDYES};
    akceptujStawki();
    W->bFiskalizacja->Click();
    ASSERT_FALSE(boxes.empty()) << c.wynik;
    EXPECT_EQ(boxes.back().text, c.tekst);
    EXPECT_EQ(boxes.back().title, "Błąd");
    EXPECT_FALSE(fiskalna()) << c.wynik;
  }
}

// Any other result byte, here 22, is shown through TekstNumeruBledu, and NumerBledu is left at 0.
TEST_F(FiskalizacjaTest, OtherAnswerBytesAreShownAsErrorNumbers) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("fiscalresult", "22"));
  answers = {IDYES, IDYES, IDYES};
  akceptujStawki();
  W->bFiskalizacja->Click();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, TekstNumeruBledu(22));
  EXPECT_EQ(NumerBledu, 0);
  EXPECT_FALSE(fiskalna());
}

// The missing card is offered for a recheck. Answering No ends after two boxes.
TEST_F(FiskalizacjaTest, RegisterWithoutItsCardAsksToCheckAgain) {
  ASSERT_TRUE(zorpisim::SetRegister(137, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("ecopy", "0 2048 2000 0"));
  answers = {IDYES, IDNO};
  W->bFiskalizacja->Click();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[1].text, "Brak włożonej karty SD.\rCzy sprawdzić ponownie?");
  EXPECT_FALSE(fiskalna());
}

// Dialogs open in the order clock, header, rates. Each earlier answer moves the simulated status
// on, so the next check passes. The rates dialog returns mrNo, which ends the run.
TEST_F(FiskalizacjaTest, ErasedClockAndMissingUserDataAreSetOnTheWay) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("cmoserror", "0"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "31 11 00 20 00"));
  answers = {IDYES, IDYES, IDYES};
  modalAnswers.push_back([](TForm&) {
    zorpisim::SetRegisterValue("status", "31 01 00 20 00");
    ZegarUstawiony = true;
    return mrYes;
  });
  modalAnswers.push_back([](TForm&) {
    zorpisim::SetRegisterValue("status", kGotowa);
    UzytkownikUstawiony = true;
    return mrCancel;
  });
  modalAnswers.push_back([](TForm&) { return mrNo; });
  W->bFiskalizacja->Click();
  EXPECT_EQ(modals, (std::vector<std::string>{"fUstawZegar", "OknoNaglowek", "fStawkiPodatkowe"}));
  // The type query may meet the erased clock first; either way the clock is asked for once.
  const auto t = boxTexts();
  ASSERT_EQ(t.size(), 3u) << ::testing::PrintToString(t);
  EXPECT_EQ(std::count(t.begin(), t.end(), "Skasowana pamięć CMOS.\r   Czy ustawić zegar?"), 1);
  EXPECT_EQ(t[2], "Brak danych użytkownika.\r          Czy ustawić?");
  EXPECT_TRUE(klawiszeWlaczone());
}

// No answer is queued for the header window, so user data stay missing. The run ends after two
// boxes, and the header window is the only dialog opened.
TEST_F(FiskalizacjaTest, UserDataNotWrittenInTheHeaderWindowEnds) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "31 01 00 20 00"));
  answers = {IDYES, IDYES};
  W->bFiskalizacja->Click();
  EXPECT_EQ(modals, std::vector<std::string>{"OknoNaglowek"});
  EXPECT_EQ(boxes.size(), 2u);
}
