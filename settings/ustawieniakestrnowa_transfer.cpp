// Moving every settings data set between the register and the settings files.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/numer_kasy.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_nrblad_zatrzymanie.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/szybkosc.h"
#include "editors/edycjakartyrab.h"
#include "editors/edycjakartyrab_bity.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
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

// A send the stamp stopped (the user kept a file a Ctrl-Z cut short, or it could not be
// written): the stamp has said so, and the run ends without another box.
bool WysylkaWstrzymana = false;

// The files the register took in this send, in order: a send stopped after some of them names
// them, as the register holds them now.
std::vector<std::string> Wyslane;

// The file stamped with the register's number, then sent.
uint8_t Wyslij(Zapis1 f, const std::string& Plik) {
  WysylkaWstrzymana = !ZmienNumerKasyWPliku(Plik, TypINrKasy[2]);
  if (WysylkaWstrzymana) return 0xFF;
  TypBCString x = String2BCString(Plik);
  NumerBledu = f(x.data());
  if (NumerBledu == 0) Wyslane.push_back(UpperCase(ExtractFileName(Plik)));
  return static_cast<uint8_t>(NumerBledu);
}

// What a box of a send stopped after some sets adds: the sets the register took.
std::string TekstWyslanych() {
  if (Wyslane.empty()) return "";
  std::string Lista;
  for (const std::string& p : Wyslane) Lista += (Lista.empty() ? "" : ", ") + p;
  return "\r\rZapis do kasy przerwano. Kasa przyjęła już ustawienia z plików: " + Lista +
         ".\rPozostałych ustawień nie wysłano.";
}

// A send stopped with the box of its own (a stamp's, a read's): the sets taken told apart.
void PowiedzWyslane() {
  if (Wyslane.empty()) return;
  Application->MessageBox(TekstWyslanych().substr(2), "Uwaga",
                          MB_OK | MB_ICONWARNING | MB_TASKMODAL);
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

// A write to the register keeps the window's own four buttons off while it runs, so that no
// second run starts while messages are pumped; the cursor, the status text and the buttons come
// back on every way out, an exception's too.
class TPrzebiegZapisu {
 public:
  explicit TPrzebiegZapisu(TfUstawieniaKestrNowa& o)
      : o_(o), zapamietany_(OdczytajZeStatusBar()), kasa_(KasaPaska()) {
    o_.setCursorProp(crHourGlass);
    o_.WylaczKlawisze();
    ZapiszNaStatusBar("Zapis ...");
  }
  TPrzebiegZapisu(const TPrzebiegZapisu&) = delete;
  TPrzebiegZapisu& operator=(const TPrzebiegZapisu&) = delete;
  ~TPrzebiegZapisu() {
    o_.setCursorProp(crArrow);
    PrzywrocPasek();
    o_.WlaczKlawisze();
  }
  // The status text as it was, but for the register: the run may have asked its number or
  // renumbered it.
  void PrzywrocPasek() const {
    ZapiszNaStatusBar(zapamietany_);
    if (kasa_ == KasaPaska()) return;
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->KasaStronyZmieniona();
  }

 private:
  TfUstawieniaKestrNowa& o_;
  std::string zapamietany_;
  // The register the bar names: whether it is known, and its number.
  static std::pair<bool, uint8_t> KasaPaska() {
    const uint8_t Nr = NrZnanejKasyStrony();
    return {StronaPokazujeZnanaKase(), Nr ? Nr : NrKasyStronyKomunikacji()};
  }
  std::pair<bool, uint8_t> kasa_;  // as the run began
};
}  // namespace

