// TOWARY.TXT: goods lines, the whole-base writer and the loader.
#include "editors/s_e_wyb_plik.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <type_traits>

#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_wyb_tekst.h"
#include "platform/application.h"
#include "platform/datafilereading.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/unreadtail.h"

using namespace towary_tekst;

std::function<void(const std::string&)> OknoTowarowUstawTytul;
std::function<void(uint16_t, const std::string&)> OknoTowarowUstawStatus;

namespace towary_tekst {

void PompujKomunikaty() {
  // A pump per item would cost more than the item itself; a few dozen a second keep the window
  // alive.
  static unsigned licznik = 0;
  static auto ostatnio = std::chrono::steady_clock::now();
  if (++licznik % 64 != 0 || !Application) return;
  const auto teraz = std::chrono::steady_clock::now();
  if (teraz - ostatnio < std::chrono::milliseconds(20)) return;
  ostatnio = teraz;
  Application->ProcessMessages();
}

void PokazBlednyFormat(const std::string& nazwa, std::string_view linia, std::size_t wiersz) {
  Dzwiek();
  // The goods files are in code page 852; the box shows the line's letters as the user typed them.
  const std::string widoczna = WidocznyTekst(linia);
  MessageBoxPoint({"Błąd",
                   "Błędny format pliku " + nazwa + ", wiersz " + std::to_string(wiersz) + " (" +
                       PrzerobNapisZLatin2(widoczna) + ")",
                   MB_OK | MB_ICONERROR});
}

void TBledneLinie::Pokaz(std::string_view linia, std::size_t wiersz) {
  if (!dosc_ && pokazanych_ > 0 && pokazanych_ % Naraz == 0) {
    Dzwiek();
    dosc_ = MessageBoxPoint(
                {"Pytanie",
                 "Plik " + nazwa_ + " zawiera więcej błędnych wierszy.\rCzy pokazywać kolejne?",
                 MB_YESNO | MB_ICONQUESTION}) != IDYES;
  }
  if (dosc_) {
    ++niePokazanych_;
    return;
  }
  ++pokazanych_;
  PokazBlednyFormat(nazwa_, linia, wiersz);
}

void TBledneLinie::Zakoncz() {
  if (niePokazanych_ == 0) return;
  Dzwiek();
  MessageBoxPoint({"Błąd",
                   "Błędnych wierszy pliku " + nazwa_ +
                       ", których nie pokazano: " + std::to_string(niePokazanych_) + ".",
                   MB_OK | MB_ICONERROR});
  niePokazanych_ = 0;
}

void KursorOknaGlownego(bool klepsydra) {
  if (TUslugiOknaGlownego* o = OknoGlowneUslugi())
    o->UstawKursor(klepsydra ? crHourGlass : crDefault);
}

void ZapiszPlik(const std::string& nazwa, const std::string& bajty) {
  if (!ReplaceDataFileBytes(nazwa, bajty)) throw EInOutError("Nie można zapisać pliku " + nazwa);
}

void KopiaPrzedZapisem(const std::string& nazwa) {
  if (!KopiaZapasowa(nazwa)) throw EInOutError("Nie można utworzyć kopii zapasowej pliku " + nazwa);
}

}  // namespace towary_tekst

namespace {
std::atomic<bool> PlikTowarowOdmowil{false};
// Lines of the last goods load taken with a substitute value, and those a Ctrl-Z left unread.
std::atomic<uint32_t> TowaryZastepcze{0}, TowaryZaCtrlZ{0}, TowaryPowtorzone{0};
constexpr const char* PowtorzonyPLU = "powtórzony numer PLU, zapis zachowa ostatni wiersz";
}  // namespace

bool PlikTowarowNieOdczytany() {
  return PlikTowarowOdmowil;
}

