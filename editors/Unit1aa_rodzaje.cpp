/*
 * Holds the data of the kinds editor. It builds the default kinds, the row titles and report-set
 * texts of the kinds grid, and the TAB-separated lines of rodzaje.txt and rkasjer.txt.
 * LiniaRodzaju and CzytajLinieRodzaju use the same field layout, so one reads back what the other
 * writes. The report-set helpers map the (F, N) byte pair of each set to the text shown in its
 * grid cell and back.
 */
#include "editors/Unit1aa_rodzaje.h"

#include <initializer_list>
#include <utility>

#include "editors/edytory_pliki.h"
#include "platform/sysutils.h"

namespace {
// Field numbering of a kind line: 1 number, 2 name, 3..10 the F bytes, 11..18 the N bytes, 19 the
// discount limit, 20 the markup limit, so permissions start at 21.
constexpr int PierwszePoleUprawnien = 21;
// Permissions 1..99 go to the file, ending at field 21 + 98 = 119; slots 100..104 of Uprawnienia
// are neither written nor read.
constexpr int IloscUprawnienWPliku = 99;

// Turns TAB, CR and LF into spaces so a name cannot split or break the line, then pads with spaces
// or cuts to n, e.g. "AB\tC" with n = 6 gives "AB C  ".
std::string DoDlugosci(std::string Tekst, size_t n) {
  for (char& c : Tekst)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  Tekst.resize(n, ' ');
  return Tekst;
}

// F fills report sets 1..8 in order, and every N byte stays 0, so each default set is the
// resetting variant. Every inclusive range in Zakresy sets its permissions to 1, e.g. {4, 15} sets
// twelve of them.
Rodzaj Domyslny(const char* Nazwa, std::initializer_list<int> F,
                std::initializer_list<std::pair<int, int>> Zakresy) {
  Rodzaj R;
  R.Nazwa = Nazwa;
  int j = 1;
  for (int f : F) R.ZestawRaportowF[static_cast<size_t>(j++)] = static_cast<uint8_t>(f);
  R.OgraniczenieRabatu = 100;
  R.OgraniczenieNarzutu = 100;
  for (auto [od, d] : Zakresy)
    for (int i = od; i <= d; ++i) R.Uprawnienia[static_cast<size_t>(i)] = 1;
  return R;
}

// Built once on first use. Entry 0 is unused, entries 1..4 are the named kinds, and entry 5 has an
// empty name and no rights but still the 100 limits.
const std::array<Rodzaj, 6>& Domyslne() {
  static const std::array<Rodzaj, 6> d = {
      Rodzaj{},
      Domyslny("KASJER", {1, 0, 0, 0, 0, 0, 0, 0}, {{1, 2}, {4, 15}, {46, 46}}),
      Domyslny("STARSZY KASJER", {1, 0, 0, 0, 0, 1, 0, 0}, {{1, 2}, {4, 15}, {19, 19}, {46, 46}}),
      Domyslny("ADMINISTRATOR", {1, 1, 1, 1, 1, 1, 1, 1},
               {{2, 3},
                {15, 15},
                {17, 17},
                {20, 20},
                {22, 22},
                {24, 24},
                {26, 26},
                {28, 28},
                {30, 30},
                {32, 32},
                {34, 45},
                {47, 55}}),
      Domyslny("KIEROWNIK/SERWISANT", {1, 1, 1, 1, 1, 1, 1, 1}, {{1, 56}}),
      Domyslny("", {0, 0, 0, 0, 0, 0, 0, 0}, {}),
  };
  return d;
}
}  // namespace

const Rodzaj& RodzajDefault(int n) {
  // Any n outside 1..4 gives entry 5, e.g. n = 0 or n = 7 both give the blank kind.
  return Domyslne()[static_cast<size_t>(n < 1 || n > 4 ? 5 : n)];
}

