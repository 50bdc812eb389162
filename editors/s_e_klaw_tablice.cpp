/*
 * Holds the three families' key-definition tables, the kind names, the function lists and a pair
 * of number maps, and fills the tables with each keyboard's factory layout.
 * WypelnijTabliceDefinicjiKlawiszy clears each table and then names its keys level by level. Plain
 * keys get their codes from their labels, and function keys get theirs from
 * KodyKlawiszyFunkcyjnych. The tables stay global, so the editors and the drawings read them
 * directly.
 */
#include "editors/s_e_klaw_tablice.h"

#include <initializer_list>

#include "devicelink/s_e_argu.h"

std::array<DefinicjaKlawiszaRzadXeq, 7> TablicaDefinicjiXeq;
std::array<DefinicjaKlawiszaRzadKestr, 5> TablicaDefinicjiKestr;
// The Nuvo table is indexed by column first, then row: 12 columns of 6 rows.
std::array<std::array<PoczwornaDefinicjaKlawisza, 6>, 12> TablicaDefinicjiNuvoQoz;

// Indexed by TypDefinicji. The trailing spaces belong to the names, because kinds are found again
// by exact comparison with the grid cell.
const std::array<std::string, 9> TablicaTypow = {
    "NIEZDEFINIOWANY",  "TOWAR       ",      "FUNKCJA     ",  "PŁATNOŚĆ ZŁ",    "PŁATNOŚĆ WALUTA",
    "RABAT PROCENTOWY", "NARZUT PROCENTOWY", "RABAT KWOTOWY", "NARZUT KWOTOWY",
};

// Each entry's position equals its leading number, from 0 to 30.
const std::vector<std::string> ListaFunkcjiXeq = {
    "0 BRAK ",
    "1 WŁĄCZENIE KASJERA",
    "2 WYŁĄCZENIE KASJERA",
    "3 KONIEC ZMIANY KASJERA",
    "4 STAN KASY",
    "5 WPŁATA DO KASY",
    "6 WYPŁATA Z KASY",
    "7 ZESTAW RAPORTÓW",
    "8 DOBOWY FISKALNY",
    "9 FINANSOWY PODATKOWY",
    "10 SZCZEGÓŁOWY SPRZEDAŻY ZERUJĄCY",
    "11 SZCZEGÓŁOWY SPRZEDAŻY NIEZERUJĄCY",
    "12 ZWROTÓW OPAKOWAŃ ZERUJĄCY",
    "13 ZWROTÓW OPAKOWAŃ NIEZERUJĄCY",
    "14 SPRZEDAŻY WG GRUP ZERUJĄCY",
    "15 SPRZEDAŻY WG GRUP NIEZERUJĄCY",
    "16 KONIEC ZMIANY DOWOLNY",
    "17 STAN KASY DOWOLNY",
    "18 SUMACYJNY I ZERUJĄCY",
    "19 SUMACYJNY I NIEZERUJĄCY",
    "20 SUMACYJNY II ZERUJĄCY",
    "21 SUMACYJNY II NIEZERUJĄCY",
    "22 RAPORT GODZINOWY",
    "23 RAPORT GODZINOWY POPRZEDNI",
    "24 RAPORTY OKRESOWE",
    "25 RAPORT MIESIĘCZNY SZCZEGÓŁOWY ZA POPRZEDNI MIESIĄC",
    "26 DEFINIOWANIE TOWARÓW",
    "27 ZMIANA CEN",
    "28 MENU",
    "29 ODCZYT Z WAGI",
    "30 WYŁĄCZENIE KASY",
};

