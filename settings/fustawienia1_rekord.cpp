#include "settings/fustawienia1_rekord.h"

#include <cmath>
#include <functional>
#include <optional>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"
#include "settings/operacje_kasy.h"
#include "settings/ustawieniakestrnowa_plik.h"
#include "settings/ustawieniakestrnowa_waluty.h"

TUstawienia Ustawienia;

namespace {

const std::string& PlikNrKasy() {
  return NazwyPlikow[20];
}
const std::string& PlikWiersz() {
  return NazwyPlikow[23];
}
const std::string& PlikBajty() {
  return NazwyPlikow[12];
}
const std::string& PlikWaluta() {
  return NazwyPlikow[27];
}
const std::string& PlikRabat() {
  return NazwyPlikow[21];
}
const std::string& PlikNarzut() {
  return NazwyPlikow[22];
}
const std::string& PlikSzufMax() {
  return NazwyPlikow[34];
}
const std::string& PlikHalo() {
  return NazwyPlikow[33];
}
const std::string& PlikPBarkod() {
  return NazwyPlikow[24];
}
const std::string& PlikDodatki() {
  return NazwyPlikow[9];
}

void PokazBlad() {
  ObslugaNumeruBledu("", "", false);
}

// The file opened and its header read; false leaves the field at its default.
bool OtworzDoOdczytu(TCzytnikUstawien& f) {
  if (f.Otworz() != OtwarciePliku::Otwarty) return false;
  f.NaglowekTxt();
  return true;
}

// The next data line without its "$"; false when the file has no more.
bool NastepnaLinia(TCzytnikUstawien& f, std::string& Linia) {
  if (!f.Dane(Linia)) return false;
  Linia.erase(0, 1);
  return true;
}

// A decimal number as whole digits and its decimal places ("4.3210": 4.321, 4 places).
bool Dziesietna(const std::string& Tekst, double& Wartosc, uint8_t& Miejsca) {
  uint32_t Cyfry = 0;
  if (!PoprawnaLiczbaZmiennoprzecinkowa(Tekst, Cyfry, Miejsca, false)) return false;
  Wartosc = Cyfry / std::pow(10.0, Miejsca);
  return true;
}

// A file of one data line: Wez takes field 1 and says whether it was valid; a line in the wrong
// form is not taken, and a save asks before it writes over it.
void CzytajJednaLinie(const std::string& Plik, const std::function<bool(const std::string&)>& Wez) {
  TCzytnikUstawien f(Plik, 1);
  if (!OtworzDoOdczytu(f)) return;
  UstawNumerBledu(NiekompletneDaneWPlikuWejsciowym);
  std::string Linia, p;
  if (NastepnaLinia(f, Linia)) {
    if (Pole(Linia, 1, p) && Wez(Trim(p))) {
      UstawNumerBledu(OK);
      f.Wziety();
    } else {
      UstawNumerBledu(NiepoprawnyFormatPlikuWejsciowego);
      f.Odrzuc(kBlednyFormat);
    }
  }
  f.Zakoncz();
  if (!NumerBleduJest(OK)) PokazBlad();
}

// A file of several lines: Wez takes a line and says whether it was valid; a file that ends early
// is no fault, a bad line is reported and ends the reading. Miejsc: the lines the save writes
// back; ResztaZostaje: the save keeps those after them as they are. Skrocona: for a line taken,
// what of it the save cannot write back as the file has it (empty: nothing).
void CzytajLinie(const std::string& Plik, int Ile, size_t Miejsc, bool ResztaZostaje,
                 const std::function<bool(int, const std::string&)>& Wez,
                 const std::function<std::string(int, const std::string&)>& Skrocona = {}) {
  TCzytnikUstawien f(Plik, Miejsc, ResztaZostaje);
  if (!OtworzDoOdczytu(f)) return;
  std::string Linia;
  for (int k = 1; k <= Ile && NastepnaLinia(f, Linia); ++k) {
    if (!Wez(k, Linia)) {
      // The bad line and the lines after it are not taken.
      const bool Powiedz = f.Odrzuc(kBlednyFormat);
      f.Zakoncz();
      if (Powiedz) PokazBladRodzaju(NiepoprawnyFormatPlikuWejsciowego);
      return;
    }
    const std::string Jak = Skrocona ? Skrocona(k, Linia) : std::string();
    if (Jak.empty())
      f.Wziety();
    else
      f.Zastapiony(Jak);
  }
  f.Zakoncz();
  UstawNumerBledu(OK);
}

// A field the files of the older registers hold in 2 characters, longer in the file.
bool PonadDwaZnaki(const std::string& Linia, uint8_t Nr) {
  std::string p;
  return Pole(Linia, Nr, p) && Trim(p).size() > 2;
}

// The first currency as waluta.txt gave it: a value the user leaves as it was read is written
// back as the file holds it (a register's three-letter name, a rate's own digits), not as the
// window would write it anew.
struct TWalutaZPliku {
  std::string Nazwa, Kurs;           // in the record
  std::string PoleNazwy, PoleKursu;  // in the file
};
std::optional<TWalutaZPliku> PierwszaWalutaZPliku;

bool Bajt(const std::string& t, uint8_t& v) {
  return LiczbaByte(t, v);
}

std::string Kwota(double v) {
  return FloatToStr(v);
}

// The lines of a file after its first Ile data lines, written back as the file had them: the
// newer registers' bits 121 .. 192 of bajty.txt, which this window does not know, and the
// currencies 2 .. 8 of waluta.txt, which it does not show. None when the file is there but cannot
// be read: writing it then would lose them.
std::optional<std::vector<std::string>> LiniePoDanych(const std::string& Plik, size_t Ile) {
  std::vector<std::string> Linie;
  if (!FileExists(Plik)) return Linie;
  if (!ReadTextLines(Plik, Linie)) return std::nullopt;
  return ::LiniePoDanych(Linie, Ile);
}

// One file written whole after its backup copy: the library replaces it in one step at the
// close, so a failure leaves the file as it was; the error is shown and the result is false.
// Dalej follows the data lines as it stands.
bool ZapiszPlik(const std::string& Plik, const std::vector<std::string>& Dane,
                const std::vector<std::string>& Dalej = {}) {
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, Plik)) return false;
  bool Dobrze = ZapiszDoPlikuNaglowek(f);
  for (size_t i = 0; Dobrze && i < Dane.size(); ++i) Dobrze = f.ZapiszLinieDanych(Dane[i]);
  for (size_t i = 0; Dobrze && i < Dalej.size(); ++i) Dobrze = f.ZapiszLinie(Dalej[i]);
  Dobrze = f.Zamknij() && Dobrze;
  return Dobrze || BladZapisuPliku(NiemozliwyZapisDoPlikuWyjsciowego);
}

}  // namespace

