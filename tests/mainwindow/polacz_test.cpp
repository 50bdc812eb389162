// Connecting to the simulated register and disconnecting a modem link: status bar, PLU capacity,
// data-page rows, state page and the refusals.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/filereplace.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/uIlDzw.h"
#include "settings/uZmianaHasla.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

class PolaczTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    W = OknoGlowne;
  }
  std::string panel(int i) const { return W->StatusBar->PanelText(i); }
  void polacz() {
    zorpisim::ClearCallLog();
    W->KlawPolacz->click();
  }
  int wywolaniaBiblioteki() {
    int n = 0;
    for (const auto& c : zorpisim::LoggedCalls()) n += c.function.rfind("__", 0) == 0;
    return n;
  }
  void niepolaczony() {
    EXPECT_EQ(panel(0), "OFF LINE");
    // The bar still names the register the next action reaches.
    EXPECT_EQ(panel(1).rfind("NR KASY: ", 0), 0u) << panel(1);
    EXPECT_NE(panel(2), "");
    EXPECT_FALSE(W->tsStatus->TabVisible());
    EXPECT_FALSE(W->tsDane->TabVisible());
    EXPECT_TRUE(W->KlawPolacz->Enabled());
  }
  void modem(const std::string& telefon, const std::string& haslo) {
    W->GrupaMux->setItemIndex(2);
    W->cbModkonf->setItemIndex(0);
    W->LiniaNrTel->setTextProp(telefon);
    W->LiniaHasloAutor->setTextProp(haslo);
  }
  TOknoGlowne* W = nullptr;
};

struct TypKasy {
  int typ, nr;
  const char* pasek;  // status panel 1
  uint16_t pojemnosc;
  bool kartyRabatowe, dodatkoweBarkody, rodzajeKasjerow;
  const char* plikKlawiszy;
};

}  // namespace

// One device per header class, a first-generation register and an unknown device.
TEST_F(PolaczTest, DeviceTypesGiveTheirStatusBarCapacityAndRows) {
  const TypKasy kasy[] = {
      {103, 3, "KESTR/KESTR JYN 10239 PLU, NR KASY: 3", 10239, true, true, false, "KLAWISZ.TXT"},
      {102, 1, "PEMU 2047 PLU, NR KASY: 1", 2047, false, false, false, "KLAWISZ.TXT"},
      {107, 7, "TAVI 511 PLU, NR KASY: 7", 511, false, false, false, "TAVIKLAW.TXT"},
      {109, 5, "SPRAWDZARKA QA/QB/QC 28671 PLU NR: 5", 28671, false, false, false, "KLAWISZ.TXT"},
      {29, 2, "NUVO JYN/VORKE/QUILM 4095 PLU, NR KASY: 2", 4095, false, false, false,
       "KLAWISZ.TXT"},
      {116, 1, "XEQ 6143 PLU, NR KASY: 1", 6143, false, true, false, "XEQKLAW.TXT"},
      {140, 4, "KESTR QOZ E 20479 PLU NR KASY: 4", 20479, false, true, true, "XEQKLAW.TXT"},
      {200, 1, "NIEZNANE URZĄDZENIE NR KASY: 1", 61439, false, false, false, "KLAWISZ.TXT"},
  };
  for (const TypKasy& k : kasy) {
    SCOPED_TRACE(k.typ);
    // Each device in a shop of its own: another register's line would stay.
    DeleteFile("KONFIG.TXT");
    ASSERT_TRUE(zorpisim::SetRegister(k.typ, k.nr));
    boxes.clear();
    polacz();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(panel(0), "ON LINE");
    EXPECT_EQ(panel(1), k.pasek);
    EXPECT_EQ(panel(2), "COM1,  9600");
    EXPECT_EQ(MaksymalnaIloscPLUWKasie, k.pojemnosc);
    EXPECT_EQ(TypINrKasy[1], k.typ);
    EXPECT_EQ(TypINrKasy[2], k.nr);
    EXPECT_TRUE(W->tsStatus->TabVisible());
    EXPECT_TRUE(W->tsDane->TabVisible());
    EXPECT_FALSE(W->tsZapisRownolegly->TabVisible());
    EXPECT_EQ(W->pcGlowna->ActivePage(), W->tsStatus);
    EXPECT_EQ(W->rgOperacja->ItemIndex(), 0);
    EXPECT_TRUE(W->CheckTowary->Checked());
    EXPECT_FALSE(W->CheckWaga->Checked());
    EXPECT_EQ(W->CheckKartRab->Checked(), k.kartyRabatowe);
    EXPECT_EQ(W->CheckDodatkoweBarkody->Checked(), k.dodatkoweBarkody);
    EXPECT_EQ(W->CheckRodzajeKasjerow->Checked(), k.rodzajeKasjerow);
    EXPECT_EQ(W->NazwaPlikuKlawisz->Text(), k.plikKlawiszy);
    EXPECT_TRUE(W->KlawPolacz->Enabled());
    // The request file and KONFIG.TXT name the connected register afterwards.
    EXPECT_EQ(readFile("KONFIG.TXT"),
              "$" + std::to_string(k.nr) + "\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    EXPECT_EQ(readFile("in"), "#" + std::to_string(k.nr) + "\r\n#\r\n#\r\n");
  }
}

TEST_F(PolaczTest, StatePageOfARegisterAndOfAPriceChecker) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  polacz();
  EXPECT_EQ(W->lTypKasy->Caption(), "KESTR QOZ 61439 PLU, NR KASY: 1");
  for (TLabel* l :
       {W->lNumerUnikatowy, W->lDataICzas, W->lStawkiPodatkowe, W->lNumerParagonu, W->lNumerRaportu,
        W->lNumerRekordu, W->lUzytkownik, W->lTrybZ_O, W->lTrybSzkol, W->lWersja, W->lZwora})
    EXPECT_TRUE(l->Visible()) << l->Name();
  EXPECT_TRUE(W->mStatus->Visible());

  ASSERT_TRUE(zorpisim::SetRegister(109, 5));
  polacz();
  EXPECT_EQ(W->lTypKasy->Caption(), "SPRAWDZARKA QA/QB/QC 28671 PLU, NR: 5");
  EXPECT_TRUE(W->lWersja->Visible());
  for (TLabel* l :
       {W->lNumerUnikatowy, W->lDataICzas, W->lStawkiPodatkowe, W->lNumerParagonu, W->lNumerRaportu,
        W->lNumerRekordu, W->lUzytkownik, W->lTrybZ_O, W->lTrybSzkol, W->lZwora})
    EXPECT_FALSE(l->Visible()) << l->Name();
  EXPECT_FALSE(W->mStatus->Visible());
}