std::string TekstOdczytuTowarow(uint16_t IleBlednych, const std::string& Nowa) {
  std::string Tekst = IntToStr(IleTowarowWPliku) + " " + "towar(ów) odczytano z pliku TOWARY.TXT.";
  const uint32_t ZaCtrlZ = std::min<uint32_t>(TowaryZaCtrlZ, IleBlednych);
  const uint32_t Zastepcze = std::min<uint32_t>(TowaryZastepcze, IleBlednych - ZaCtrlZ);
  const uint32_t Powtorzone =
      std::min<uint32_t>(TowaryPowtorzone, IleBlednych - ZaCtrlZ - Zastepcze);
  if (IleBlednych > ZaCtrlZ + Zastepcze + Powtorzone)
    Tekst += Nowa + IntToStr(IleBlednych - ZaCtrlZ - Zastepcze - Powtorzone) +
             " towar(ów) nie odczytano (błędny format pliku).";
  if (Powtorzone > 0)
    Tekst += Nowa + IntToStr(Powtorzone) + " wiersz(y) nie odczytano (" + PowtorzonyPLU + ").";
  if (Zastepcze > 0)
    Tekst += Nowa + IntToStr(Zastepcze) +
             " towar(ów) odczytano z wartością zastępczą (błędny format pliku).";
  if (ZaCtrlZ > 0)
    Tekst += Nowa + IntToStr(ZaCtrlZ) + " wiersz(y) nie odczytano (po znaku Ctrl+Z).";
  return Tekst;
}

bool NapisZawieraPodnapisy1(std::string_view Linia, PolaLiniiTowaru& Pola) {
  // Positions of the first 14 TABs decide the form; the 15th field is the rest of the line.
  std::size_t taby[14];
  const int ile = FindTabs(Linia, taby, 14);
  if (ile != 9 && ile < 14) return false;
  Pola.DlugaForma = ile == 14;
  std::size_t start = 0;
  // Every TAB lies in the line: no bounds to check.
  for (int k = 1; k <= ile; ++k) {
    Pola.Pole[k] = std::string_view(Linia.data() + start, taby[k - 1] - start);
    start = taby[k - 1] + 1;
  }
  Pola.Pole[ile + 1] = std::string_view(Linia.data() + start, Linia.size() - start);
  for (int k = ile + 2; k <= 15; ++k) Pola.Pole[k] = {};
  return true;
}

namespace {

// Whether a number field read is written as the save writes its value: digits, no zero first.
[[gnu::always_inline]] inline bool LiczbaJakZapis(std::string_view pole, bool cyfry) {
  return cyfry && (pole.size() == 1 || pole[0] != '0');
}

// A number field in its range; jakZapis stays true only while every such field is written as
// the save writes it.
[[gnu::always_inline]] inline bool WZakresie(std::string_view pole, int64_t od, int64_t doo,
                                             int64_t& v, bool& jakZapis) {
  bool cyfry = false;
  const bool liczba = Liczba(pole, v, cyfry);
  jakZapis = jakZapis && LiczbaJakZapis(pole, cyfry);
  return liczba && v >= od && v <= doo;
}

// Whether the field is a number, as Liczba reads one: a barcode's digits need no value.
[[gnu::always_inline]] inline bool JestLiczba(std::string_view pole) {
  int64_t v = 0;
  return (pole.size() <= 18 && SameCyfry(pole)) || Liczba(pole, v);
}

const PojedynczyTowar PustyTowar{};

// A quoted text's inside as a CSV writer escapes it, each doubled quote one, into w: at most N
// characters, a name's whole field and one more that tells the text is longer.
template <std::size_t N>
std::string_view BezPodwojonychCudzyslowow(std::string_view t, char (&w)[N]) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < t.size() && n < N; ++i) {
    w[n++] = t[i];
    if (t[i] == '"' && i + 1 < t.size() && t[i + 1] == '"') ++i;
  }
  return {w, n};
}