void TfUstawieniaKestrNowa::bOdczytZKasyClick(TObject*) {
  WylaczKlawisze();
  struct Wlacz {
    TfUstawieniaKestrNowa* o;
    ~Wlacz() { o->WlaczKlawisze(); }
  } NaKoniec{this};
  auto Stop = [] { ObslugaNumeruBledu("", "", false); };
  // The register the page shows, asked its number first when it is not known: a question
  // refused or failed has told its one box, and nothing goes out.
  TCelCzynnosci Cel;
  if (!Cel) return;
  // Only the backup this read made may come back; a file that was not there goes again.
  auto Odczytaj = [](Odczyt2 f, const std::string& Plik) {
    TKopiaOdczytu Kopia;
    if (!Kopia.Zrob(Plik)) return false;
    if (Wywolaj(f, In(), Plik) == 0) return true;
    Kopia.Przywroc();
    return false;
  };
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, In())) return Stop();
  if (!Odczytaj(__ONrKasy, NazwyPlikow[20])) {
    Dzwiek();
    return Stop();
  }
  if (Wywolaj(__ODKBajty, In(), NazwyPlikow[2]) != 0) {
    ObslugaNumeruBledu(In(), NazwyPlikow[2], false);
    return;
  }
  PrzepiszBity();
  if (!Odczytaj(__OKartRab, NazwyPlikow[25])) {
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
    if (!Odczytaj(f, NazwyPlikow[nr])) {
      Dzwiek();
      return Stop();
    }
  }
  if (KasaZDodatkami()) {
    const std::pair<Odczyt2, int> Dodatki[] = {{__ONrDodPa, 9}, {__OHalo, 33}, {__OSzufMax, 34}};
    for (const auto& [f, nr] : Dodatki)
      if (!Odczytaj(f, NazwyPlikow[nr]) && !NumerBleduJest(NAK)) return Stop();
  }
  // The user's own LAN file stays when the register cannot give its settings.
  const std::string& PlikLan = NazwyPlikow[36];
  if (!Odczytaj(__OUstLAN, PlikLan)) {
    Dzwiek();
    if (NumerBleduJest(NAK) || NumerBleduJest(NiepoprawnaOdpowiedzZKasy)) {
      Okno("Kasa nie obsługuje zapisu/odczytu ustawień interfejsu LAN, błąd: " +
               std::to_string(NumerBledu.load()),
           "Uwaga", MB_ICONEXCLAMATION | MB_TASKMODAL);
    } else {
      ObslugaNumeruBledu("", "", false);
      return;
    }
  }
  bOdczytajZPliku->Click();
}

