// Moving every settings data set between the register and the settings files.
#include <functional>

#include "devicelink/D2BCKonw.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/serwis_00.h"
#include "devicelink/szybkosc.h"
#include "editors/edycjakartyrab.h"
#include "editors/edycjakartyrab_bity.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_plik.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "settings/ustawieniakestrnowa_waluty.h"

namespace {
using Odczyt2 = uint8_t (*)(char*, char*);
using Zapis1 = uint8_t (*)(char*);

const std::string& In() {
  return NazwyPlikow[1];
}

uint8_t Wywolaj(Odczyt2 f, const std::string& a, const std::string& b) {
  TypBCString x = String2BCString(a);
  TypBCString y = String2BCString(b);
  NumerBledu = f(x.data(), y.data());
  return static_cast<uint8_t>(NumerBledu);
}

// The file stamped with the register's number, then sent.
uint8_t Wyslij(Zapis1 f, const std::string& Plik) {
  ZmienNumerKasyWPliku(Plik, TypINrKasy[2]);
  TypBCString x = String2BCString(Plik);
  NumerBledu = f(x.data());
  return static_cast<uint8_t>(NumerBledu);
}

// Puts the backup copy back in place of the file.
void Przywroc(const std::string& Plik) {
  if (FileExists(Plik)) DeleteFile(Plik);
  RenameFile(NazwaKopiiZapasowej(Plik), Plik);
}

bool KasaZDodatkami() {
  switch (TypINrKasy[1]) {
    case 103:
    case 104:
    case 107:
    case 116:
    case 121:
    case 122:
    case 126:
      return true;
  }
  return false;
}

bool SzerokieSzybkosci() {
  const uint8_t t = TypINrKasy[1];
  return t == 116 || t == 121 || t == 122 || t == 126;
}

int Okno(const std::string& Tekst, const std::string& Tytul, unsigned Flagi) {
  return Application->MessageBox(Tekst, Tytul, Flagi);
}
}  // namespace

void TfUstawieniaKestrNowa::bOdczytZKasyClick(TObject*) {
  WylaczKlawisze();
  auto Stop = [this] {
    WlaczKlawisze();
    ObslugaNumeruBledu("", "", false);
  };
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, In())) return Stop();
  const std::string& PlikNrKasy = NazwyPlikow[20];
  if (!KopiaZapasowa(PlikNrKasy)) return Stop();
  if (Wywolaj(__ONrKasy, In(), PlikNrKasy) != 0) {
    Przywroc(PlikNrKasy);
    Dzwiek();
    return Stop();
  }
  if (Wywolaj(__ODKBajty, In(), NazwyPlikow[2]) != 0) {
    WlaczKlawisze();
    ObslugaNumeruBledu(In(), NazwyPlikow[2], false);
    return;
  }
  PrzepiszBity();
  const std::string& PlikKart = NazwyPlikow[25];
  if (!KopiaZapasowa(PlikKart)) return Stop();
  if (Wywolaj(__OKartRab, In(), PlikKart) != 0) {
    if (FileExists(NazwaKopiiZapasowej(PlikKart))) Przywroc(PlikKart);
    Dzwiek();
    if (NumerBleduJest(NAK))
      Okno("Kasa nie obsługuje zapisu/odczytu definicji kart rabatowych", "Uwaga",
           MB_ICONEXCLAMATION | MB_TASKMODAL);
    else
      ObslugaNumeruBledu("", "", false);
  } else if (OknoKartaRabatowa) {
    OknoKartaRabatowa->bOdczytajZPliku->Click();
  }
  const std::pair<Odczyt2, int> Zestawy[] = {{__ORabat, 21},  {__OSygPara, 41}, {__ONarzut, 22},
                                             {__ORNGMax, 37}, {__X000027X, 38}, {__OBajtMax, 12},
                                             {__OWaluta, 27}, {__OPBarkod, 24}};
  for (const auto& [f, nr] : Zestawy) {
    const std::string& Plik = NazwyPlikow[nr];
    if (!KopiaZapasowa(Plik)) return Stop();
    if (Wywolaj(f, In(), Plik) != 0) {
      Przywroc(Plik);
      Dzwiek();
      return Stop();
    }
  }
  if (KasaZDodatkami()) {
    for (int nr : {34, 33, 9})
      if (!KopiaZapasowa(NazwyPlikow[nr])) return Stop();
    const std::pair<Odczyt2, int> Dodatki[] = {{__ONrDodPa, 9}, {__OHalo, 33}, {__OSzufMax, 34}};
    for (const auto& [f, nr] : Dodatki) {
      const std::string& Plik = NazwyPlikow[nr];
      if (Wywolaj(f, In(), Plik) != 0 && !NumerBleduJest(NAK)) {
        if (FileExists(NazwaKopiiZapasowej(Plik))) Przywroc(Plik);
        return Stop();
      }
    }
  }
  const std::string& PlikLan = NazwyPlikow[36];
  if (Wywolaj(__OUstLAN, In(), PlikLan) != 0) {
    WlaczKlawisze();
    Dzwiek();
    DeleteFile(PlikLan);
    if (NumerBleduJest(NAK) || NumerBleduJest(NiepoprawnaOdpowiedzZKasy)) {
      Okno("Kasa nie obsługuje zapisu/odczytu ustawień interfejsu LAN, błąd: " +
               std::to_string(NumerBledu.load()),
           "Uwaga", MB_ICONEXCLAMATION | MB_TASKMODAL);
    } else {
      ObslugaNumeruBledu("", "", false);
      return;
    }
  } else {
    MakeOwnerOnly(PlikLan);
  }
  bOdczytajZPliku->Click();
  WlaczKlawisze();
}