// The line's reading, put in place where the loader reads every line: its result then never
// goes through memory.
[[gnu::always_inline]] inline AnalizaLiniiTowaru Analizuj(std::string_view Linia,
                                                          PojedynczyTowar& Towar,
                                                          bool MozeMiecNul) {
  AnalizaLiniiTowaru a;
  if (Linia.empty() || Linia.front() == ';') return a;
  a.Wynik = WynikLiniiTowaru::Zla;
  if (Linia.front() != '$') return a;
  // Kept from line to line: clearing its views for every line costs a tenth of a load.
  thread_local PolaLiniiTowaru p;
  if (!NapisZawieraPodnapisy1(Linia.substr(1), p)) return a;
  a.Podzielona = true;
  a.DlugaForma = p.DlugaForma;

  // Copied from an empty item: a clearing in place costs more.
  Towar = PustyTowar;
  int64_t v = 0;
  bool cyfry = false;
  // Without a PLU from 1 to 65535 the line has no slot to go to.
  if (!Liczba(p.Pole[1], v, cyfry) || v < 1 || v > MaxNrPLU) return a;
  a.PLU = static_cast<uint16_t>(v);
  Towar.PLU = a.PLU;
  // A NUL would be saved back and would end the goods write to the register at this line.
  if (MozeMiecNul && Linia.find('\0') != std::string_view::npos) return a;
  // Whether the line is what the save writes of it: the long form, the PLU in five digits, the
  // name's field as wide as the save writes it (then written back as it stands, in either name
  // layout), every number as the save writes it and the closing "0".
  constexpr std::size_t SzerokoscPolaNazwy = decltype(Towar.Nazwa)::MaxLength;
  bool jakZapis = p.DlugaForma && cyfry && p.Pole[1].size() == 5 &&
                  p.Pole[2].size() == SzerokoscPolaNazwy && p.Pole[15] == "0";

  std::string_view nazwa = p.Pole[2];
  // The quotes a spreadsheet or a CSV writer puts around a text are no part of the name, and a
  // quote inside it goes doubled there. A field of the save's own width is the save's: a full
  // name that begins and ends with a quote keeps both, and its quotes are as typed.
  char bezPodwojonych[SzerokoscPolaNazwy + 1];
  if (nazwa.size() >= 2 && nazwa.size() != SzerokoscPolaNazwy && nazwa.front() == '"' &&
      nazwa.back() == '"') {
    nazwa = nazwa.substr(1, nazwa.size() - 2);
    if (nazwa.find("\"\"") != std::string_view::npos)
      nazwa = BezPodwojonychCudzyslowow(nazwa, bezPodwojonych);
  }
  // A name past 18 characters is the 34-character field, whatever a spreadsheet trimmed of its
  // blanks: its two parts are kept, as a save writes them.
  if (nazwa.size() > 18) {
    Towar.Nazwa = nazwa.substr(0, 18);
    Towar.Opis = nazwa.substr(18, 16);
  } else {
    Towar.Nazwa = nazwa;
  }

  bool oznaczona = false;
  if (!WZakresie(p.Pole[3], 1, 7, v, jakZapis)) return a;
  Towar.Stawka = static_cast<uint8_t>(v);
  if (!WZakresie(p.Pole[4], 1, 99, v, jakZapis)) return a;
  Towar.Grupa = static_cast<uint8_t>(v);
  if (!WZakresie(p.Pole[5], 0, 3, v, jakZapis)) return a;
  Towar.MP = static_cast<uint8_t>(v);
  if (!Liczba(p.Pole[6], v, cyfry)) {
    oznaczona = a.ZastepczaJednostka = true;
    v = 16;
  } else if (v < 1 || v > 16) {
    return a;
  }
  jakZapis = jakZapis && LiczbaJakZapis(p.Pole[6], cyfry);
  Towar.JM = static_cast<uint8_t>(v);
  if (!WZakresie(p.Pole[7], 0, 1, v, jakZapis)) return a;
  Towar.BLOK = static_cast<uint8_t>(v);

  // A longer barcode would come back cut, and with it the price.
  if (p.Pole[8].size() > Towar.BKOD.MaxLength) return a;
  Towar.BKOD = p.Pole[8];
  if (!JestLiczba(p.Pole[8])) {
    oznaczona = a.ZastepczaCena = true;  // the price is then not read and stays 0
  } else if (!Liczba(p.Pole[9], v, cyfry)) {
    oznaczona = a.ZastepczaCena = true;
  } else if (v < 0 || v > 2147483647) {
    return a;
  } else {
    Towar.cena = static_cast<uint32_t>(v);
    jakZapis = jakZapis && LiczbaJakZapis(p.Pole[9], cyfry);
  }
  if (!WZakresie(p.Pole[10], 0, 1, v, jakZapis)) return a;
  Towar.OP = static_cast<uint8_t>(v);

  Towar.Waga = 1;
  if (p.DlugaForma) {
    if (!WZakresie(p.Pole[11], 0, 255, v, jakZapis)) return a;
    Towar.ZabronionyRabatNarzut = static_cast<uint8_t>(v);
    if (!WZakresie(p.Pole[12], 0, 255, v, jakZapis)) return a;
    Towar.DozwolonaZmiennaCena = static_cast<uint8_t>(v);
    if (!WZakresie(p.Pole[13], 0, 255, v, jakZapis)) return a;
    Towar.TowarNaLisciePodrecznej = static_cast<uint8_t>(v);
    // A scale out of its range is read as 1, and so written.
    if (WZakresie(p.Pole[14], 1, 4, v, jakZapis))
      Towar.Waga = static_cast<uint8_t>(v);
    else
      jakZapis = false;
  }
  Towar.CzyBylBlednyFormat = oznaczona;
  a.Wynik = oznaczona ? WynikLiniiTowaru::Oznaczona : WynikLiniiTowaru::Dobra;
  a.JakZapis = !oznaczona && jakZapis;
  return a;
}

}  // namespace