bool ZapiszDoPlikuNaglowek(TPlikBiblioteki& f) {
  const std::string Linie[] = {"#" + std::to_string(NrKasyDoWywolania()), "#", "#"};
  for (const std::string& l : Linie)
    if (!f.ZapiszLinie(l)) return false;
  return true;
}

bool OdczytajUstawieniaZPlikow() {
  TUstawienia& u = Ustawienia;
  u.NrKasy = 1;
  CzytajJednaLinie(PlikNrKasy(), [&](const std::string& p) { return LiczbaWord(p, u.NrKasy); });
  u.Wiersz = 3;
  CzytajJednaLinie(PlikWiersz(), [&](const std::string& p) { return Bajt(p, u.Wiersz); });

  u.Bity.fill(false);
  // The bits after these, which the window does not know, are written back as they are.
  CzytajLinie(PlikBajty(), IloscBitowUstawien, IloscBitowUstawien, true,
              [&](int k, const std::string& l) {
                std::string p;
                return Pole(l, 2, p) && PoprawnaLiczbaTypuBoolean(Trim(p), u.Bity[k]);
              });

  for (TWalutaUstawien& w : u.Waluty) w = TWalutaUstawien{};
  PierwszaWalutaZPliku.reset();
  // Only the first currency is written from the window; the others stay as the file has them.
  CzytajLinie(PlikWaluta(), 8, 1, true, [&](int k, const std::string& l) {
    TWalutaUstawien& w = u.Waluty[k];
    std::string p1, p2, p3;
    if (!Pole(l, 1, p1) || !Pole(l, 2, p2)) return false;
    const bool Trzy = Pole(l, 3, p3);
    const std::string& PoleNazwy = Trzy ? p3 : p2;
    const std::string& PoleKursu = Trzy ? p2 : p1;
    w.Nazwa = PrzerobNapisZLatin2(PoleNazwy.substr(0, 3));
    if (!Dziesietna(Trim(PoleKursu), w.Przelicznik, w.MP)) return false;
    if (k == 1)
      PierwszaWalutaZPliku =
          TWalutaZPliku{w.Nazwa, KursDoPliku(w.Przelicznik), PoleNazwy, PoleKursu};
    return true;
  });

  u.Rabat = 0;
  CzytajJednaLinie(PlikRabat(), [&](const std::string& p) { return Bajt(p, u.Rabat); });
  u.Narzut = 0;
  CzytajJednaLinie(PlikNarzut(), [&](const std::string& p) { return Bajt(p, u.Narzut); });
  uint8_t Miejsca = 0;
  u.MaksymalnaKwotaWSzufladzie = 0;
  CzytajJednaLinie(PlikSzufMax(), [&](const std::string& p) {
    return Dziesietna(p, u.MaksymalnaKwotaWSzufladzie, Miejsca);
  });
  u.MaksymalnaKwotaNaParagon = 0;
  CzytajJednaLinie(PlikHalo(), [&](const std::string& p) {
    return Dziesietna(p, u.MaksymalnaKwotaNaParagon, Miejsca);
  });

  for (std::string& p : u.Przedrostki) p.clear();
  CzytajLinie(
      PlikPBarkod(), 1, 1, false,
      [&](int, const std::string& l) {
        for (int i = 1; i <= 6; ++i) {
          std::string p;
          if (!Pole(l, static_cast<uint8_t>(i), p)) return false;
          u.Przedrostki[i] = p.substr(0, 2);
        }
        return true;
      },
      [&](int, const std::string& l) {
        for (uint8_t i = 1; i <= 6; ++i)
          if (PonadDwaZnaki(l, i)) return std::string("przedrostki skrócone do 2 znaków");
        return std::string();
      });

  u.Dodatek = 1;
  CzytajJednaLinie(PlikDodatki(), [&](const std::string& p) { return Bajt(p, u.Dodatek); });
  return true;
}