// The 44 entries run from 0 to 43, with their position again matching the leading number.
const std::vector<std::string> ListaFunkcjiKestr = {
    "0 BRAK ",
    "01 WŁĄCZENIE KASJERA",
    "02 WYŁĄCZENIE KASJERA",
    "03 WPŁATA DO KASY",
    "04 WYPŁATA Z KASY",
    "05 ZESTAW RAPORTÓW",
    "06 WYŚWIETLENIE ZEGARA",
    "07 ODCZYT Z WAGI",
    "08 SPRAWDZENIE CENY",
    "09 LISTA PODRĘCZNA",
    "10 PODGLĄD PARAGONU",
    "11 WYBÓR SPRZEDAWCY",
    "12 DEFINIOWANIE TOWARÓW",
    "13 ZMIANA CEN",
    "14 MENU",
    "15 WYŁĄCZENIE KASY",
    "16 NUMER BEZ SPRZED.",
    "17 NAZWY I KURSY WALUT",
    "18 ZMIANA WALUTY EWID.",
    "19 KONIEC ZMIANY KASJERA",
    "20 DOBOWY FISKALNY",
    "21 SZCZEGÓŁOWY SPRZEDAŻY ZERUJĄCY",
    "22 ZWROTÓW OPAKOWAŃ ZERUJĄCY",
    "23 SPRZEDAŻY WG GRUP ZERUJĄCY",
    "24 KONIEC ZMIANY DOWOLNY",
    "25 SUMACYJNY I ZERUJĄCY",
    "26 SUMACYJNY II ZERUJĄCY",
    "27 SPRZEDAWCÓW ZERUJ.",
    "28 STAN KASY",
    "29 FINANSOWY PODATKOWY",
    "30 SZCZEGÓŁOWY SPRZEDAŻY NIEZERUJĄCY",
    "31 ZWROTÓW OPAKOWAŃ NIEZERUJĄCY",
    "32 SPRZEDAŻY WG GRUP NIEZERUJĄCY",
    "33 STAN KASY DOWOLNY",
    "34 SUMACYJNY I NIEZERUJĄCY",
    "35 SUMACYJNY II NIEZERUJĄCY",
    "36 RAPORT GODZINOWY",
    "37 RAPORT GODZINOWY POPRZEDNI",
    "38 RAPORTY OKRESOWE",
    "39 RAPORT MIESIĘCZNY ZA POPRZEDNI MIESIĄC",
    "40 RAPORT OKR. MIESIĘCZNY BIEŻĄCY",
    "41 SPRZEDAWCÓW NIEZERUJ.",
    "42 TOWARÓW NIEUŻYWANYCH",
    "43 TOWARÓW STATYSTYCZNY",
};

// Nuvo offers the same function list as Kestr.
const std::vector<std::string> ListaFunkcjiNuvo = ListaFunkcjiKestr;

// These 44 entries and the next array are inverse maps of each other, so logical 3 maps to
// physical 5 and physical 5 back to 3. Numbers 0 to 2 and 40 to 43 map to themselves.
const std::array<uint8_t, 44> NumerLogicznyNaNumerFizyczny = {
    0,  1,  2,  5,  6,  7,  31, 29, 32, 33, 34, 35, 26, 27, 28, 30, 36, 37, 38, 3,  8,  10,
    12, 14, 16, 18, 20, 39, 4,  9,  11, 13, 15, 17, 19, 21, 22, 23, 24, 25, 40, 41, 42, 43,
};

const std::array<uint8_t, 44> NumerFizycznyNaNumerLogiczny = {
    0,  1,  2,  19, 28, 3,  4,  5, 20, 29, 21, 30, 22, 31, 23, 32, 24, 33, 25, 34, 26, 35,
    36, 37, 38, 39, 12, 13, 14, 7, 15, 6,  8,  9,  10, 11, 16, 17, 18, 27, 40, 41, 42, 43,
};