AnalizaLiniiTowaru AnalizujLinieTowaru(std::string_view Linia, PojedynczyTowar& Towar,
                                       bool MozeMiecNul) {
  return Analizuj(Linia, Towar, MozeMiecNul);
}

std::string NaglowekPlikuTowarow() {
  std::string n = "#";
  DopiszLiczbe(n, NrKasyDoWywolania());
  n += "\r\n#\r\n#\r\n";
  return n;
}

namespace {
[[gnu::always_inline]] inline char* PiszLiczbe(char* p, uint32_t v) {
  if (v < 10) {  // most fields of a goods line
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  if (v < 100) {  // a group
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
    return p + 2;
  }
  return std::to_chars(p, p + 10, v).ptr;
}
char* PiszTekst(char* p, std::string_view t) {
  std::memcpy(p, t.data(), t.size());
  return p + t.size();
}
// The text, at most ile characters of it. The whole field is copied, a fixed size being many
// times faster than the text's own; what follows the text is written over afterwards.
template <std::size_t N>
char* PiszNapis(char* p, const KrotkiNapis<N>& t, std::size_t ile = N) {
  std::memcpy(p, t.znaki, N);
  return p + std::min(t.size(), ile);
}
char* PiszOdstepyDo(char* p, char* koniec) {
  if (p < koniec) std::memset(p, ' ', static_cast<std::size_t>(koniec - p));
  return koniec;
}
}  // namespace

namespace {
// The goods line as a save writes it, CR LF included, into b (room for the longest line); its
// end. A save or a load's check formats every goods line.
constexpr std::size_t DlugoscBuforaLinii = 192;
char* PiszLinieTowaru(char* b, const PojedynczyTowar& t, bool Nazwa34) {
  char* p = b;
  *p++ = '$';
  uint32_t plu = t.PLU;  // five digits, zero-padded
  for (int k = 5; k-- > 0; plu /= 10) p[k] = static_cast<char>('0' + plu % 10);
  p += 5;
  *p++ = '\t';
  char* const nazwa = p;
  if (!Nazwa34) {
    p = PiszOdstepyDo(PiszNapis(p, t.Nazwa, 18), nazwa + 18);
    p = PiszOdstepyDo(PiszNapis(p, t.Opis), nazwa + 34);
  } else {
    p = PiszNapis(p, t.Nazwa);
    if (t.Opis.view().find_first_not_of(' ') != std::string_view::npos)
      p = PiszNapis(p, t.Opis, static_cast<std::size_t>(nazwa + 34 - p));
    p = PiszOdstepyDo(p, nazwa + 34);
  }
  for (uint32_t v :
       {uint32_t{t.Stawka}, uint32_t{t.Grupa}, uint32_t{t.MP}, uint32_t{t.JM}, uint32_t{t.BLOK}}) {
    *p++ = '\t';
    p = PiszLiczbe(p, v);
  }
  *p++ = '\t';
  p = PiszNapis(p, t.BKOD);
  for (uint32_t v :
       {t.cena, uint32_t{t.OP}, uint32_t{t.ZabronionyRabatNarzut}, uint32_t{t.DozwolonaZmiennaCena},
        uint32_t{t.TowarNaLisciePodrecznej}, uint32_t{t.Waga}}) {
    *p++ = '\t';
    p = PiszLiczbe(p, v);
  }
  return PiszTekst(p, "\t0\r\n");
}

}  // namespace

void DopiszLinieTowaru(std::string& c, const PojedynczyTowar& t, bool Nazwa34) {
  char b[DlugoscBuforaLinii];
  c.append(b, PiszLinieTowaru(b, t, Nazwa34));
}

bool PlikiBazyWatpliwe(const std::string& NazwaPliku) {
  for (const std::string& plik : {NazwaPliku, std::string("wiaz.txt"), std::string("twaga.txt")})
    if (ReplaceWouldAsk(plik)) return true;
  return false;
}

bool PlikiBazyWatpliwe(const std::vector<std::pair<std::string, std::string>>& Pliki) {
  for (const auto& [Plik, Bajty] : Pliki)
    if (ReplaceWouldAsk(Plik, Bajty)) return true;
  return false;
}

namespace {
// The goods file's bytes are left empty without ZTowarami.
std::vector<std::pair<std::string, std::string>> PlikiBazyZPamieci(
    const std::string& NazwaPliku, const std::function<bool(uint32_t PLU)>& Pomin, uint32_t& Ile,
    bool ZTowarami) {
  const std::string naglowek = NaglowekPlikuTowarow();
  std::string towary = naglowek, wiaz = naglowek, wagi = naglowek;
  if (ZTowarami) towary.reserve(naglowek.size() + 65535u * 100u);
  uint32_t ile = 0;
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
    if (t.PLU == 0 || (Pomin && Pomin(plu))) continue;
    PompujKomunikaty();
    if (ZTowarami) DopiszLinieTowaru(towary, t, NazwaTowaru34Znaki);
    if (t.PLUTowaruZwiazanego != 0) {
      wiaz += '$';
      DopiszPiecCyfr(wiaz, t.PLU);
      wiaz += '\t';
      DopiszPiecCyfr(wiaz, t.PLUTowaruZwiazanego);
      wiaz += "\r\n";
    }
    wagi += '$';
    DopiszPiecCyfr(wagi, t.PLU);
    wagi += '\t';
    DopiszPiecCyfr(wagi, t.Waga);
    wagi += "\r\n";
    ++ile;
  }
  Ile = ile;
  return {{NazwaPliku, std::move(towary)},
          {"wiaz.txt", std::move(wiaz)},
          {"twaga.txt", std::move(wagi)}};
}
}  // namespace