// Row f + 1 holds function f, e.g. "46 WYBÓR SPRZEDAWCY" is row 47. Row 58 + j holds report set j,
// which puts the hourly set (j = 5) on row 63.
const std::array<const char*, 69>& TytulyWierszyRodzajow() {
  static const std::array<const char*, 69> t = {
      "",
      "   NAZWA RODZAJU",
      "01 SPRZEDAŻ",
      "02 KONIEC ZMIANY KASJERA",
      "03 STAN KASY",
      "04 WPŁATA DO KASY",
      "05 WYPŁATA Z KASY",
      "06 ZESTAW RAPORTÓW",
      "07 ANULOWANIE POZYCJI",
      "08 ANULOWANIE PARAGONÓW",
      "09 RABATY DOWOLNE",
      "10 RABATY ZDEFINIOWANE",
      "11 NARZUTY DOWOLNE",
      "12 NARZUTY ZDEFINIOWANE",
      "13 WPR. KARTY RABATOWEJ",
      "14 EDYCJA KARTY RABATOWEJ",
      "15 OTWARCIE SZUFLADY",
      "16 DOPUSZCZENIE DO FUNKCJI",
      "17 MENU KIEROWNIKA",
      "18 MENU SERWISOWE",
      "19 DOBOWY FISKALNY",
      "20 FINANSOWY PODATKOWY",
      "21 SZCZEG. SP. ZERUJ.",
      "22 SZCZEG. SP. NIEZERUJ.",
      "23 ZW. OPAK. ZERUJ.",
      "24 ZW. OPAK. NIEZERUJ.",
      "25 SP. WG GRUP ZERUJ.",
      "26 SP. WG GRUP NIEZERUJ.",
      "27 KONIEC ZM. DOWOLNY",
      "28 STAN KASY DOWOLNY",
      "29 SUMACYJNY I ZERUJ.",
      "30 SUMACYJNY I NIEZERUJ.",
      "31 SUMACYJNY II ZERUJ.",
      "32 SUMACYJNY II NIEZERUJ.",
      "33 SPRZEDAWCÓW ZERUJ.",
      "34 SPRZEDAWCÓW NIEZERUJ.",
      "35 RAP. GODZINOWY",
      "36 RAP. GODZINOWY POPRZEDNI",
      "37 TOWARÓW NIEUŻYWANYCH",
      "38 TOWARÓW STATYSTYCZNY",
      "39 RAPORTY OKRESOWE",
      "40 RAPORT MIES. ZA POPRZ.",
      "41 RAPORT OKR.MIES.BIEŻ.",
      "42 RAP. DANYCH O TOWARACH",
      "43 RAPORT KONFIGURACJI",
      "44 DEFINIOWANIE TOWARÓW",
      "45 ZMIANA CEN",
      "46 WYBÓR SPRZEDAWCY",
      "47 NAZWY I KURSY WALUT",
      "48 ZMIANA WALUTY EWID.",
      "49 KONFIGURACJA",
      "50 WYŚWIETL SPRZEDAŻ",
      "51 USTAWIENIA",
      "52 KASJERZY",
      "53 RODZAJE KASJERÓW",
      "54 PRZESTAWIENIE ZEGARA",
      "55 STAWKI PODATKU",
      "56 USTAWIENIA SPRZĘTOWE",
      "ZESTAW RAPORTÓW",
      "KASJERA",
      "SPRZEDAŻY WG GRUP",
      "SZCZEGÓŁOWY SPRZEDAŻY",
      "ZWROTÓW OPAKOWAŃ",
      "GODZINONY",
      "DOBOWY FISKALNY",
      "SUMACYJNY OKRES I",
      "SPRZEDAWCÓW",
      "MAKSYMALNY RABAT",
      "MAKSYMALNY NARZUT",
  };
  return t;
}

std::vector<std::string> ListaZestawuRaportow(int j) {
  // The hourly set has only two choices, so its list is two long; the other sets have three.
  if (j == ZestawGodzinowy) return {"NIE", "TAK"};
  return {"NIE", "ZERUJĄCY", "NIEZERUJĄCY"};
}

