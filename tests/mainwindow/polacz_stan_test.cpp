// The state page after the identity-and-settings readout, and its refresh.
#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// A fixture that starts the program in SetUp, so each test sets up the simulated register first
// and only then calls polacz, which reads everything in one go. The tests then check the state
// page's labels, the global values the readout fills, and the status bar.
class StanTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    W = OknoGlowne;
  }
  void polacz() { W->KlawPolacz->click(); }
  // Copies mStatus line by line into a vector, so a whole list can be compared in one EXPECT_EQ
  // and a failure prints every line.
  std::vector<std::string> memo() const {
    std::vector<std::string> out;
    for (int i = 0; i < W->mStatus->Lines().Count(); ++i) out.push_back(W->mStatus->Lines()[i]);
    return out;
  }
  static void naglowek(const std::vector<std::string>& linie) {
    // Stores the header lines in the simulator under "naglowek". Each line is "$n", then the text,
    // then two flags.
    ASSERT_TRUE(zorpisim::StoreLines("naglowek", linie));
  }
  TOknoGlowne* W = nullptr;
};

}  // namespace

TEST_F(StanTest, RegisterWithCardShowsItsWholeState) {
  ASSERT_TRUE(zorpisim::SetRegister(140, 4));
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "3F 81 4A 20 03"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("unique", "ABC12345678"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("tax", "2300 800 500 0 16384 32768 32768"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("receipt", "12"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("report", "31"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("record", "45"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("ecopy", "1 2048 2000 1"));
  // The first line is flagged wide, so the six characters "ABCDEF" come back as "ABC". The second
  // line is passed through PrzerobNapisNaLatin2 before it is stored.
  naglowek({"$1\tABCDEF\t1\t0", "$2\t" + PrzerobNapisNaLatin2("UL. ŁĄKOWA 2") + "\t0\t0",
            "$3\t\t0\t0", "$4\tNIP 123\t0\t0", "$5\t\t0\t0", "$6\t\t0\t0"});
  polacz();
  // Any box here means the readout failed, and every label check below would then be testing stale
  // text.
  ASSERT_EQ(boxTexts(), std::vector<std::string>{});

  EXPECT_EQ(W->lTypKasy->Caption(), "KESTR QOZ E 20479 PLU NR KASY: 4");
  EXPECT_EQ(W->lNumerUnikatowy->Caption(), "Numer unikatowy: ABC12345678");
  // The date and time come from the clock, so only the caption's start and its separator are
  // checked.
  EXPECT_EQ(W->lDataICzas->Caption().rfind("Data: ", 0), 0u);
  EXPECT_NE(W->lDataICzas->Caption().find(", godzina: "), std::string::npos);
  // The tax values map to the rates in order: 2300 becomes 23.00 %, 800 becomes 8.00 %, 16384
  // becomes ZWOLNIONA, and 32768 becomes REZERWA.
  EXPECT_EQ(W->lStawkiPodatkowe->Caption(),
            "STAWKI PODATKOWE: \rA=23.00 %\rB=8.00 %\rC=5.00 %\rD=0.00 %\rE=ZWOLNIONA\rF=REZERWA"
            "\rG=REZERWA");
  EXPECT_EQ(W->lStawkiPodatkowe->Color(), clBtnFace);
  EXPECT_EQ(W->lNumerParagonu->Caption(), "Nr ostatniego wystawionego paragonu    : 12");
  // The simulated report value 31 is shown as 30.
  EXPECT_EQ(W->lNumerRaportu->Caption(), "Nr ostatniego wystawionego raportu dob.: 30");
  EXPECT_EQ(W->lNumerRekordu->Caption(), "Nr ostatniego rekordu w pam. fiskalnej  : 45");
  EXPECT_EQ(W->lTrybZ_O->Caption(), "TRYB:                                   TYLKO ODCZYT,");
  EXPECT_EQ(W->lTrybZ_O->FontColor(), clRed);
  EXPECT_EQ(W->lTrybSzkol->Caption(), "FISKALNY   ");
  EXPECT_EQ(W->lWersja->Caption(), "WERSJA PROGRAMU: 3");
  EXPECT_EQ(W->lZwora->Caption(), "ZWORA :                              POZYCJA SERWISOWA");
  EXPECT_EQ(W->lZwora->Color(), clYellow);
  // A line printed wide is cut to half; lines come from code page 852.
  EXPECT_EQ(W->lUzytkownik->Caption(),
            "DANE UŻYTKOWNIKA (NAGŁÓWEK): \r\rABC\rUL. ŁĄKOWA 2\r\rNIP 123\r\r\r");
  // The readout also fills the global DaneNaglowkaZKasy. Linie[1] holds the second line back as
  // "UL. ŁĄKOWA 2".
  EXPECT_TRUE(DaneNaglowkaZKasy.Wpisane);
  EXPECT_EQ(DaneNaglowkaZKasy.Uklad, 4);
  EXPECT_TRUE(DaneNaglowkaZKasy.Szeroki[0]);
  EXPECT_EQ(DaneNaglowkaZKasy.Linie[1], "UL. ŁĄKOWA 2");
  // The card lines come from ecopy "1 2048 2000 1". The used space is the capacity 2048 minus the
  // free 2000, which gives 48 MB.
  EXPECT_EQ(memo(), (std::vector<std::string>{
                        "Włączona opcja \"PROGRAM SERWISU Z PC\"",
                        "Brak komunikacji z kontrolerem drukarki",
                        "Brak papieru",
                        "Zbyt niskie napięcie akumulatora",
                        "Wydruk zatrzymany z powodu braku papieru",
                        "ZWORA ZW1 PRZESTAWIONA",
                        "BRAK ZEWNĘTRZNEGO NAPIĘCIA ZASILANIA",
                        "Pojemność karty: 2048 MB",
                        "Zajęte na karcie: 48 MB",
                        "Wolne miejsce na karcie: 2000 MB",
                        "Zajętych bloków w pamięci podręcznej: 1",
                    }));
  // A type 140 register selects XEQKLAW.TXT as its key file.
  EXPECT_EQ(W->NazwaPlikuKlawisz->Text(), "XEQKLAW.TXT");
}

TEST_F(StanTest, ClearStatusItemsAddNothingButMissingProducerData) {
  ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "00 00 00 00 00"));
  polacz();
  // With all status bytes at zero, the only line left in the memo is the one about missing
  // producer data.
  EXPECT_EQ(memo(), std::vector<std::string>{"Brak danych producenta!!!"});
  EXPECT_EQ(W->lTrybZ_O->Caption(), "TRYB:                                   ZAPIS/ODCZYT,");
  EXPECT_EQ(W->lTrybZ_O->FontColor(), clBlack);
  EXPECT_EQ(W->lTrybSzkol->Caption(), "SZKOLENIOWY");
  EXPECT_EQ(W->lWersja->Caption(), "WERSJA PROGRAMU: 0");
  EXPECT_EQ(W->lZwora->Caption(), "ZWORA :                              POZYCJA NORMALNA");
  EXPECT_EQ(W->lZwora->Color(), clBtnFace);
}

// The value 32768 in all seven tax slots shows as BRAK STAWEK. A header whose first line holds
// only spaces and whose other lines are empty counts as no user data, so Wpisane stays false.
TEST_F(StanTest, NoTaxRatesAndNoUserDataAreShownInYellow) {
  ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("tax", "32768 32768 32768 32768 32768 32768 32768"));
  naglowek({"$1\t  \t0\t0", "$2\t\t0\t0", "$3\t\t0\t0", "$4\t\t0\t0", "$5\t\t0\t0", "$6\t\t0\t0"});
  polacz();
  EXPECT_EQ(W->lStawkiPodatkowe->Caption(), "STAWKI PODATKOWE: \r       BRAK STAWEK");
  EXPECT_EQ(W->lStawkiPodatkowe->Color(), clYellow);
  EXPECT_EQ(W->lUzytkownik->Caption(), "DANE UŻYTKOWNIKA (NAGŁÓWEK):\rBRAK");
  EXPECT_EQ(W->lUzytkownik->Color(), clYellow);
  EXPECT_FALSE(DaneNaglowkaZKasy.Wpisane);
}

// This uses the same tax string as the first test, where G showed REZERWA. With taxrates set to 6,
// the G entry is left out.
TEST_F(StanTest, ARegisterWithSixTaxRatesShowsNoRateG) {
  ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("tax", "2300 800 500 0 16384 32768 32768"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("taxrates", "6"));
  polacz();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(W->lStawkiPodatkowe->Caption(),
            "STAWKI PODATKOWE: \rA=23.00 %\rB=8.00 %\rC=5.00 %\rD=0.00 %\rE=ZWOLNIONA\rF=REZERWA");
}

TEST_F(StanTest, AnIdentityAnswerWithoutItsSecondLineShowsOneError) {
  ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  // The next identity call is answered without its second line. The connect must show exactly one
  // box, with error 11, and stay OFF LINE.
  ASSERT_TRUE(zorpisim::AnswerNextCall("__X000012X", {"#1", "#", "#", "$ZOR1\t1\t103"}));
  polacz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{TekstNumeruBledu(11)});
  EXPECT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
}