std::vector<std::pair<std::string, std::string>> PlikiBazyZPamieci(
    const std::string& NazwaPliku, const std::function<bool(uint32_t PLU)>& Pomin, uint32_t& Ile) {
  return PlikiBazyZPamieci(NazwaPliku, Pomin, Ile, true);
}

bool ZapiszBazeTowarowaZPamieciDoPliku(const std::string& NazwaPliku, uint16_t& Ile) {
  NumerBledu = 0;
  uint32_t ile = 0;
  const auto pliki = PlikiBazyZPamieci(NazwaPliku, {}, ile);
  // Asked before the backups, of what the save writes: a No leaves every file as it was.
  if (!MoznaZastapicPliki(pliki)) {
    if (ConsentDeclined()) return false;
    throw EInOutError("Nie można zapisać pliku " + NazwaPliku);
  }
  KopiaPrzedZapisem(NazwaPliku);
  KopiaPrzedZapisem("wiaz.txt");
  KopiaPrzedZapisem("twaga.txt");
  // The three go in place together: a load never pairs new goods with old links or scales.
  if (const std::string zly = ReplaceFileSet(pliki); !zly.empty())
    throw EInOutError("Nie można zapisać pliku " + zly);
  Ile = static_cast<uint16_t>(ile);
  return true;
}