void TfUstawieniaKestrNowa::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  // Asked before anything is written: the files, the cards' files and bajty.txt, which the
  // register's read replaces.
  std::vector<std::string> Pliki = PlikiZapisuUstawien();
  for (int Nr : {25, 29, 12}) Pliki.push_back(NazwyPlikow[Nr]);
  // The cards are written from the card window: as edited in it from this window since the files
  // were read, else from what the files hold (never its start-up values, nor an edit abandoned
  // in an opening from elsewhere).
  if (!KartyZOknaUstawien) WczytajKartyPrzedZapisem();
  if (!ZgodaNaZapisPlikow(Pliki)) return;
  Wyslane.clear();
  TPrzebiegZapisu Przebieg(*this);
  auto Stop = [](bool PoWywolaniu) {
    if (PoWywolaniu && !WysylkaWstrzymana)
      ObslugaNumeruBleduZDopiskiem("", "", false, TekstWyslanych());
    else
      PowiedzWyslane();
  };
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return Stop(false);
  TworzIn(TypINrKasy[2]);
  const std::string &Rabat = NazwyPlikow[21], &Narzut = NazwyPlikow[22],
                    &NrKasyPlik = NazwyPlikow[20];
  if (!ZapiszRabatNarzutINrKasy(Rabat, Narzut, NrKasyPlik)) return;
  // The window's number may be another register's, read from it: refused or declined, every
  // other setting goes and the last box says the number did not.
  const uint8_t Obecny = TypINrKasy[2], Nowy = NumerZPlikuNrKasy(NrKasyPlik);
  const bool ZNumerem = Nowy == 0 || ZgodaNaNumerKasy(Obecny, Nowy);
  if (ZNumerem) {
    if (Wyslij(__ZNrKasy, NrKasyPlik) != 0) return Stop(true);
    if (Nowy != 0 && !KasaPrzyjelaNumer(Obecny, Nowy)) return;
  }
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return Stop(false);
  TworzIn(TypINrKasy[2]);
  if (ZapiszKartyDoPliku()) {
    if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) {
      if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->WlaczWyborOperacji();
      return Stop(false);
    }
    if (Wyslij(__ZKartRab, NazwyPlikow[25]) != 0) {
      if (WysylkaWstrzymana) return;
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
  // The register's answer replaces the user's bajty.txt only once it holds the settings bits.
  TKopiaOdczytu Kopia;
  if (!Kopia.Zrob(Bajty)) {
    Okno("Nie można utworzyć kopii zapasowej pliku " + Bajty, "Błąd", MB_OK | MB_ICONERROR);
    return;
  }
  if (Wywolaj(__OBajtMax, In(), Bajty) != 0) {
    Kopia.Przywroc();
    return Stop(true);
  }
  if (TBityUstawien Bity{}; !OdczytajBityZPliku(Bajty, Bity)) {
    Kopia.Przywroc();
    Dzwiek();
    Okno("Odpowiedź kasy nie zawiera wszystkich 192 bitów ustawień; plik " + Bajty +
             " pozostał bez zmian.",
         "Błąd", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  if (ZapiszUstawieniaSerwisoweDoPlikow() != TZapisBitow::Zapisane) return;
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
  if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->PokazSzybkosc(Biezaca());
  if (Wyslij(__ZBajtMax, Bajty) != 0) return Stop(true);
  ZmienKonfigTxt(Stary, 5, Biezaca(), TypINrKasy[2]);
  ZapiszNaStatusBar("Zapis...OK");
  Przebieg.PrzywrocPasek();
  // Each writer shows its own failure; a file not written is never sent.
  const std::pair<std::function<bool()>, std::pair<Zapis1, int>> Kolejne[] = {
      {[] { return ZapiszWaluty(NazwyPlikow[27]); }, {__ZWaluta, 27}},
      {[] { return ZapiszRabatNarzutDlaGrupy(); }, {__ZRNGrupa, 37}},
      {[] { return ZapiszSygnalizacjeCoNParagon(NazwyPlikow[41]); }, {__ZSygPara, 41}},
      {[] { return ZapiszUstawieniaX26X27(NazwyPlikow[38]); }, {__X000026X, 38}},
      {[] { return true; }, {__ZRabat, 21}},
      {[] { return true; }, {__ZNarzut, 22}},
      {[] { return ZapiszPrzedrostkiDoPliku(NazwyPlikow[24]); }, {__ZPBarkod, 24}},
  };
  for (const auto& [Zapisz, Wysylka] : Kolejne) {
    if (!Zapisz()) return;
    if (Wyslij(Wysylka.first, NazwyPlikow[Wysylka.second]) != 0) return Stop(true);
  }
  if (KasaZDodatkami()) {
    const std::pair<Zapis1, int> Dodatki[] = {{__ZNrDodPa, 9}, {__ZHalo, 33}, {__ZSzufMax, 34}};
    for (const auto& [f, nr] : Dodatki) {
      if (Wyslij(f, NazwyPlikow[nr]) != 0 && WysylkaWstrzymana) return;
      if (NumerBledu != 0 && !NumerBleduJest(NAK) &&
          !(nr == 34 && NumerBleduJest(NiekompletneDaneWPlikuWejsciowym))) {
        // The data file is the call's input: the line report names it.
        ObslugaNumeruBleduZDopiskiem(NazwyPlikow[nr], "", true, TekstWyslanych());
        return;
      }
    }
  }
  const std::string& Lan = NazwyPlikow[36];
  if (ZapiszUstawieniaLAN(Lan, NrKasy)) {
    if (Wyslij(__ZUstLAN, Lan) != 0) {
      if (WysylkaWstrzymana) return;
      setCursorProp(crArrow);
      Dzwiek();
      if (!NumerBleduJest(NAK) && !NumerBleduJest(NiepoprawnaOdpowiedzZKasy)) return Stop(true);
      Okno("Niemożliwy zapis/odczyt ustawień LAN/WAN", "Uwaga", MB_ICONEXCLAMATION | MB_TASKMODAL);
    }
    setCursorProp(crArrow);
    Dzwiek();
    if (ZNumerem)
      Okno("Zapisano ustawienia do kasy i plików.", "Informacja", MB_OK);
    else
      Okno(
          "Zapisano ustawienia do kasy i plików z wyjątkiem numeru kasy: numer kasy nie został "
          "zapisany (nie wszystkie ustawienia zostały zapisane).",
          "Uwaga", MB_OK | MB_ICONWARNING);
  }
}

void TfUstawieniaKestrNowa::bDefinicjaKartClick(TObject*) {
  if (!OknoKartaRabatowa) return;
  // As the files are now, as from the main window: an earlier opening's edits were kept only by
  // saving them. Once opened from here, it keeps what the user made of it for this window's send.
  if (!KartyZOknaUstawien) WczytajKartyDoPokazania();
  KartyZOknaUstawien = true;
  OknoKartaRabatowa->ShowModal();
}