bool ZapiszUstawieniaDoPlikow() {
  const TUstawienia& u = Ustawienia;
  UstawNumerBledu(OK);
  std::vector<std::string> Bity;
  for (int k = 1; k <= IloscBitowUstawien; ++k)
    Bity.push_back(std::to_string(k) + "\t" + (u.Bity[k] ? "1" : "0"));
  std::string Nazwa = PrzerobNapisNaLatin2(u.Waluty[1].Nazwa.substr(0, 2));
  Nazwa.append(2 - Nazwa.size(), ' ');
  std::string Kurs = KursDoPliku(u.Waluty[1].Przelicznik);
  if (const auto& z = PierwszaWalutaZPliku) {
    if (u.Waluty[1].Nazwa == z->Nazwa) Nazwa = z->PoleNazwy;
    if (Kurs == z->Kurs) Kurs = z->PoleKursu;
  }
  std::string Przedrostki;
  for (int i = 1; i <= 6; ++i)
    Przedrostki += (i > 1 ? "\t" : "") + DopelnijSpacjami(u.Przedrostki[i], 2);
  const std::pair<const std::string*, std::vector<std::string>> Pliki[] = {
      {&PlikNrKasy(), {std::to_string(u.NrKasy)}},
      {&PlikWiersz(), {std::to_string(u.Wiersz)}},
      {&PlikBajty(), Bity},
      {&PlikWaluta(), {"1\t" + Kurs + "\t" + Nazwa}},
      {&PlikRabat(), {std::to_string(u.Rabat)}},
      {&PlikNarzut(), {std::to_string(u.Narzut)}},
      {&PlikSzufMax(), {Kwota(u.MaksymalnaKwotaWSzufladzie)}},
      {&PlikHalo(), {Kwota(u.MaksymalnaKwotaNaParagon)}},
      {&PlikPBarkod(), {Przedrostki}},
      {&PlikDodatki(), {std::to_string(u.Dodatek)}},
  };
  const std::optional<std::vector<std::string>> DalszeBity =
      LiniePoDanych(PlikBajty(), IloscBitowUstawien);
  // Of a waluta.txt that cannot be read the save's question asks whether its rates may go.
  const std::vector<std::string> DalszeWaluty =
      LiniePoDanych(PlikWaluta(), 1).value_or(std::vector<std::string>{});
  if (!DalszeBity) return BladZapisuPliku(NieMoznaOtworzycPlikuWejsciowego);
  std::vector<std::string> Nazwy;
  for (const auto& Plik : Pliki) Nazwy.push_back(*Plik.first);
  if (!ZgodaNaZapisPlikow(Nazwy)) return false;
  for (const auto& [Plik, Dane] : Pliki)
    if (!ZapiszPlik(*Plik, Dane,
                    Plik == &PlikBajty()    ? *DalszeBity
                    : Plik == &PlikWaluta() ? DalszeWaluty
                                            : std::vector<std::string>{}))
      return false;
  return true;
}