namespace {
// One field of a line in the file and as the save writes it: the same text but for the blanks it
// ends with, or the same number ("1" and "00001").
bool TenSamZapisPola(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  int64_t va = 0, vb = 0;
  return a == b ||
         (a.find(' ') == std::string_view::npos && Liczba(a, va) && Liczba(b, vb) && va == vb);
}

// A line of the goods base's files in a form the save writes anew (a name without its blanks,
// numbers with other zeros, the ten-field goods line, whose scale twaga.txt gives) holding all
// the save writes: nothing of it is lost.
bool TeSameDaneTowaru(std::string_view Plik, std::string_view Zapis) {
  std::size_t tp[16], tz[16];
  const int np = FindTabs(Plik, tp, 16), nz = FindTabs(Zapis, tz, 16);
  if (Plik.empty() || Zapis.empty() || Plik[0] != Zapis[0]) return false;
  const bool Krotka = np == 9 && nz == 14;
  if (np != nz && !Krotka) return false;
  const auto Pole = [](std::string_view l, const std::size_t* t, int n, int k) {
    const std::size_t od = k == 0 ? 1 : t[k - 1] + 1;
    return l.substr(od, (k < n ? t[k] : l.size()) - od);
  };
  for (int k = 0; k <= np; ++k)
    if (!TenSamZapisPola(Pole(Plik, tp, np, k), Pole(Zapis, tz, nz, k))) return false;
  if (!Krotka) return true;
  // What the long form adds to the short one: the flags cleared, the scale, the closing field.
  for (int k : {10, 11, 12, 14})
    if (Pole(Zapis, tz, nz, k) != "0") return false;
  return true;
}
}  // namespace

namespace {
// One bit a PLU.
class TSlotyTowarow {
 public:
  bool Jest(uint16_t plu) const { return (bity_[plu >> 6] >> (plu & 63)) & 1u; }
  void Ustaw(uint16_t plu) { bity_[plu >> 6] |= uint64_t{1} << (plu & 63); }
  void Zdejmij(uint16_t plu) { bity_[plu >> 6] &= ~(uint64_t{1} << (plu & 63)); }
  uint64_t Slowo(std::size_t k) const { return bity_[k]; }
  static constexpr std::size_t Slow = (MaxNrPLU + 1u) / 64;

 private:
  std::array<uint64_t, Slow> bity_{};
};

// Every slot no line filled cleared, a run of them at a time; those of bad lines then flagged.
void WyczyscNiewziete(const TSlotyTowarow& wziete, const TSlotyTowarow& zle) {
  PojedynczyTowar* const baza = BazaTowarowaWPamieci1.data();
  std::size_t od = 0;  // the first slot of the run not filled
  const auto wyczysc = [&](std::size_t doo) {
    if (doo > od)
      std::memset(static_cast<void*>(baza + od), 0, (doo - od) * sizeof(PojedynczyTowar));
  };
  for (std::size_t k = 0; k < TSlotyTowarow::Slow; ++k) {
    for (uint64_t w = wziete.Slowo(k); w != 0; w &= w - 1) {
      const std::size_t plu = k * 64 + static_cast<std::size_t>(std::countr_zero(w));
      wyczysc(plu);
      od = plu + 1;
    }
  }
  wyczysc(BazaTowarowaWPamieci1.size());
  for (std::size_t k = 0; k < TSlotyTowarow::Slow; ++k)
    for (uint64_t w = zle.Slowo(k); w != 0; w &= w - 1)
      baza[k * 64 + static_cast<std::size_t>(std::countr_zero(w))].CzyBylBlednyFormat = true;
}
}  // namespace