TEST_F(StanTest, FirstGenerationRegisterHidesWhatItCannotTell) {
  ASSERT_TRUE(zorpisim::SetRegister(31, 6));
  polacz();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(ObslugiwanaKasa1Generacji);
  // The readout knows no type 31; the connect's own list does.
  EXPECT_EQ(W->lTypKasy->Caption(), "NIEZNANE URZĄDZENIE, NR KASY: 6");
  EXPECT_EQ(W->StatusBar->PanelText(1), "Kestr 20479 PLU, NR KASY: 6");
  EXPECT_FALSE(W->lUzytkownik->Visible());
}

TEST_F(StanTest, RefreshRepeatsTheReadout) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 2));
  polacz();
  // Raising the receipt value only after the connect shows whether the refresh reads the register
  // again or reuses the first readout.
  ASSERT_TRUE(zorpisim::SetRegisterValue("receipt", "77"));
  // The row is unticked before the refresh, so the check after it can see whether the refresh
  // ticks it again.
  W->CheckTowary->setCheckedProp(false);
  W->bOdswiez->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(W->lNumerParagonu->Caption(), "Nr ostatniego wystawionego paragonu    : 77");
  EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE");
  EXPECT_EQ(W->StatusBar->PanelText(1), "KESTR QOZ 61439 PLU, NR KASY: 2");
  EXPECT_EQ(W->StatusBar->PanelText(2), "COM1,  9600");
  EXPECT_FALSE(W->CheckTowary->Checked());  // the refresh ticks no row
  EXPECT_TRUE(W->bOdswiez->Enabled());
  EXPECT_TRUE(W->tsStatus->TabVisible());
}