// F = 0 always reads as NIE whatever N is; F = 1 with N = 0 is ZERUJĄCY and F = 1 with N = 1 is
// NIEZERUJĄCY.
std::string TekstZestawuRaportow(int j, uint8_t F, uint8_t N) {
  const std::vector<std::string> l = ListaZestawuRaportow(j);
  if (F == 0) return l[0];
  // The hourly set has no resetting variant to offer; it shows as set.
  if (N == 0 || l.size() < 3) return l[1];
  return l[2];
}

// Both bytes are cleared first, so text that matches neither l[1] nor l[2] leaves (0, 0). For the
// hourly set "TAK" gives F = 1, N = 0.
void ParaZestawuRaportow(int j, const std::string& Tekst, uint8_t& F, uint8_t& N) {
  const std::vector<std::string> l = ListaZestawuRaportow(j);
  F = N = 0;
  if (Tekst == l[1]) F = 1;
  if (l.size() > 2 && Tekst == l[2]) F = N = 1;
}

// 1 + 1 + 8 + 8 + 2 + 99 = 119 fields; every byte is written as a decimal number.
std::string LiniaRodzaju(int k, const Rodzaj& R) {
  std::string L = IntToStr(k) + "\t" + DoDlugosci(R.Nazwa, 19);
  for (int j = 1; j <= IloscZestawowRaportow; ++j)
    L += "\t" + IntToStr(R.ZestawRaportowF[static_cast<size_t>(j)]);
  for (int j = 1; j <= IloscZestawowRaportow; ++j)
    L += "\t" + IntToStr(R.ZestawRaportowN[static_cast<size_t>(j)]);
  L += "\t" + IntToStr(R.OgraniczenieRabatu) + "\t" + IntToStr(R.OgraniczenieNarzutu);
  for (int i = 1; i <= IloscUprawnienWPliku; ++i)
    L += "\t" + IntToStr(R.Uprawnienia[static_cast<size_t>(i)]);
  return L;
}

// The lambda reads field n into v and passes only when the library parses it as a byte and it is
// at most Max. R is filled field by field, so on false it already holds the fields read before the
// failing one.
bool CzytajLinieRodzaju(const std::string& Linia, int p, Rodzaj& R) {
  std::string Pole;
  int v = 0;
  auto bajt = [&](int n, int Max) {
    return PoleLinii(Linia, n, Pole) && LiczbaTypuByte(Pole, v) && v <= Max;
  };
  // Field 1 must equal p, so a line is accepted only for the kind being read. The name is taken as
  // the library returns it, without a length check.
  if (!bajt(1, 255) || v != p || !PoleLinii(Linia, 2, R.Nazwa)) return false;
  R.Numer = static_cast<uint8_t>(p);
  for (int j = 1; j <= IloscZestawowRaportow; ++j) {
    if (!bajt(2 + j, 1)) return false;
    R.ZestawRaportowF[static_cast<size_t>(j)] = static_cast<uint8_t>(v);
  }
  for (int j = 1; j <= IloscZestawowRaportow; ++j) {
    if (!bajt(10 + j, 1)) return false;
    R.ZestawRaportowN[static_cast<size_t>(j)] = static_cast<uint8_t>(v);
  }
  if (!bajt(19, 100)) return false;
  R.OgraniczenieRabatu = static_cast<uint8_t>(v);
  if (!bajt(20, 100)) return false;
  R.OgraniczenieNarzutu = static_cast<uint8_t>(v);
  for (int i = 1; i <= IloscUprawnienWPliku; ++i) {
    // Permission i is field 20 + i, e.g. i = 1 is field 21 and i = 99 is field 119; each must be 0
    // or 1.
    if (!bajt(PierwszePoleUprawnien - 1 + i, 1)) return false;
    R.Uprawnienia[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
  }
  return true;
}

// The kind text keeps its own length and only has its TAB, CR and LF replaced.
std::string LiniaKasjera(int i, const std::string& Nazwa, const std::string& Haslo,
                         const std::string& Rodzaj) {
  return IntToStr(i) + "\t" + DoDlugosci(Nazwa, 19) + "\t" + DoDlugosci(Haslo, 4) + "\t" +
         DoDlugosci(Rodzaj, Rodzaj.size());
}