namespace {

// The code of a key level known by its label alone: one character is its code-page-852 byte;
// the space bars and the two Nuvo ALT keys have codes of their own.
uint16_t KodKlawiszaZNazwy(const std::string& Nazwa) {
  // An empty name has size 0 and falls through to code 0.
  if (Nazwa.size() == 1) return NaLatin2(static_cast<unsigned char>(Nazwa[0]));
  if (Nazwa == "SPC" || Nazwa == "SPACE" || Nazwa == "SPACJA") return 32;
  if (Nazwa == "ALT+Q") return KodAltQ;
  if (Nazwa == "ALT+W") return KodAltW;
  return 0;
}

template <int N>
void UstawKlawisz(DefinicjaPoziomowKlawisza<N>& Klawisz, std::initializer_list<const char*> Nazwy) {
  // Names fill levels 1 upward in order. Level 0 is never set here, and an empty name leaves its
  // level without a code.
  int Poziom = 1;
  for (const char* n : Nazwy) {
    PojedynczaDefinicjaKlawisza& p = Klawisz[Poziom++];
    p.NazwaKlawisza = n;
    p.KodKlawisza = KodKlawiszaZNazwy(p.NazwaKlawisza);
  }
}

template <int N>
void UstawKlawiszFunkcyjny(DefinicjaPoziomowKlawisza<N>& Klawisz, int Numer,
                           const std::array<const char*, 4>& Przedrostki) {
  for (int Poziom = 1; Poziom <= 4; ++Poziom) {
    PojedynczaDefinicjaKlawisza& p = Klawisz[Poziom];
    // Builds the name from prefix and number, so with Xeq's prefixes number 3 at level 2 becomes
    // "L+F3".
    p.NazwaKlawisza = Przedrostki[Poziom - 1] + std::to_string(Numer);
    // The code is taken from KodyKlawiszyFunkcyjnych by level and key number.
    p.KodKlawisza = KodyKlawiszyFunkcyjnych[Poziom][Numer];
  }
}

template <class Tablica>
void WyczyscTablice(Tablica& t) {
  for (auto& Wiersz : t)
    for (auto& Klawisz : Wiersz)
      for (auto& Poziom : Klawisz.Poziomy) Poziom = PojedynczaDefinicjaKlawisza{};
}

void WypelnijXeq() {
  auto& t = TablicaDefinicjiXeq;
  WyczyscTablice(t);
  // Row 0 of Xeq holds function keys F1 to F6 in columns 0 to 5.
  for (int k = 0; k < 6; ++k) UstawKlawiszFunkcyjny(t[0][k], k + 1, {"F", "L+F", "P+F", "L+P+F"});
  const char* Rzad1[6][2] = {{"<", ">"}, {"!", "@"}, {"#", "$"},
                             {";", "'"}, {"?", "_"}, {"[", "]"}};
  const char* Rzad2[6][2] = {{"A", "Ą"},  {"B", "&"}, {"C", "Ć"},
                             {"D", "\""}, {"E", "Ę"}, {"F", "("}};
  const char* Rzad3[6][2] = {{"G", ")"}, {"H", "-"}, {"I", "+"},
                             {"J", "="}, {"K", "%"}, {"L", "Ł"}};
  const char* Rzad4[6][2] = {{"M", ":"}, {"N", "Ń"}, {"O", "Ó"},
                             {"P", "Q"}, {"R", "*"}, {"S", "Ś"}};
  for (int k = 0; k < 6; ++k) {
    UstawKlawisz(t[1][k], {Rzad1[k][0], Rzad1[k][1]});
    UstawKlawisz(t[2][k], {Rzad2[k][0], Rzad2[k][1]});
    UstawKlawisz(t[3][k], {Rzad3[k][0], Rzad3[k][1]});
    UstawKlawisz(t[4][k], {Rzad4[k][0], Rzad4[k][1]});
  }
  UstawKlawisz(t[5][1], {"T", "/"});
  UstawKlawisz(t[5][2], {"U", "V"});
  UstawKlawisz(t[5][3], {"W", ","});
  // Code 32 for the space bar. Its second level stays nameless with code 0.
  UstawKlawisz(t[5][4], {"SPC", ""});
  // Level 1 is left nameless, so only level 2 ("X") carries a code.
  UstawKlawisz(t[6][1], {"", "X"});
  UstawKlawisz(t[6][2], {"Y", "Ż"});
  UstawKlawisz(t[6][3], {"Z", "Ź"});
}

void WypelnijKestr() {
  auto& t = TablicaDefinicjiKestr;
  WyczyscTablice(t);
  const char* Rzad0[10][2] = {{"", ""},   {"Ą", "ą"}, {"Ę", "ę"}, {"Ż", "ż"}, {"Ś", "ś"},
                              {"Ć", "ć"}, {"Ź", "ź"}, {"Ń", "ń"}, {"Ó", "ó"}, {"Ł", "ł"}};
  // Column 0 is skipped, so it keeps the cleared, empty levels.
  for (int k = 1; k < 10; ++k) UstawKlawisz(t[0][k], {Rzad0[k][0], Rzad0[k][1]});
  auto Litery = [&](int Wiersz, const char* Duze) {
    for (int k = 0; Duze[k]; ++k) {
      const char Duza[2] = {Duze[k], 0};
      // Lower case is formed by ASCII offset, so 'Q' gives 'q'. This works only for the plain
      // letters passed in.
      const char Mala[2] = {static_cast<char>(Duze[k] - 'A' + 'a'), 0};
      // A letter's position in the string is its column.
      UstawKlawisz(t[Wiersz][k], {Duza, Mala});
    }
  };
  Litery(1, "QWERTYUIOP");
  Litery(2, "ASDFGHJKL");
  // ";" follows the 9 letters of row 2, in column 9.
  UstawKlawisz(t[2][9], {";", ":"});
  Litery(3, "ZXCVBNM");
  UstawKlawisz(t[3][7], {"-", "_"});
  UstawKlawisz(t[3][8], {"=", "+"});
  UstawKlawisz(t[3][9], {"SPACE", ""});
  const char* Rzad4[9][2] = {{"@", "^"}, {"%", "!"}, {"$", "#"}, {"'", "\""}, {"(", "&"},
                             {")", "*"}, {",", "<"}, {".", ">"}, {"/", "?"}};
  for (int k = 0; k < 9; ++k) UstawKlawisz(t[4][k], {Rzad4[k][0], Rzad4[k][1]});
}

void WypelnijNuvo() {
  auto& t = TablicaDefinicjiNuvoQoz;  // [column][row]
  WyczyscTablice(t);
  const std::array<const char*, 4> Przedrostki = {"F", "SH.+F", "ALT+F", "S+A+F"};
  for (int k = 1; k <= 5; ++k) {
    // Column k takes Fk in row 1 and F(k+5) in row 2. For k = 3, that is "F3" and "F8", and level
    // 2 of the latter reads "SH.+F8".
    UstawKlawiszFunkcyjny(t[k][1], k, Przedrostki);
    UstawKlawiszFunkcyjny(t[k][2], k + 5, Przedrostki);
  }
  UstawKlawisz(t[6][1], {"L", "l", "Ł", "ł"});
  UstawKlawisz(t[6][2], {"O", "o", "Ó", "ó"});
  UstawKlawisz(t[7][2], {"P", "p", "=", ""});
  // One-name keys define only level 1. Column 8 is never set and stays empty.
  UstawKlawisz(t[9][2], {"&"});
  UstawKlawisz(t[10][2], {"*"});
  UstawKlawisz(t[11][2], {"?"});

  // "ALT+Q" and "ALT+W" have their own codes through KodKlawiszaZNazwy.
  UstawKlawisz(t[0][3], {"Q", "q", "ALT+Q", ""});
  UstawKlawisz(t[1][3], {"W", "w", "ALT+W", ""});
  UstawKlawisz(t[2][3], {"E", "e", "Ę", "ę"});
  UstawKlawisz(t[3][3], {"R", "r", "[", ""});
  UstawKlawisz(t[4][3], {"T", "t", "]", ""});
  UstawKlawisz(t[5][3], {"Y", "y", "<", ""});
  UstawKlawisz(t[6][3], {"U", "u", ">", ""});
  UstawKlawisz(t[7][3], {"I", "i", "+", ""});
  UstawKlawisz(t[9][3], {"$"});
  UstawKlawisz(t[10][3], {"%"});
  UstawKlawisz(t[11][3], {"^"});

  UstawKlawisz(t[0][4], {"A", "a", "Ą", "ą"});
  UstawKlawisz(t[1][4], {"S", "s", "Ś", "ś"});
  UstawKlawisz(t[2][4], {"D", "d", "_", ""});
  UstawKlawisz(t[3][4], {"F", "f", "{", ""});
  UstawKlawisz(t[4][4], {"G", "g", "}", ""});
  UstawKlawisz(t[5][4], {"H", "h", ";", ""});
  UstawKlawisz(t[6][4], {"J", "j", "\"", ""});
  UstawKlawisz(t[7][4], {"K", "k", "-", ""});
  UstawKlawisz(t[9][4], {"!"});
  UstawKlawisz(t[10][4], {"@"});
  UstawKlawisz(t[11][4], {"#"});

  UstawKlawisz(t[0][5], {"Z", "z", "Ż", "ż"});
  UstawKlawisz(t[1][5], {"X", "x", "Ź", "ź"});
  UstawKlawisz(t[2][5], {"C", "c", "Ć", "ć"});
  UstawKlawisz(t[3][5], {"V", "v", "(", ""});
  UstawKlawisz(t[4][5], {"B", "b", ")", ""});
  UstawKlawisz(t[5][5], {"N", "n", "Ń", "ń"});
  UstawKlawisz(t[6][5], {"M", "m", "/", ""});
  UstawKlawisz(t[7][5], {"SPACJA"});
  UstawKlawisz(t[9][5], {":"});
  UstawKlawisz(t[11][5], {","});
}

}  // namespace

// Each family's table is cleared and filled by its own function, so the three calls do not depend
// on one another.
void WypelnijTabliceDefinicjiKlawiszy() {
  WypelnijXeq();
  WypelnijKestr();
  WypelnijNuvo();
}