TEST_F(StanTest, RefreshOfASwitchedOffDeviceGoesBackToTheConnectionPage) {
  polacz();
  ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE");
  // Error 21 on the identity call during the refresh stands for a device that has gone silent. The
  // window must hide both data tabs and go back to the connection page.
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__X000012X"));
  W->bOdswiez->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, TekstNumeruBledu(21));
  EXPECT_FALSE(W->tsStatus->TabVisible());
  EXPECT_FALSE(W->tsDane->TabVisible());
  EXPECT_EQ(W->pcGlowna->ActivePage(), W->tsKomunikacja);
  // The bar still names the register the next action reaches.
  EXPECT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
  EXPECT_EQ(W->StatusBar->PanelText(1), "NR KASY: 1");
  EXPECT_EQ(W->StatusBar->PanelText(2), "COM1,  9600");
  EXPECT_TRUE(W->bOdswiez->Enabled());
}

TEST_F(StanTest, RefreshOfARegisterWithItsScaleSystemOn) {
  ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  std::vector<std::string> dn;
  // Only byte 12 of the 16 is set, and that switches the scale system on. After the refresh the
  // global value stays true and the box stays enabled, but it is unticked.
  for (int i = 1; i <= 16; ++i)
    dn.push_back("$" + std::to_string(i) + "\t" + (i == 12 ? "1" : "0"));
  ASSERT_TRUE(zorpisim::StoreLines("dnbajty", dn));
  polacz();
  EXPECT_TRUE(UstawienieSystemWagGorloWlaczony);
  EXPECT_TRUE(W->CheckWaga->Checked());
  W->bOdswiez->click();
  EXPECT_TRUE(UstawienieSystemWagGorloWlaczony);
  EXPECT_TRUE(W->CheckWaga->Enabled());
  EXPECT_FALSE(W->CheckWaga->Checked());
}

TEST_F(StanTest, LabelPrinterShowsItsVersionLetter) {
  ASSERT_TRUE(zorpisim::SetRegister(61, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "43 01 00 00 00"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("letter", "D"));
  // An answer file left from an earlier call holds an X where the letter would be. The letter must
  // come from this call's own answer, which appends D to the version.
  writeFile("out",
            "#1\r\n#\r\n#\r\n$1\t2\tX\r\n");  // a stale answer must not be read as the letter
  polacz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(LiteraWersjiUqi, 'D');
  EXPECT_EQ(W->lWersja->Caption(), "WERSJA PROGRAMU: 4D");
  EXPECT_TRUE(W->lWersja->Visible());
}

TEST_F(StanTest, LabelPrinterLetterAfterAnOlderProgramRefusesTheFirstForm) {
  ASSERT_TRUE(zorpisim::SetRegister(37, 1));
  ASSERT_TRUE(zorpisim::SetRegisterValue("letter", "B"));
  // LiteraWersji is called without a connect, so KONFIG.TXT and the register number in
  // TypINrKasy[2] are set by hand.
  writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  TypINrKasy[2] = 1;
  // Error 25 on the first form still yields B with no box. Error 23 yields a blank letter and one
  // box showing that error.
  ASSERT_TRUE(zorpisim::FailNextCall(25, "__X000001X"));
  EXPECT_EQ(LiteraWersji(), 'B');
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  ASSERT_TRUE(zorpisim::FailNextCall(23, "__X000001X"));
  EXPECT_EQ(LiteraWersji(), ' ');
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, TekstNumeruBledu(23));
}