TEST_F(PolaczTest, ModemFieldsAreCheckedBeforeAnyDeviceTraffic) {
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"   ", "TRAMSOLD"}, "Brak numeru telefonu"},
      {{"123", "TRAMSOL"}, "Długość hasła różna od 8 znaków"},
      {{"123", "TRAMSOLDX"}, "Długość hasła różna od 8 znaków"},
  };
  for (const auto& [pola, tekst] : cases) {
    boxes.clear();
    modem(pola.first, pola.second);
    const int przed = beeps();
    polacz();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Błąd w parametrach połączenia");
    EXPECT_EQ(boxes[0].text, tekst);
    EXPECT_EQ(beeps(), przed + 1);
    EXPECT_EQ(wywolaniaBiblioteki(), 0);
    EXPECT_EQ(panel(0), "OFF LINE");
    EXPECT_FALSE(W->tsStatus->TabVisible());
    EXPECT_FALSE(W->tsDane->TabVisible());
  }
}

TEST_F(PolaczTest, DeviceErrorsLeaveTheWindowOffLine) {
  for (int blad : {20, 21, 23}) {
    SCOPED_TRACE(blad);
    boxes.clear();
    ASSERT_TRUE(zorpisim::FailNextCall(blad, "__X000012X"));
    polacz();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, TekstNumeruBledu(static_cast<uint16_t>(blad)));
    EXPECT_EQ(boxes.size(), 1u);
    niepolaczony();
    EXPECT_EQ(MaksymalnaIloscPLUWKasie, 65535);
  }
  EXPECT_FALSE(ObslugiwanaKasa1Generacji);
}

TEST_F(PolaczTest, ARegisterThatRefusesTheIdentityIsNotConnected) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  ASSERT_TRUE(zorpisim::FailNextCall(24, "__X000012X"));
  polacz();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Kasa odpowiedziała NAK na sekwencję sterującą.");
  niepolaczony();
}

TEST_F(PolaczTest, AnAnswerFileThatVanishedFailsTheConnect) {
  // The device answered, but the answer cannot be read: stale labels must not pass for it.
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  polacz();
  ASSERT_EQ(panel(0), "ON LINE");
  writeFile("out", "#1\r\n#\r\n#\r\n$1\t0\r\n");         // an answer of another call
  ASSERT_TRUE(zorpisim::FailNextCall(0, "__X000012X"));  // a success that writes nothing
  boxes.clear();
  polacz();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, TekstNumeruBledu(6));
  niepolaczony();
}

