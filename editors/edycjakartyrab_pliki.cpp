// The discount-card window's files and its transfers to and from the register.
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "editors/edycjakartyrab.h"
#include "editors/edycjakartyrab_bity.h"
#include "editors/edytory_pliki.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/screen.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"

namespace {
// The card-definition file the window loads and saves, and the one the register transfers read
// into and send.
const std::string& PlikKart() {
  return NazwyPlikow[25];
}
const std::string& PlikUstawien() {
  return NazwyPlikow[29];
}

// Linia: the line of Plik where reading stopped (one past the last for a missing line).
bool BladFormatu(const std::string& Plik, size_t Linia) {
  // Always false, so a loader can end with return BladFormatu(...). The error number is set before
  // the report so that the report shows it.
  NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  ObslugaNumeruBleduWPliku(Plik, Linia);
  return false;
}

// The result stays in NumerBledu for the error handling that follows. Its low byte is returned for
// checks such as the NAK comparison.
uint8_t Wywolaj2(uint8_t (*f)(char*, char*), const std::string& a, const std::string& b) {
  TypBCString x = String2BCString(a), y = String2BCString(b);
  NumerBledu = f(x.data(), y.data());
  return static_cast<uint8_t>(NumerBledu.load());
}

uint8_t Wywolaj1(uint8_t (*f)(char*), const std::string& a) {
  TypBCString x = String2BCString(a);
  NumerBledu = f(x.data());
  return static_cast<uint8_t>(NumerBledu.load());
}

// The lines of a data file as its bytes, each ended with CR LF.
void NieObslugujeKart() {
  Application->MessageBox("Kasa nie obsługuje zapisu/odczytu definicji kart rabatowych", "Uwaga",
                          MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}
}  // namespace

namespace {
// Loads the settings file and then the card file into the window. The result is true only when the
// card file is absent; a full read, any other open failure and a format error all give false.
bool WczytajPlikiKart(const std::string& NazwaPliku) {
  TOknoKartaRabatowa& O = *OknoKartaRabatowa;
  // Where a file is missing or stops part-way, nothing of an earlier load or edit stays.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  O.setCaption("Podstawowa definicja karty rabatowej z pliku " + Nazwa);
  NumerBledu = 0;

  TCzytnikUstawien Ustawienia(PlikUstawien(), 1);
  if (Ustawienia.Otworz() == OtwarciePliku::Otwarty) {
    Ustawienia.NaglowekTxt();
    // The card file is then not read at all: a save would replace it with what it never saw.
    const auto KartNieCzytano = [&Nazwa] {
      TCzytnikUstawien(Nazwa, 1).Pomin(std::string(BlednyFormatPliku) + " " +
                                       UpperCase(PlikUstawien()));
      return false;
    };
    std::string Linia, Numer, Flaga;
    if (!Ustawienia.Linia(Linia)) {
      BladFormatu(PlikUstawien(), Ustawienia.NumerLinii() + 1);
      return KartNieCzytano();
    }
    // Field 1 must be "15" and field 2 exactly "0" or "1", so "$15" TAB "2" and "$16" TAB "1" are
    // both refused.
    if (!PoleLinii(Linia, 1, Numer) || Numer != "15" || !PoleLinii(Linia, 2, Flaga) ||
        (Flaga != "0" && Flaga != "1")) {
      // The error box appears only when Odrzuc gives true; the card file is skipped either way.
      if (Ustawienia.Odrzuc(BlednyFormatPliku))
        BladFormatu(PlikUstawien(), Ustawienia.NumerLinii());
      return KartNieCzytano();
    }
    O.cbEAN13->setCheckedProp(Flaga == "1");
    Ustawienia.Wziety();
  }

  TCzytnikUstawien Plik(Nazwa, 1);
  // A missing card file gives true, with the window at its start values. A card file that exists
  // but does not open gives false.
  if (const OtwarciePliku o = Plik.Otworz(); o != OtwarciePliku::Otwarty)
    return o == OtwarciePliku::Brak;
  Plik.NaglowekTxt();
  std::string Linia;
  if (!Plik.Linia(Linia)) return BladFormatu(Nazwa, Plik.NumerLinii() + 1);
  TSpinEdit* Pola[6] = {O.seAdresIdent, O.seIloscZnIDENT, nullptr,
                        O.seAdresDaty,  O.seIlZnDW,       O.seAdresIndeksu};
  // The card's places and lengths as the register takes them; a value beyond them is not shown
  // as another one.
  int Wartosci[23] = {};
  // Values are indexed by field number so that a length can be checked against the place read
  // before it. With field 1 at 10, field 2 may be 1 to 3, since 10 <= 13 - 3 but not 13 - 4.
  // Fields 7 to 16 stop at 99; fields 17 to 22 take any byte.
  const auto WZakresie = [&Wartosci](int n, int v) {
    switch (n) {
      case 1:
      case 4:
        return v <= 13;
      case 2:
        return v >= 1 && v <= 6 && Wartosci[1] <= 13 - v;
      case 5:
        return v <= 6 && Wartosci[4] <= 13 - v;
      case 6:
        return v <= 18;
      default:
        return n > 16 || v <= 99;
    }
  };
  for (int n = 1; n <= 22; ++n) {
    std::string Pole;
    const bool Jest = PoleLinii(Linia, n, Pole);
    // Only digits are allowed, and no more of them than field 2's value: "1234" is refused when
    // field 2 is 3. A missing field 3 shows empty, and the loop then stops at field 4.
    if (n == 3) {
      if (Jest && (Pole.size() > static_cast<size_t>(Wartosci[2]) ||
                   Pole.find_first_not_of("0123456789") != std::string::npos))
        break;
      O.eIdentyfikator->setTextProp(Jest ? Pole : "");
      continue;
    }
    int Wartosc = 0;
    // The first absent, non-numeric or out-of-range field stops the read; fields already shown
    // stay in the window.
    if (!Jest || !LiczbaTypuByte(Pole, Wartosc) || !WZakresie(n, Wartosc)) break;
    Wartosci[n] = Wartosc;
    // Fields 7 to 16 go to seRab1 to seRab10. Fields 17 to 22 go to DodatkoweIndeksyRabatu[10] to
    // [15] (n - 7, so 17 gives 10), the slots that ZapiszKartyDoPliku writes back.
    if (n <= 6)
      Pola[n - 1]->setValueProp(Wartosc);
    else if (n <= 16)
      O.SpinPoNazwie("seRab" + IntToStr(n - 6))->setValueProp(Wartosc);
    else
      DodatkoweIndeksyRabatu[n - 7] = static_cast<uint8_t>(Wartosc);
    // Only a line whose 22 fields all pass is taken; fields after the 22nd are not read.
    if (n == 22) {
      Plik.Wziety();
      return false;
    }
  }
  // Reached only through a break. The result is false either way, with the error box only when
  // Odrzuc gives true.
  return Plik.Odrzuc(BlednyFormatPliku) && BladFormatu(Nazwa, Plik.NumerLinii());
}
}  // namespace

bool PokazOknoKartRabatowych(const std::string& NazwaPliku) {
  const bool Wynik = WczytajPlikiKart(NazwaPliku);
  // The save run in memory on what was read: it asks of every line it would not write back.
  if (NazwaPliku == PlikKart()) ProbaZapisuPoOdczycie([] { ZapiszKartyDoPliku(); });
  return Wynik;
}

void WczytajKartyDoPokazania() {
  PokazOknoKartRabatowych(PlikKart());
  OknoKartaRabatowa->seAdresIdentChange(OknoKartaRabatowa);
  std::vector<std::string> Brak;
  // One box names each of the two files that does not exist, using the singular or the plural
  // wording.
  for (const std::string& Plik : {PlikKart(), PlikUstawien()})
    if (!FileExists(Plik)) Brak.push_back(UpperCase(Plik));
  if (Brak.empty()) return;
  Application->MessageBox(
      (Brak.size() == 1 ? "Nie ma pliku " + Brak[0] + "; zapis utworzy go"
                        : "Nie ma plików " + Brak[0] + " i " + Brak[1] + "; zapis utworzy je") +
          " z wartości pokazanych w oknie.",
      "Informacja", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

void WczytajKartyPrzedZapisem() {
  if (OknoKartaRabatowa) PokazOknoKartRabatowych(PlikKart());
}

// Writes the window's values as one data line in the load's field order, plus the settings line,
// under the same header. True only when both files were replaced and no error number was left set.
bool ZapiszKartyDoPliku() {
  TOknoKartaRabatowa& O = *OknoKartaRabatowa;
  NumerBledu = 0;
  const std::vector<std::string> Naglowek = NaglowekPlikuDanych(NrKasyDoNaglowka());

  std::string Dane = "$" + IntToStr(O.seAdresIdent->Value()) + "\t" +
                     IntToStr(O.seIloscZnIDENT->Value()) + "\t" + O.eIdentyfikator->Text() + "\t" +
                     IntToStr(O.seAdresDaty->Value()) + "\t" + IntToStr(O.seIlZnDW->Value()) +
                     "\t" + IntToStr(O.seAdresIndeksu->Value());
  // Then come seRab and the six extra indexes 10 to 15, which make up fields 7 to 22 as
  // WczytajPlikiKart reads them.
  for (auto* s : O.seRab) Dane += "\t" + IntToStr(s->Value());
  for (int i = 10; i <= 15; ++i) Dane += "\t" + IntToStr(DodatkoweIndeksyRabatu[i]);
  std::vector<std::string> Karty = Naglowek;
  Karty.push_back(Dane);
  std::vector<std::string> Ustawienia = Naglowek;
  Ustawienia.push_back(std::string("$15\t") + (O.cbEAN13->Checked() ? "1" : "0"));
  // Both files are asked about before either is backed up or written (a No to the second must
  // not find the first already replaced), and they go in place together: false means nothing
  // was written.
  const std::vector<std::pair<std::string, std::string>> Pliki = {
      {PlikKart(), TextLinesBytes(Karty)}, {PlikUstawien(), TextLinesBytes(Ustawienia)}};
  if (!MoznaZastapicPliki(Pliki)) return false;
  // Backups are made one file at a time. A failed second backup stops the save with the first
  // backup already made and neither file written.
  for (const std::string& Plik : {PlikKart(), PlikUstawien()})
    if (!KopiaZapasowa(Plik)) {
      Application->MessageBox("Nie można utworzyć kopii zapasowej pliku " + Plik, "Błąd",
                              MB_OK | MB_ICONERROR | MB_TASKMODAL);
      return false;
    }
  // ReplaceFileSet names the file it could not write and gives an empty string on success. No
  // error box is shown when ConsentDeclined is set.
  if (const std::string Zly = ReplaceFileSet(Pliki); !Zly.empty()) {
    if (!ConsentDeclined()) PokazBladZapisuPliku(Zly);
    return false;
  }

  if (NumerBledu == 0) return true;
  ObslugaNumeruBledu("", "", false);
  return false;
}

// Every handler that calls this must call WlaczKlawiszeNaOknieEdycjiRabatu on each way out.
// Otherwise the four buttons stay disabled under the hourglass cursor.
void WylaczKlawiszeNaOknieEdycjiRabatu() {
  Screen->setCursor(crHourGlass);
  TOknoKartaRabatowa& O = *OknoKartaRabatowa;
  for (auto* b : {O.bOdczytajZPliku, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy})
    b->setEnabled(false);
}

void WlaczKlawiszeNaOknieEdycjiRabatu() {
  Screen->setCursor(crArrow);
  TOknoKartaRabatowa& O = *OknoKartaRabatowa;
  for (auto* b : {O.bOdczytajZPliku, O.KlawZapisz, O.bOdczytZKasy, O.bZapisDoKasy})
    b->setEnabled(true);
}

void TOknoKartaRabatowa::bOdczytajZPlikuClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiRabatu();
  PokazOknoKartRabatowych(PlikKart());
  WlaczKlawiszeNaOknieEdycjiRabatu();
  seAdresIdentChange(this);
}

void TOknoKartaRabatowa::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiRabatu();
  ZapiszKartyDoPliku();
  WlaczKlawiszeNaOknieEdycjiRabatu();
}

// Reads the settings bytes into NazwyPlikow[2] and hands them to PrzepiszBity, then reads the card
// definition straight into the card file. After a successful read the window reloads from that
// file.
void TOknoKartaRabatowa::bOdczytZKasyClick(TObject*) {
  WylaczKlawiszeNaOknieEdycjiRabatu();
  TCelCzynnosci Cel;
  if (!Cel) return WlaczKlawiszeNaOknieEdycjiRabatu();
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1])) {
    WlaczKlawiszeNaOknieEdycjiRabatu();
    PokazBladZapisuPliku(NazwyPlikow[1]);
    return;
  }
  if (Wywolaj2(__ODKBajty, NazwyPlikow[1], NazwyPlikow[2]) != 0) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
    WlaczKlawiszeNaOknieEdycjiRabatu();
    return;
  }
  // Its result is not checked here; the card read goes on whether or not kartust.txt was written.
  PrzepiszBity();
  // The copy lets a failed card read put the card file back as it was (Przywroc).
  TKopiaOdczytu Kopia;
  if (!Kopia.Zrob(PlikKart())) {
    WlaczKlawiszeNaOknieEdycjiRabatu();
    Application->MessageBox("Nie można utworzyć kopii zapasowej pliku " + PlikKart(), "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  const uint8_t Wynik = Wywolaj2(__OKartRab, NazwyPlikow[1], PlikKart());
  WlaczKlawiszeNaOknieEdycjiRabatu();
  if (Wynik != 0) {
    Kopia.Przywroc();
    Dzwiek();
    // A NAK result gets the box saying the register does not handle card definitions. Other codes
    // go to the general handling with both file names.
    if (Wynik == WartoscNumeruBledu(NAK))
      NieObslugujeKart();
    else
      ObslugaNumeruBledu(NazwyPlikow[1], PlikKart(), false);
    return;
  }
  bOdczytajZPlikuClick(this);
}

// Saves both files first, then sends the card file and after it the settings file, each with its
// header renumbered for the register. A failure at any step stops the steps after it, and the
// closing box appears only when both files were sent.
void TOknoKartaRabatowa::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  WylaczKlawiszeNaOknieEdycjiRabatu();
  if (!ZapiszKartyDoPliku() || !OdczytajNrKasyZKasyIZmienKonfigTxt()) {
    WlaczKlawiszeNaOknieEdycjiRabatu();
    return;
  }
  const bool Wyslac = ZmienNumerKasyWPliku(PlikKart(), NrKasyDoWywolania());
  WlaczKlawiszeNaOknieEdycjiRabatu();
  if (!Wyslac) return;
  const uint8_t Wynik = Wywolaj1(__ZKartRab, PlikKart());
  if (Wynik != 0) {
    Dzwiek();
    if (Wynik == WartoscNumeruBledu(NAK))
      NieObslugujeKart();
    else
      ObslugaNumeruBledu(PlikKart(), "", false);
    return;
  }
  if (!ZmienNumerKasyWPliku(PlikUstawien(), NrKasyDoWywolania())) return;
  const uint8_t Bajty = Wywolaj1(__ZDKBajty, PlikUstawien());
  Dzwiek();
  if (Bajty != 0) {
    ObslugaNumeruBledu(PlikUstawien(), "", false);
    return;
  }
  Application->MessageBox("Zapisano definicję karty rabatowej do kasy i pliku.", "Informacja",
                          MB_OK | MB_TASKMODAL);
}