void TfUstawieniaKestrNowa::bZapisDoKasyClick(TObject*) {
  setCursorProp(crHourGlass);
  ::WylaczKlawisze();
  const std::string Zapamietany = OdczytajZeStatusBar();
  ZapiszNaStatusBar("Zapis ...");
  auto Stop = [&](bool PoWywolaniu) {
    setCursorProp(crArrow);
    ZapiszNaStatusBar(Zapamietany);
    ::WlaczKlawisze();
    if (PoWywolaniu) ObslugaNumeruBledu("", "", false);
  };
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return Stop(false);
  TworzIn(TypINrKasy[2]);
  const std::string &Rabat = NazwyPlikow[21], &Narzut = NazwyPlikow[22],
                    &NrKasyPlik = NazwyPlikow[20];
  ZapiszRabatNarzutINrKasy(Rabat, Narzut, NrKasyPlik);
  if (Wyslij(__ZNrKasy, NrKasyPlik) != 0) return Stop(true);
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return Stop(false);
  TworzIn(TypINrKasy[2]);
  if (ZapiszKartyDoPliku()) {
    if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) {
      if (OknoGlowne && OknoGlowne->rgOperacja) OknoGlowne->rgOperacja->setEnabled(true);
      return Stop(false);
    }
    if (Wyslij(__ZKartRab, NazwyPlikow[25]) != 0) {
      Dzwiek();
      if (NumerBleduJest(NAK))
        Okno("Kasa nie obsługuje zapisu/odczytu definicji kart rabatowych", "Uwaga",
             MB_ICONEXCLAMATION);
      else
        ObslugaNumeruBledu("", "", false);
    } else if (Wyslij(__ZDKBajty, NazwyPlikow[29]) != 0) {
      return Stop(true);
    }
  }
  const std::string& Bajty = NazwyPlikow[12];
  if (Wywolaj(__OBajtMax, In(), Bajty) != 0) return Stop(true);
  ZapiszUstawieniaSerwisoweDoPlikow();
  TworzIn(TypINrKasy[2]);
  OdczytajNrKasyZKasyIZmienKonfigTxt();
  uint8_t Stary = 0;
  const auto Biezaca = [] { return static_cast<uint32_t>(ParametryKomunikacji.BaudRate); };
  ZmienKonfigTxt(Stary, 1, Biezaca(), TypINrKasy[2]);
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  _UstawieniePozostawiacOtwartyPortSzeregowy(true);
  ZmienKonfigTxt(Stary, 1, Biezaca(), TypINrKasy[2]);
  uint32_t Nowa = OdczytajSzybkoscZPliku(Bajty, SzerokieSzybkosci());
  if (Nowa != 9600 && Nowa != 19200 && Nowa != 28800 && Nowa != 57600) Nowa = Biezaca();
  if (Nowa != Biezaca())
    ZmienSzybkoscTransmisjiWKasie(static_cast<uint16_t>(Biezaca()), static_cast<uint16_t>(Nowa));
  if (OknoGlowne) {
    OknoGlowne->StatusBar->setPanelText(
        2, "COM" + std::to_string(ParametryKomunikacji.NrPort) + ",  " + std::to_string(Biezaca()));
    const uint32_t Szybkosci[] = {9600, 19200, 28800, 57600};
    for (int i = 0; i < 4; ++i)
      if (Szybkosci[i] == Biezaca()) OknoGlowne->GrupaSzybkosc->setItemIndex(i);
  }
  if (Wyslij(__ZBajtMax, Bajty) != 0) return Stop(true);
  ZmienKonfigTxt(Stary, 5, Biezaca(), TypINrKasy[2]);
  ZapiszNaStatusBar("Zapis...OK");
  ZapiszNaStatusBar(Zapamietany);
  const std::pair<std::function<void()>, std::pair<Zapis1, int>> Kolejne[] = {
      {[] { ZapiszWaluty(NazwyPlikow[27]); }, {__ZWaluta, 27}},
      {[] { ZapiszRabatNarzutDlaGrupy(); }, {__ZRNGrupa, 37}},
      {[] { ZapiszSygnalizacjeCoNParagon(NazwyPlikow[41]); }, {__ZSygPara, 41}},
      {[] { ZapiszUstawieniaX26X27(NazwyPlikow[38]); }, {__X000026X, 38}},
      {[] {}, {__ZRabat, 21}},
      {[] {}, {__ZNarzut, 22}},
      {[] { ZapiszPrzedrostkiDoPliku(NazwyPlikow[24]); }, {__ZPBarkod, 24}},
  };
  for (const auto& [Zapisz, Wysylka] : Kolejne) {
    Zapisz();
    if (Wyslij(Wysylka.first, NazwyPlikow[Wysylka.second]) != 0) return Stop(true);
  }
  if (KasaZDodatkami()) {
    const std::pair<Zapis1, int> Dodatki[] = {{__ZNrDodPa, 9}, {__ZHalo, 33}, {__ZSzufMax, 34}};
    for (const auto& [f, nr] : Dodatki) {
      if (Wyslij(f, NazwyPlikow[nr]) != 0 && !NumerBleduJest(NAK) &&
          !(nr == 34 && NumerBleduJest(NiekompletneDaneWPlikuWejsciowym))) {
        setCursorProp(crArrow);
        ZapiszNaStatusBar(Zapamietany);
        ::WlaczKlawisze();
        ObslugaNumeruBledu("", NazwyPlikow[nr], true);
        return;
      }
    }
  }
  const std::string& Lan = NazwyPlikow[36];
  if (ZapiszUstawieniaLAN(Lan, NrKasy)) {
    if (Wyslij(__ZUstLAN, Lan) != 0) {
      setCursorProp(crArrow);
      Dzwiek();
      if (!NumerBleduJest(NAK) && !NumerBleduJest(NiepoprawnaOdpowiedzZKasy)) return Stop(true);
      Okno("Niemożliwy zapis/odczyt ustawień LAN/WAN", "Uwaga", MB_ICONEXCLAMATION | MB_TASKMODAL);
    }
    setCursorProp(crArrow);
    Dzwiek();
    Okno("Zapisano ustawienia do kasy i plików.", "Informacja", MB_OK);
  }
  setCursorProp(crArrow);
  ::WlaczKlawisze();
}

void TfUstawieniaKestrNowa::bDefinicjaKartClick(TObject*) {
  if (OknoKartaRabatowa) OknoKartaRabatowa->ShowModal();
}