TEST_F(PolaczTest, AFailedLastRequestFileWriteFailsTheConnect) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 4));
  // The data directory stops taking new files after the device has answered: the request
  // file for the register's own number cannot be made.
  std::optional<FrozenDir> zamrozony;
  const auto zaznacz = W->bWybierz->OnClick;
  W->bWybierz->OnClick = [&](TObject* s) {
    if (zaznacz) zaznacz(s);
    DeleteFile("in");
    zamrozony.emplace();
  };
  polacz();
  W->bWybierz->OnClick = zaznacz;
  ASSERT_TRUE(zamrozony && zamrozony->ok());
  zamrozony.reset();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{TekstNumeruBledu(6)});
  niepolaczony();
  EXPECT_EQ(MaksymalnaIloscPLUWKasie, 65535);
}

namespace {
int g_bladTrybu = 0;
// The mode of a new file refused as a disk without modes (FAT through FUSE) or a failing one does.
int OdmowaTrybu(int, mode_t) {
  errno = g_bladTrybu;
  return -1;
}
}  // namespace

// A file system that keeps no modes connects as any other; a write that really fails ends the
// attempt with its box and the button ready for the next one, the files as they were.
TEST_F(PolaczTest, AFolderThatRefusesModesConnectsAndAFailedWriteEndsTheAttempt) {
  const std::string konfig = "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n";
  const std::string zadanie = "#1\r\n#\r\n#\r\n$7\r\n";
  const struct {
    int blad;
    bool polaczono;
  } przypadki[] = {{EPERM, true}, {ENOTSUP, true}, {EIO, false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.blad);
    ASSERT_TRUE(zorpisim::SetRegister(126, 1));
    writeFile("KONFIG.TXT", konfig);
    writeFile("in", zadanie);  // the last run's request, not owner-only
    boxes.clear();
    g_bladTrybu = p.blad;
    SetModeCallForTests(OdmowaTrybu);
    polacz();
    SetModeCallForTests(nullptr);
    EXPECT_TRUE(W->KlawPolacz->Enabled());
    EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
    if (p.polaczono) {
      EXPECT_EQ(boxTexts(), std::vector<std::string>{});
      EXPECT_EQ(panel(0), "ON LINE");
      EXPECT_EQ(readFile("in"), "#1\r\n#\r\n#\r\n");
    } else {
      EXPECT_EQ(boxes.size(), 1u);
      niepolaczony();
      EXPECT_EQ(readFile("in"), zadanie);
    }
    // The attempt after it connects.
    boxes.clear();
    polacz();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(panel(0), "ON LINE");
  }
}

TEST_F(PolaczTest, KonfigDollarFileIsOfferedForDeletion) {
  writeFile("KONFIG.$$$", "x");
  answers = {IDNO};
  polacz();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text,
            "Wykryto pomocniczy plik konfiguracji KONFIG.$$$.\rCzy skasować ten plik i korzystać "
            "z pliku KONFIG.TXT?");
  EXPECT_TRUE(FileExists("KONFIG.$$$"));
  boxes.clear();
  answers = {IDYES};
  polacz();
  EXPECT_FALSE(FileExists("KONFIG.$$$"));
  EXPECT_EQ(panel(0), "ON LINE");
}

TEST_F(PolaczTest, ModemLinkIsStartedShownAndHungUp) {
  const std::string polaczenie = "MODEM-123";
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, polaczenie));
  ASSERT_TRUE(zorpisim::SetRegisterValue("modemversion", "2.07", polaczenie));

  W->bRozlacz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Informacja");
  EXPECT_EQ(boxes[0].text, "Brak połączenia między modemami.");

  modem("123", "TRAMSOLD");
  boxes.clear();
  polacz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(panel(0), "ON LINE");
  EXPECT_TRUE(PolaczenieModemowe);
  EXPECT_EQ(zorpisim::RegisterValue("link", polaczenie), "1");
  EXPECT_EQ(W->mStatus->Lines()[W->mStatus->Lines().Count() - 1],
            "Wersja kontrolera modemu kasowego: 2.07");

  W->bNumerWersji->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Wersja kontrolera: 2.07");

  // A link that is still up counts as started.
  boxes.clear();
  polacz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(panel(0), "ON LINE");

  boxes.clear();
  W->bRozlacz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Informacja");
  EXPECT_EQ(boxes[0].text, "Rozłączono połączenie modemowe");
  EXPECT_FALSE(PolaczenieModemowe);
  EXPECT_EQ(zorpisim::RegisterValue("link", polaczenie), "0");
}

