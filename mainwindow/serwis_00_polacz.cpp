// Connect and disconnect.
#include <arpa/inet.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/identyfikacja.h"
#include "devicelink/modem_kasowy.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/typykas.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "settings/s_e_ust.h"

namespace {
// Whether the library sees a LAN virtual serial port behind the port number on Windows 98.
bool PortWirtualnyLANWWindows98(uint8_t Port) {
  const char* Adres = PIPAdress(Port);
  if (!Adres || !*Adres) return false;
  in_addr Ip{};
  if (inet_pton(AF_INET, Adres, &Ip) != 1 || Ip.s_addr == 0 || Ip.s_addr == 0xFFFFFFFFu)
    return false;
  return WersjaSystemuOperacyjnego() == 1;
}
}  // namespace

void TOknoGlowne::PodlaczUslugi() {
  KlawPolacz->OnClick = [this](TObject* s) { KlawPolaczClick(s); };
  bRozlacz->OnClick = [this](TObject* s) { bRozlaczClick(s); };
  for (TButton* b : {RAPORTSTAN, TESTEPROM, RAPORTDOBOWY, ZMIAN})
    b->OnClick = [this](TObject* s) { RAPORTSTANClick(s); };
  bZegar->OnClick = [this](TObject* s) { bZegarClick(s); };
  KSprawdz->OnClick = [this](TObject* s) { KSprawdzClick(s); };
  bNumerWersji->OnClick = [this](TObject* s) { bNumerWersjiClick(s); };
  bZmianaDzwonkow->OnClick = [this](TObject* s) { bZmianaDzwonkowClick(s); };
  bModemHaslo->OnClick = [this](TObject* s) { bModemHasloClick(s); };
}

void TOknoGlowne::UstawStanNiepolaczony() {
  KlawPolacz->setEnabled(true);
  MaksymalnaIloscPLUWKasie = 65535;
  StatusBar->setPanelText(0, "OFF LINE");
  // The pages go with the register they were filled from; the bar still names the page's.
  KasaStanow_ = 0;
  PokazKaseNastepnejCzynnosci();
}

void TOknoGlowne::KlawPolaczClick(TObject*) {
  if (FileExists("konfig.$$$") &&
      Application->MessageBox("Wykryto pomocniczy plik konfiguracji KONFIG.$$$.\rCzy skasować ten "
                              "plik i korzystać z pliku KONFIG.TXT?",
                              "Uwaga", MB_YESNO | MB_TASKMODAL) == IDYES)
    DeleteFile("konfig.$$$");
  CzyZamykacCOMa = true;
  tsStatus->setTabVisible(false);
  tsDane->setTabVisible(false);
  tsZapisRownolegly->setTabVisible(false);

  if (GrupaMux->ItemIndex() == 2) {
    const char* Blad = nullptr;
    if (Trim(LiniaNrTel->Text()).empty())
      Blad = "Brak numeru telefonu";
    else if (LiniaHasloAutor->Text().size() != 8)
      Blad = "Długość hasła różna od 8 znaków";
    if (Blad) {
      Dzwiek();
      Application->MessageBox(Blad, "Błąd w parametrach połączenia", MB_ICONERROR | MB_TASKMODAL);
      return;
    }
  }

  MaksymalnaIloscPLUWKasie = 0;
  const TCursor Kursor = Screen->Cursor();
  Screen->setCursor(crHourGlass);
  KlawPolacz->setEnabled(false);
  auto Niepolaczony = [&] {
    UstawStanNiepolaczony();
    Screen->setCursor(Kursor);
  };

  // A failure thrown on the way (a file that cannot be written) ends the attempt as a refused
  // one does; its box is the exception hook's.
  try {
    KomunikacjaPrzezPortWirtualnyLANWWindows98 = false;
    try {
      KomunikacjaPrzezPortWirtualnyLANWWindows98 =
          PortWirtualnyLANWWindows98(static_cast<uint8_t>(sePortSzeregowy->Value()));
    } catch (...) {
    }

    uint8_t Wersja = 0;
    if (!OdczytajUstawieniaKasy(Wersja)) return Niepolaczony();
    bool BylBlad = false;
    UstawienieSystemWagGorloWlaczony = SystemWagGorloWlaczony(BylBlad);
    if (GrupaMux->ItemIndex() == 2) {
      std::string WersjaModemu;
      if (OdczytajNumerWersjiModemuKasowego(WersjaModemu))
        mStatus->Lines().Add("Wersja kontrolera modemu kasowego: " + WersjaModemu);
    }
    if (BylBlad) return Niepolaczony();

    Dzwiek();
    KlawPolacz->setEnabled(true);
    StatusBar->setPanelText(0, "ON LINE");

    rgOperacja->setItemIndex(0);
    bWybierz->Click();
    for (TCheckBox* c : {CheckWaga, CheckKartRab, CheckDodatkoweBarkody}) c->setCheckedProp(false);
    pcGlowna->setActivePage(tsStatus);
    for (TCheckBox* c : {CheckGrupy, CheckPlatnosci, CheckKlawTow, CheckWiazania, CheckUstawienia,
                         CheckRabat, CheckNarzut, CheckWierszy, CheckKartRab, CheckDodatkoweBarkody,
                         CheckWaga, CheckPodatki, CheckKasjerzy, CheckRodzajeKasjerow, CheckWaluty})
      c->setEnabled(true);
    CheckRodzajeKasjerow->setCheckedProp(false);

    const TOpisTypuKasy Opis = OpisTypuKasy(TypINrKasy[1], TWariantListyTypow::Polaczenie);
    MaksymalnaIloscPLUWKasie = Opis.Pojemnosc;
    UstawWierszeDlaTypuKasy(Opis, Wersja, true);
    StanyZKasyStrony(TekstTypuINumeruKasy(Opis, TypINrKasy[2]));

    Screen->setCursor(Kursor);
    // Without this register's KONFIG.TXT line every later call would reach the wrong register.
    if (!TworzInIKonfigTxt1(TypINrKasy[2], 0)) return Niepolaczony();
    tsStatus->setTabVisible(true);
    tsDane->setTabVisible(true);
    tsZapisRownolegly->setTabVisible(false);
  } catch (...) {
    Niepolaczony();
    throw;
  }
}

void TOknoGlowne::bRozlaczClick(TObject*) {
  if (!PolaczenieModemowe) {
    Application->MessageBox("Brak połączenia między modemami.", "Informacja",
                            MB_ICONWARNING | MB_TASKMODAL);
    return;
  }
  // The link open is the one the connect dialled. While the page shows that register, its line is
  // written from the page; after another number typed or another register picked, the hang-up
  // goes by the line the connect wrote, and no line changes.
  const uint8_t polaczona = NrZnanejKasyStrony();
  if (!StronaPokazujeZnanaKase() && polaczona != 0)
    TworzIn(polaczona);
  else if (!TworzInIKonfigTxt(NrKasyStronyKomunikacji()))
    return;
  TypBCString in = String2BCString(NazwyPlikow[1]);
  NumerBledu = __ModStop(in.data());
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu(NazwyPlikow[1], "", false);
    return;
  }
  PolaczenieModemowe = false;
  Application->MessageBox("Rozłączono połączenie modemowe", "Informacja",
                          MB_ICONINFORMATION | MB_TASKMODAL);
}