bool LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1(const std::string& NazwaPliku,
                                                       bool /*CzyKasowacPoprzednieDane*/,
                                                       uint16_t& IleBlednych) {
  NumerBledu = 0;
  PlikTowarowOdmowil = false;
  TowaryZastepcze = TowaryZaCtrlZ = TowaryPowtorzone = 0;
  const std::string nazwa = UpperCase(NazwaPliku);
  // Read before anything is cleared: a file that is there but no regular file of a data file's
  // size (a FIFO, a device, a directory) leaves the base as it was.
  std::string bajty;
  // The file as read: one that changes from here on is compared anew by the save.
  const std::optional<TFileIdentity> jakOdczytany = IdentityOfFile(nazwa);
  const TRegularFileRead odczyt = ReadRegularFile(nazwa, kMaxDataFileBytes, bajty);
  if (odczyt == TRegularFileRead::Refused) {
    PlikTowarowOdmowil = true;
    ZglosOdczyt(nazwa, odczyt, {});
    return false;
  }
  // Whether every data line is, byte for byte, the line the save writes of what was read from it
  // (an export's in 852, as read): told line by line as they are read, so a save's rehearsal need
  // not write and compare them.
  bool jakZapis = odczyt == TRegularFileRead::Read;
  // An export in another encoding (a spreadsheet's, an office program's): its letters in the
  // file's code page.
  TDataFileText kodowanie;
  if (odczyt == TRegularFileRead::Read) kodowanie = DataFileTo852AtLoad(nazwa, bajty);
  KursorOknaGlownego(true);
  if (OknoTowarowUstawTytul) OknoTowarowUstawTytul("Baza towarowa z pliku " + nazwa);

  // The whole slot goes, so nothing of an earlier load (links, scales) comes back.
  IleTowarowWPliku = 0;
  MaksymalnyNumerPLUWPliku = 0;
  // An empty item is all zero bytes: the base is cleared as bytes, many times faster. A file read
  // has its slots cleared after its lines, only those no line filled: a full base is written once.
  static_assert(std::is_trivially_copyable_v<PojedynczyTowar>);
  if (odczyt != TRegularFileRead::Read)
    std::memset(static_cast<void*>(BazaTowarowaWPamieci1.data()), 0, sizeof BazaTowarowaWPamieci1);

  bool ostatniaKrotka = true;          // no line has split yet
  std::unique_ptr<TWagiTowarow> wagi;  // of the goods the file's lines gave
  if (odczyt == TRegularFileRead::Read) {
    uint32_t blednych = 0, pominietych = 0, zastepczych = 0;
    bool zastepczaCena = false, zastepczaJednostka = false;
    int naglowek = 3;
    uint32_t powtorzonych = 0;
    std::vector<bool> zastepczyPLU(MaxNrPLU + 1u);
    // The slots a line filled, and those of bad lines no line filled (flagged once cleared).
    TSlotyTowarow wziete, zleBezTowaru;
    wagi = std::make_unique<TWagiTowarow>();
    std::size_t wiersz = 0;
    PojedynczyTowar towar;
    TBledneLinie Bledne(nazwa);
    // A Ctrl-Z ends what is read; the text before it on its line is a record.
    const bool ctrlZ = DlaKazdejLiniiZNul(bajty, [&](std::string_view linia, bool maNul) {
      ++wiersz;
      // Only header lines: a goods line, or a spreadsheet's heading row, where a header line
      // should be is read as what it is.
      if (naglowek > 0 && !linia.empty() && linia.front() == '#') {
        --naglowek;
        return true;
      }
      // A blank line or a comment before the header lines leaves them header lines.
      if (linia.empty() || linia.front() == ';') return true;
      naglowek = 0;
      const AnalizaLiniiTowaru a = Analizuj(linia, towar, maNul);
      if (a.Podzielona) ostatniaKrotka = !a.DlugaForma;
      switch (a.Wynik) {
        case WynikLiniiTowaru::Pominieta:
          return true;
        case WynikLiniiTowaru::Zla:
          jakZapis = false;
          if (a.PLU != 0) {
            if (wziete.Jest(a.PLU))
              BazaTowarowaWPamieci1[a.PLU].CzyBylBlednyFormat = true;
            else
              zleBezTowaru.Ustaw(a.PLU);
            if (OknoTowarowUstawStatus) OknoTowarowUstawStatus(a.PLU, "BŁĄD W PLIKU");
          }
          ++pominietych;
          break;
        case WynikLiniiTowaru::Dobra:
        case WynikLiniiTowaru::Oznaczona:
          PompujKomunikaty();
          // The save writes one line a PLU: the earlier line of the same PLU is not taken.
          if (wziete.Jest(a.PLU)) {
            jakZapis = false;
            ++powtorzonych;
            if (zastepczyPLU[a.PLU]) {
              --zastepczych;
              --blednych;
            }
          } else if (IleTowarowWPliku < MaxNrPLU) {
            ++IleTowarowWPliku;
          }
          BazaTowarowaWPamieci1[a.PLU] = towar;
          wziete.Ustaw(a.PLU);
          (*wagi)[a.PLU] = towar.Waga;
          zleBezTowaru.Zdejmij(a.PLU);
          zastepczyPLU[a.PLU] = a.Wynik == WynikLiniiTowaru::Oznaczona;
          if (a.PLU > MaksymalnyNumerPLUWPliku) MaksymalnyNumerPLUWPliku = a.PLU;
          if (a.Wynik == WynikLiniiTowaru::Dobra) {
            jakZapis = jakZapis && a.JakZapis;
            return true;
          }
          jakZapis = false;
          ++zastepczych;
          zastepczaCena = zastepczaCena || a.ZastepczaCena;
          zastepczaJednostka = zastepczaJednostka || a.ZastepczaJednostka;
          break;
      }
      if (blednych < MaxNrPLU) ++blednych;
      Bledne.Pokaz(linia, wiersz);
      return true;
    });
    Bledne.Zakoncz();
    WyczyscNiewziete(wziete, zleBezTowaru);
    // The lines skipped for their format are dropped by a save of the base, and the flagged ones
    // are saved with the values put in for them: it asks first, saying which is which.
    std::string dlaczego = pominietych > 0 ? BlednyFormatPliku : "";
    if (powtorzonych > 0) dlaczego += std::string(dlaczego.empty() ? "" : "; ") + PowtorzonyPLU;
    RecordSkipped(nazwa, pominietych + powtorzonych, dlaczego);
    std::string zastepcze = zastepczaCena ? "cena 0" : "";
    if (zastepczaJednostka)
      zastepcze += std::string(zastepcze.empty() ? "" : ", ") + "jednostka 16";
    RecordSubstituted(nazwa, zastepczych, zastepcze);
    TowaryZastepcze = zastepczych;
    TowaryPowtorzone = powtorzonych;
    blednych = std::min<uint32_t>(blednych + powtorzonych, MaxNrPLU);
    // Goods after an early Ctrl-Z are not read: the load says so, they count as not read, and a
    // save asks before it drops them.
    const TCtrlZTail Niedoczytane = ctrlZ ? FindCtrlZTail(bajty) : TCtrlZTail{};
    const uint32_t zaCtrlZ = static_cast<uint32_t>(
        std::min<std::size_t>(blednych + Niedoczytane.Lines, MaxNrPLU) - blednych);
    TowaryZaCtrlZ = zaCtrlZ;
    blednych += zaCtrlZ;
    ZglosOdczyt(nazwa, odczyt, Niedoczytane, kodowanie);
    IleBlednych = static_cast<uint16_t>(blednych);
  }
  KursorOknaGlownego(false);
  bool wiazJakZapis = false, wagiJakZapis = false;
  LadujWiazaniaZPlikuDoPamieci("wiaz.txt", &wiazJakZapis, wagi.get());
  // Weights read from twaga.txt change the goods lines the save writes: those are compared whole.
  if (ostatniaKrotka) {
    LadujWagiZPlikuDoPamieci("twaga.txt");
    jakZapis = false;
  } else {
    RozliczWagiZPliku("twaga.txt", &wagiJakZapis, wagi.get());
  }
  // The save writes the three files whole from the base: a file changed since its read loses
  // what the base does not hold, and the save compares with it as it is then.
  RecordLoadedAs(nazwa, jakOdczytany, TeSameDaneTowaru);
  for (const char* boczny : {"wiaz.txt", "twaga.txt"})
    RecordLoadedAs(boczny, IdentityOfFile(boczny), TeSameDaneTowaru);
  // The save run in memory on what was read: it asks of every line it would not write back. The
  // files whose every line the loaders saw written back as it stands need no second look.
  if (jakZapis)
    ProbaZapisuPoOdczycie(
        [&] {
          RehearseWrittenBack(NazwaPliku);
          if (wiazJakZapis) RehearseWrittenBack("wiaz.txt");
          if (wagiJakZapis) RehearseWrittenBack("twaga.txt");
          if (wiazJakZapis && wagiJakZapis) return;
          uint32_t Ile = 0;
          for (const auto& [Plik, Bajty] : PlikiBazyZPamieci(NazwaPliku, {}, Ile, false))
            if (Plik != NazwaPliku) RehearseWrite(Plik, Bajty);
        },
        {}, TeSameDaneTowaru);
  else
    ProbaZapisuPoOdczycie(
        [&NazwaPliku] {
          uint16_t Ile = 0;
          ZapiszBazeTowarowaZPamieciDoPliku(NazwaPliku, Ile);
        },
        {}, TeSameDaneTowaru);
  return IleBlednych == 0;
}