TEST_F(PolaczTest, AFailedHangUpKeepsTheLink) {
  const std::string polaczenie = "MODEM-123";
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, polaczenie));
  modem("123", "TRAMSOLD");
  polacz();
  ASSERT_TRUE(PolaczenieModemowe);
  boxes.clear();
  ASSERT_TRUE(zorpisim::FailNextCall(33, "__ModStop"));
  W->bRozlacz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_TRUE(PolaczenieModemowe);
}

TEST_F(PolaczTest, ModemWindowsOpenFromTheServicePage) {
  W->GrupaMux->setItemIndex(2);  // the modem buttons serve a modem connection
  fZmianaHasla->mePoprzednie->setTextProp("STARE123");
  fZmianaHasla->meNowe1->setTextProp("NOWE1234");
  W->bModemHaslo->click();
  W->bZmianaDzwonkow->click();
  EXPECT_EQ(modals, (std::vector<std::string>{"fZmianaHasla", "fIlDzw"}));
  EXPECT_EQ(Trim(fZmianaHasla->mePoprzednie->Text()), "");
  EXPECT_EQ(Trim(fZmianaHasla->meNowe1->Text()), "");
}

TEST_F(PolaczTest, AVersionAnswerWithoutDataShowsNothing) {
  writeFile("out", "#1\r\n#\r\n#\r\n");
  ASSERT_TRUE(zorpisim::FailNextCall(0, "__ModNrWer"));  // succeeds, leaving "out" as it is
  // The register behind the modem is asked its number first.
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, "MODEM-123"));
  ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", "MODEM-123"));
  modem("123", "TRAMSOLD");
  boxes.clear();
  zorpisim::ClearCallLog();
  W->bNumerWersji->click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(zorpisim::LoggedCalls().back().function, "__ModNrWer");
}

TEST_F(PolaczTest, FirstGenerationRegisterShowsNoStateOfAnEarlierDevice) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  polacz();
  ASSERT_GT(W->mStatus->Lines().Count(), 0);
  ASSERT_TRUE(zorpisim::SetRegister(29, 1));
  polacz();
  EXPECT_EQ(panel(0), "ON LINE");
  EXPECT_EQ(W->mStatus->Lines().Count(), 0);
  EXPECT_EQ(W->lTrybSzkol->Caption(), "");
}

TEST_F(PolaczTest, AFieldTheLineCannotHoldStopsTheConnect) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, "MODEM-123"));
  modem("12:3", "TRAMSOLD");
  polacz();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(wywolaniaBiblioteki(), 0);
  niepolaczony();
}

// KONFIG.TXT listing other registers too: the connect and the save of the connection's
// parameters rewrite only the line of the register they are for, the others stay byte for byte.
TEST_F(PolaczTest, OtherRegistersLinesOfKonfigStayAsTheyAre) {
  const std::string Inne = "$3\tCOM3:19200:MUX0:1\t7\tKasa3 \x88\xa5ka";  // łąka in 852
  for (int nr : {1, 2}) {
    SCOPED_TRACE(nr);
    ASSERT_TRUE(zorpisim::SetRegister(126, nr));
    writeFile("KONFIG.TXT", "$2\tCOM2:19200:MUX0:1\t7\tKasa2\r\n" + Inne + "\r\n");
    // Number 2 is the register's on COM2: whether it moved to COM1 is asked, and answered No.
    if (nr == 2) answers = {IDNO, IDNO};
    boxes.clear();
    polacz();
    const std::string Wlasna = "$" + std::to_string(nr) + "\tCOM1:9600:MUX0:1\t5\tNelbo";
    // Register 1 has no line of its own, which goes last; the one on COM1 does not take
    // register 2's line unasked.
    EXPECT_EQ(readFile("KONFIG.TXT"), "$2\tCOM2:19200:MUX0:1\t7\tKasa2\r\n" + Inne + "\r\n" +
                                          (nr == 1 ? Wlasna + "\r\n" : std::string()));
    if (nr == 2) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_NE(boxes.back().flags & MB_YESNO, 0u) << boxes.back().text;
    }
    W->Button2->Click();
    EXPECT_NE(readFile("KONFIG.TXT").find(Inne + "\r\n"), std::string::npos);
    W->bRozlacz->click();
  }
}
