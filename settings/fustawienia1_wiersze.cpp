/*
 * Describes, for each of the five register models, the rows of the settings grid, the editor each
 * row gets and the settings field each row is bound to, and converts between a row's text and the
 * shared Ustawienia record. Ponumeruj builds each row list from short descriptions. It gives
 * top-level rows numbered codes and leaves entry 0 empty, so a row's number is its index. The
 * Edytor and Wiazania functions refer to rows by those same hard-coded numbers, so adding or
 * removing a row in a description shifts every later number in that model's editor and binding
 * tables. WierszeMenu and WiazaniaMenu build their tables once, on the first call. TekstPola
 * renders a bound field from Ustawienia through the row's list items, and WezTekstPola parses a
 * cell's text back, returning false when the text does not fit.
 */
#include "settings/fustawienia1_wiersze.h"

#include <algorithm>
#include <cstdio>

#include "platform/sysutils.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {

using R = TRodzajWiersza;

// One row as a model table writes it. Everything after the name is optional, so a brace with only
// a name gives an ordinary row with span 0, no own code and no number jump.
struct TOpisWiersza {
  const char* Nazwa;
  R Rodzaj = R::Zwykly;
  // For a node, the count of rows it covers, its own row included. Ponumeruj gives none of the
  // covered rows after the node a numbered code.
  int Rozpietosc = 0;
  const char* Kod = nullptr;  // a sub-row's own code
  int Numer = 0;              // a top-level row's number when the counting jumps
};

// Builds a node row. In the tables, k is passed only for nodes that sit inside another node, such
// as Xeq's barcode-prefix and discount nodes, because those get no counted code.
TOpisWiersza Wezel(const char* n, int s, const char* k = nullptr) {
  return {n, R::Wezel, s, k};
}

// Top-level rows are numbered in turn after the prefix; rows inside a node carry no code but
// their own, and the closing empty row none.
std::vector<TWierszMenu> Ponumeruj(const char* Przedrostek, std::vector<TOpisWiersza> Opis) {
  // Entry 0 stays default-constructed so that a description's rows, counted from 1, land at their
  // own number as index; every Edytor function treats row 0 as ordinary.
  std::vector<TWierszMenu> w(1);
  // Licznik is the last top-level number handed out; KoniecWezla is the number of the last row
  // covered by any node met so far, 0 before the first node.
  int Licznik = 0, KoniecWezla = 0;
  for (size_t i = 0; i < Opis.size(); ++i) {
    const int Nr = static_cast<int>(i) + 1;
    const TOpisWiersza& o = Opis[i];
    TWierszMenu m{"", o.Nazwa, o.Rodzaj, o.Rozpietosc};
    // A row past every node's span with a non-empty name is top-level and takes the next number. A
    // table's trailing empty row takes no number and, having no own code, ends with an empty code.
    if (Nr > KoniecWezla && *o.Nazwa) {
      // Numer restarts the count: Xeq's weighing node carries 10, so after the currency node at 08
      // it becomes 10, 09 is skipped, and the next top-level row gets 11.
      Licznik = o.Numer ? o.Numer : Licznik + 1;
      char b[24];
      // %02d pads to two digits, so Nuvo's first row becomes "02 05 01" and its report-set node at
      // row 13 becomes "02 05 13".
      std::snprintf(b, sizeof b, "%02d", Licznik);
      m.Kod = std::string(Przedrostek) + b;
    } else if (o.Kod) {
      m.Kod = o.Kod;
    }
    // The node row itself was numbered above, before its span is taken. Span 3 at Nuvo's row 24
    // covers rows 24 to 26, so its two children get no numbered code. max keeps an outer node's
    // end when a shorter inner node ends first: Xeq's outer barcode node ends at 30 and its inner
    // one at 27.
    if (o.Rodzaj == R::Wezel) KoniecWezla = std::max(KoniecWezla, Nr + o.Rozpietosc - 1);
    w.push_back(m);
  }
  return w;
}

// The six report rows that ZRaportami puts under the report-set node. Raporty6 binds consecutive
// rows in this order, so the first report gets bit 17 and the last bit 22.
const char* const Raporty[] = {
    "KONIEC ZMIANY KASJERA", "SPRZEDAŻY WG GRUP", "SZCZEGÓŁOWY SPRZEDAŻY",
    "ZWROTÓW OPAKOWAŃ",      "GODZINOWY",         "DOBOWY FISKALNY"};

// Joins a model's rows before and after the report set, with the node and its six reports between
// them; the span 7 is the node's own row plus the six. Nuvo's twelve rows before it put the node
// at 13 and the reports at 14 to 19, which is why WiazaniaNuvo calls Raporty6 with 14.
std::vector<TOpisWiersza> ZRaportami(std::vector<TOpisWiersza> Przed,
                                     const std::vector<TOpisWiersza>& Po) {
  Przed.push_back(Wezel("SKŁAD ZESTAWU RAPORTÓW", 7));
  for (const char* r : Raporty) Przed.push_back({r});
  Przed.insert(Przed.end(), Po.begin(), Po.end());
  return Przed;
}

// Nuvo's grid has 36 rows and no trailing empty row; EdytorNuvo and WiazaniaNuvo use these row
// numbers.
std::vector<TWierszMenu> Nuvo() {
  return Ponumeruj("02 05 ", ZRaportami({{"NUMER KASY"},
                                         {"SZYBKOŚĆ TRANSMISJI"},
                                         {"WEJŚCIA SZEREGOWE"},
                                         {"LICZBA WYSUWÓW PO WYDRUKU"},
                                         {"DRUKOWANIE JEDNOSTEK"},
                                         {"MAKSYMALNY RABAT"},
                                         {"ZMIENNA CENA"},
                                         {"ZEROWANIE STANÓW"},
                                         {"OBOWIĄZKOWY ODCZYT PRZEZ PC"},
                                         {"PROGRAM MAGAZYNOWY"},
                                         {"OBOWIĄZEK WPISANIA ZAPŁATY"},
                                         {"BLOKADA OTWARCIA SZUFLADY"}},
                                        {{"PODPISY WPŁAT/WYPŁAT"},
                                         {"UPROSZCZONE WPŁATY / WYPŁATY"},
                                         {"POMIŃ WYDRUK DANYCH"},
                                         {"WYDRUK WSZYSTKICH SPRZEDAŻY"},
                                         Wezel("PRZEDROSTKI KODÓW KRESKOWYCH", 3),
                                         {"Z ILOŚCIĄ"},
                                         {"Z CENĄ"},
                                         {"WPROWADZANIE UŻYTKOWNIKA", R::Szary},
                                         {"WŁĄCZENIE DODATKÓW"},
                                         {"WYBÓR DODATKÓW"},
                                         {"WPROWADZANIE KWOT"},
                                         {"WPROWADZANIE WAGI"},
                                         {"DŁUGOŚĆ KODÓW Z CENĄ/WAGĄ"},
                                         Wezel("DRUGA WALUTA", 4),
                                         {"KURS WYMIANY"},
                                         {"NAZWA WALUTY"},
                                         {"TYP RESZTY "}}));
}

// Pemu's grid puts the report node at 12 and the reports at 13 to 18. The currency node at 30
// spans 5, so it reaches over the trailing empty row 34.
std::vector<TWierszMenu> Pemu() {
  return Ponumeruj("02 05 ", ZRaportami({{"NUMER KASY"},
                                         {"SZYBKOŚĆ TRANSMISJI"},
                                         {"LICZBA WYSUWÓW PO WYDRUKU"},
                                         {"MAKSYMALNY RABAT"},
                                         {"MAKSYMALNY NARZUT"},
                                         {"ZMIENNA CENA"},
                                         {"ZEROWANIE STANÓW"},
                                         {"OBOWIĄZKOWY ODCZYT PRZEZ PC"},
                                         {"PROGRAM MAGAZYNOWY"},
                                         {"OBOWIĄZEK WPISANIA ZAPŁATY"},
                                         {"BLOKADA OTWARCIA SZUFLADY"}},
                                        {{"PODPISY WPŁAT/WYPŁAT"},
                                         {"POMIŃ WYDRUK DANYCH"},
                                         {"WYDRUK WSZYSTKICH SPRZEDAŻY"},
                                         Wezel("PRZEDROSTKI KODÓW KRESKOWYCH", 3),
                                         {"Z ILOŚCIĄ"},
                                         {"Z CENĄ"},
                                         {"WPROWADZANIE UŻYTKOWNIKA", R::Szary},
                                         {"WŁĄCZENIE DODATKÓW"},
                                         {"WYBÓR DODATKÓW"},
                                         {"WPROWADZANIE KWOT"},
                                         {"DŁUGOŚĆ KODÓW Z CENĄ/WAGĄ"},
                                         Wezel("DRUGA WALUTA", 5),
                                         {"KURS WYMIANY"},
                                         {"NAZWA WALUTY"},
                                         {"TYP RESZTY "},
                                         {""}}));
}

// Tavi's grid starts with a greyed, merged row, so the register number sits at row 2. Its currency
// node at 26 also spans the trailing empty row 30.
std::vector<TWierszMenu> Tavi() {
  return Ponumeruj("02 05 ", ZRaportami({{"WPROWADZANIE UŻYTKOWNIKA", R::SzaryScalony},
                                         {"NUMER KASY"},
                                         {"SZYBKOŚĆ TRANSMISJI"},
                                         {"LICZBA WYSUWÓW PO WYDRUKU"},
                                         {"MAKSYMALNY RABAT"},
                                         {"MAKSYMALNY NARZUT"},
                                         {"ZMIENNA CENA"},
                                         {"ZEROWANIE STANÓW"},
                                         {"OBOWIĄZEK WPISANIA ZAPŁATY"},
                                         {"BLOKADA OTWARCIA SZUFLADY"},
                                         {"MAKSYMALNA SUMA PARAGONU"}},
                                        {{"UŻYCIE KASJERÓW"},
                                         {"WŁĄCZENIE DODATKÓW"},
                                         {"WYBÓR DODATKÓW"},
                                         {"TRYB KOMPUTEROWY"},
                                         {"WPROWADZANIE KWOT"},
                                         {"CZAS WYŁĄCZENIA KASY", R::SzaryScalony},
                                         {"TRYB OSZCZĘDZANIA", R::SzaryScalony},
                                         Wezel("DRUGA WALUTA", 5),
                                         {"KURS WYMIANY"},
                                         {"NAZWA WALUTY"},
                                         {"TYP RESZTY "},
                                         {""}}));
}

// Xeq's grid does not use ZRaportami: its report node spans eight rows, 4 to 11. Sub-rows carry
// fixed codes such as "02 05 12 05 01", so their nesting is written out here rather than counted.
// Row 48, right after the 17-row receipt node, becomes "02 05 13".
std::vector<TWierszMenu> Xeq() {
  return Ponumeruj("02 05 ", {{"WPROWADZANIE UŻYTKOWNIKA", R::SzaryScalony},
                              {"NUMER KASY"},
                              {"SZYBKOŚĆ TRANSMISJI"},
                              Wezel("SKŁAD ZESTAWU RAPORTÓW", 8),
                              {"KASJERA"},
                              {"SPRZEDAŻY WG GRUP"},
                              {"SZCZEGÓŁOWY SPRZEDAŻY"},
                              {"ZWROTÓW OPAKOWAŃ"},
                              {"GODZINOWY"},
                              {"DOBOWY FISKALNY"},
                              {"SUMACYJNY OKRESOWY I"},
                              {"UŻYCIE KASJERÓW"},
                              {"CZAS WYŁĄCZENIA KASY"},
                              {"PODWÓJNE ZERO"},
                              Wezel("WALUTY", 4),
                              {"KURS WYMIANY"},
                              {"NAZWA WALUTY"},
                              {"RESZTA W WALUCIE"},
                              {"USTAWIENIA WAGI", R::Wezel, 5, nullptr, 10},
                              {"TYP WAGI / CZYTNIK", R::Zwykly, 0, "02 05 10 01"},
                              {"SYSTEM WAG GORLO", R::Zwykly, 0, "02 05 10 02"},
                              {"WPROWADZANIE WAGI", R::Zwykly, 0, "02 05 10 03"},
                              {"BLOKADA WPROWADZANIA Z WAGI", R::Zwykly, 0, "02 05 10 04"},
                              Wezel("USTAWIENIA KODÓW KRESKOWYCH", 7),
                              Wezel("PRZEDROSTKI KODÓW KRESKOWYCH", 3, "02 05 11 01"),
                              {"Z ILOŚCIĄ"},
                              {"Z CENĄ"},
                              {"CYFRA KONTROLNA", R::Zwykly, 0, "02 05 11 02"},
                              {"DŁUGOŚĆ KODÓW Z CENĄ/WAGĄ", R::Zwykly, 0, "02 05 11 03"},
                              {"KOD KRESKOWY NA PARAGON", R::Zwykly, 0, "02 05 11 04"},
                              Wezel("USTAWIENIA PARAGONU", 17),
                              {"TRYB KOMPUTEROWY", R::Zwykly, 0, "02 05 12 01"},
                              {"ZMIENNA CENA", R::Zwykly, 0, "02 05 12 02"},
                              {"DRUKOWANIE JEDNOSTEK", R::Zwykly, 0, "02 05 12 03"},
                              {"WPROWADZANIE KWOT", R::Zwykly, 0, "02 05 12 04"},
                              Wezel("RABATY I NARZUTY", 6, "02 05 12 05"),
                              {"MAKSYMALNY RABAT", R::Zwykly, 0, "02 05 12 05 01"},
                              {"MAKSYMALNY NARZUT", R::Zwykly, 0, "02 05 12 05 02"},
                              {"RABAT/NARZUT SPECJALNY", R::Zwykly, 0, "02 05 12 05 03"},
                              {"KWOTOWY NA POZYCJĘ", R::Zwykly, 0, "02 05 12 05 04"},
                              {"KWOTOWY NA PARAGON", R::Zwykly, 0, "02 05 12 05 05"},
                              {"MAKSYMALNA SUMA PARAGONU", R::Zwykly, 0, "02 05 12 06"},
                              {"OBOWIĄZEK WPISANIA ZAPŁATY", R::Zwykly, 0, "02 05 12 07"},
                              {"PŁATNOŚĆ BONEM", R::Zwykly, 0, "02 05 12 08"},
                              {"PŁATNOŚĆ KOŃCZY PARAGON", R::Zwykly, 0, "02 05 12 09"},
                              {"WŁĄCZENIE DODATKÓW", R::Zwykly, 0, "02 05 12 10"},
                              {"WYBÓR DODATKÓW", R::Zwykly, 0, "02 05 12 11"},
                              {"BLOKADA OTWARCIA SZUFLADY"},
                              {"MAKSYMALNA GOTÓWKA W SZUFLADZIE"},
                              {"KONTROLA LICZNIKÓW"},
                              {"NADPISYWANIE LICZNIKÓW"},
                              {"KONTROLA BUFORA POZYCJI"},
                              {"PROGRAM MAGAZYNOWY"},
                              {"UPROSZCZONE WPŁATY / WYPŁATY"},
                              {"PODPISY WPŁAT/WYPŁAT"},
                              {"WYDRUK WSZYSTKICH SPRZEDAŻY"},
                              {"POMIŃ WYDRUK DANYCH"},
                              {"OBOWIĄZKOWY ODCZYT PRZEZ PC"},
                              {""}});
}

// Kestr's grid uses the shorter prefix "05 ", so its first row is "05 01". The report node lands
// at row 31, its reports at 32 to 37, and the currency node at 63 spans the trailing empty row 67.
std::vector<TWierszMenu> Kestr() {
  return Ponumeruj("05 ", ZRaportami({{"WPROWADZANIE UŻYTKOWNIKA", R::SzaryScalony},
                                      {"NUMER KASY"},
                                      {"SZYBKOŚĆ TRANSMISJI"},
                                      {"LICZBA WYSUWÓW PO WYDRUKU"},
                                      {"DOWAŻANIE"},
                                      {"WŁĄCZENIE DODATKÓW"},
                                      {"WYBÓR DODATKÓW"},
                                      {"ZMIANY NA KOPII"},
                                      {"CZAS WYŁĄCZENIA"},
                                      {"TERMINAL KART PŁATNICZYCH"},
                                      {"PŁATNOŚCI TERMINALA"},
                                      {"CZYTNIK KART RABATOWYCH"},
                                      {"TYP WAGI"},
                                      {"BLOKADA WPROWADZANIA Z WAGI"},
                                      {"SYSTEM WAG GORLO"},
                                      {"GŁOŚNOŚĆ BRZĘCZYKA"},
                                      Wezel("PRZEDROSTKI KODÓW KRESKOWYCH", 3),
                                      {"Z ILOŚCIĄ"},
                                      {"Z CENĄ"},
                                      {"CYFRA KONTROLNA"},
                                      {"KOD KRESKOWY Z CENĄ"},
                                      Wezel("KARTY RABATOWE KRESKOWE", 3),
                                      {"WŁĄCZONE"},
                                      {"OBSŁUGIWAĆ PODCZAS SPRZEDAŻY"},
                                      {"DEFINICJA KART RABATOWYCH", R::SzaraNazwaScalona},
                                      {"MAKSYMALNY RABAT"},
                                      {"MAKSYMALNY NARZUT"},
                                      {"RABAT/NARZUT SPECJALNY"},
                                      {"SPRZEDAWCY"},
                                      {"BLOKADA OTWARCIA SZUFLADY"}},
                                     {{"PROGRAM MAGAZYNOWY"},
                                      {"ZEROWANIE STANÓW"},
                                      {"WYDRUK WSZYSTKICH SPRZEDAŻY"},
                                      {"POMIŃ WYDRUK DANYCH"},
                                      {"OBOWIĄZKOWY ODCZYT PRZEZ PC"},
                                      {"RAPORTY GODZINOWE"},
                                      {"KONTROLA BUFORA POZYCJI"},
                                      {"KONTROLA LICZNIKÓW"},
                                      {"NADPISYWANIE LICZNIKÓW"},
                                      {"PODPISY WPŁAT/WYPŁAT"},
                                      {"UPROSZCZONE WPŁATY / WYPŁATY"},
                                      {"WPROWADZANIE KWOT"},
                                      {"KONTROLA SZUFLADY"},
                                      {"ZMIENNA CENA"},
                                      {"KOD KRESKOWY NA PARAGON"},
                                      {"DRUKOWANIE JEDNOSTEK"},
                                      {"WPROWADZANIE WAGI"},
                                      {"KLUCZ KIEROWNIKA"},
                                      {"KASOWANIE POZYCJI"},
                                      {"OBOWIĄZEK WPISANIA ZAPŁATY"},
                                      {"PŁATNOŚĆ BONEM"},
                                      {"MAKSYMALNA SUMA NA PARAGON"},
                                      {"MAKSYMALNA GOTÓWKA W SZUFLADZIE"},
                                      {"SYGNAŁ CO N-TY PARAGON"},
                                      {"DŁUGOŚĆ KODÓW Z CENĄ/WAGĄ"},
                                      Wezel("DRUGA WALUTA", 5),
                                      {"KURS WYMIANY"},
                                      {"NAZWA WALUTY"},
                                      {"TYP RESZTY "},
                                      {""}}));
}

// ---- editors ----

using E = TRodzajEdytora;

// Integer spinner between Od and Do, stepping by 1.
TEdytorWiersza Spin(double Od, double Do) {
  return {E::Spin, Od, Do, 1};
}
// Money amounts from 0 to 9999999.99 in steps of 0.01; WezTekstPola checks the amount fields
// against the same upper bound.
TEdytorWiersza Kwota() {
  return {E::SpinZmiennoprzecinkowy, 0, 9999999.99, 0.01};
}
// Exchange rate from 0 to 999999 in steps of 0.0000001, the same upper bound WezTekstPola checks
// for Kurs.
TEdytorWiersza Kurs() {
  return {E::SpinZmiennoprzecinkowy, 0, 999999, 0.0000001};
}
TEdytorWiersza Lista(std::vector<std::string> l) {
  TEdytorWiersza e{E::Lista};
  e.Lista = std::move(l);
  return e;
}
// Free text limited to n characters: the currency-name rows use 2, Xeq's barcode-prefix rows 6.
TEdytorWiersza Tekst(int n) {
  TEdytorWiersza e{E::Tekst};
  e.Dlugosc = n;
  return e;
}
// Editor for the barcode-prefix rows of the Nuvo, Pemu and Kestr grids. Its length of 6 holds
// three two-character prefixes, the way WezTekstPola splits them.
TEdytorWiersza Dodatnia() {
  TEdytorWiersza e{E::Dodatnia};
  e.Dlugosc = 6;
  return e;
}
// No editor; used for node rows and greyed rows such as Nuvo's 13, 24, 27 and 33.
TEdytorWiersza Brak() {
  return {E::Brak};
}
// The default for rows an Edytor function does not otherwise name: row 0, rows past the grid's
// end, and some node rows of Xeq and Kestr.
TEdytorWiersza Zwykly() {
  return {E::Zwykly};
}

// Transmission-speed list. Only Xeq passes true, which adds the 28800 item as a third choice.
TEdytorWiersza Szybkosc(bool Z28800) {
  std::vector<std::string> l = {"01 9600 bitów/s", "02 19200 bitów/s"};
  if (Z28800) l.push_back("03 28800 bitów/s");
  return Lista(l);
}
// Choice list for the rows bound to Dodatek in Nuvo and Kestr. WezTekstPola stores the item's
// index plus one, so "03 DZIĘKUJEMY" gives Dodatek 3.
TEdytorWiersza Pozegnanie1() {
  return Lista({"01 ZAPRASZAMY PONOWNIE", "02 ZAPRASZAMY", "03 DZIĘKUJEMY",
                "04 DZIĘKUJEMY I ZAPRASZAMY", "05 DZIĘKUJEMY I ZAPRASZAMY PONOWNIE",
                "06 DZIĘKUJEMY ZA ZAKUPY W NASZYM SKLEPIE",
                "07 DZIĘKUJEMY I ŻYCZYMY WESOŁYCH ŚWIĄT", "08 ZAPRASZAMY NA PROMOCYJNE ZAKUPY",
                "09 U NAS Z KARTĄ STAŁEGO KLIENTA TANIEJ", "10 ZACHOWAJ PARAGON DO REKLAMACJI"});
}
// The same role for Pemu, Tavi and Xeq, with different order and wording, so one Dodatek value
// shows different text per model: 1 is "01 ZAPRASZAMY PONOWNIE" in Nuvo but "01 ZAPRASZAMY" here.
TEdytorWiersza Pozegnanie2() {
  return Lista({"01 ZAPRASZAMY", "02 DZIĘKUJEMY", "03 ZAPRASZAMY PONOWNIE",
                "04 DZIĘKUJEMY I ZAPRASZAMY", "05 DZIĘKUJEMY I ZAPRASZAMY PONOWNIE",
                "06 DZIĘKUJEMY ZA ZAKUPY", "07 DZIĘKUJEMY WESOŁYCH ŚWIĄT",
                "08 ZAPRASZAMY NA PROMOCYJNE ZAKUPY", "09 U NAS Z KARTĄ KLIENTA TANIEJ",
                "10 ZACHOWAJ PARAGON DO REKLAMACJI"});
}
// Bound to bit 64, or bit 54 in Pemu. The list has no "NIE" item, so "7 CYFR" sets the bit and "6
// CYFR" clears it.
TEdytorWiersza DlugoscKodow() {
  return Lista({"6 CYFR", "7 CYFR"});
}
// Change-type list whose second item carries the currency name passed in; with "EUR" it reads "1 -
// ZŁ", "2 - EUR". Its row is bound to bit 79, which the second item sets.
TEdytorWiersza TypReszty(const std::string& Waluta) {
  return Lista({"1 - ZŁ", "2 - " + Waluta});
}
TEdytorWiersza TypWagi(bool ZCzytnikiem) {
  std::vector<std::string> Nazwy = {"NELBO GORLO/GORLO K",
                                    "ANGEL AP1-15xx PODST.",
                                    "ANGEL AP1-15xx ROZSZ.",
                                    "CAMPESA PROT. 14",
                                    "INTERFEJS ASTER 1200",
                                    "INTERFEJS ASTER 9600",
                                    "TURKUS",
                                    "AGAT"};
  // Inserted before numbering, so every later name shifts by one: Xeq's list runs from "01 CZYTNIK
  // SZEREGOWY" to "16 REZERWA 7", while Kestr's has 15 items ending in "15 REZERWA 7".
  if (ZCzytnikiem) Nazwy.insert(Nazwy.begin(), "CZYTNIK SZEREGOWY");
  for (int i = 1; i <= 7; ++i) Nazwy.push_back("REZERWA " + std::to_string(i));
  std::vector<std::string> l;
  for (size_t i = 0; i < Nazwy.size(); ++i) {
    char b[24];
    // %02zu plus a space gives each item a two-digit prefix, so the ninth item starts with "09 ".
    std::snprintf(b, sizeof b, "%02zu ", i + 1);
    l.push_back(b + Nazwy[i]);
  }
  return Lista(l);
}
// The plain yes/no list: "NIE" is item 0 and clears a bound bit, "TAK" sets it.
TEdytorWiersza NieTak() {
  return Lista({"NIE", "TAK"});
}

bool Jest(int w, std::initializer_list<int> l) {
  return std::find(l.begin(), l.end(), w) != l.end();
}

// Maps a row number, as numbered by Nuvo(), to its editor; every row from 1 to 36 not named in a
// test gets the yes/no list. Powyzej feeds only the change-type list of row 36.
TEdytorWiersza EdytorNuvo(int w, const std::string& Powyzej) {
  if (w == 0 || w > 36) return Zwykly();
  if (Jest(w, {1, 6})) return Spin(1, 99);
  if (w == 2) return Szybkosc(false);
  if (w == 3) return Lista({"01 WAGA I/LUB CZYTNIK KLAWIATUROWY", "02 CZYTNIK SZEREGOWY"});
  if (w == 4) return Spin(1, 9);
  if (Jest(w, {13, 24, 27, 33})) return Brak();
  if (Jest(w, {25, 26})) return Dodatnia();
  if (w == 29) return Pozegnanie1();
  if (w == 32) return DlugoscKodow();
  if (w == 34) return Kurs();
  if (w == 35) return Tekst(2);
  if (w == 36) return TypReszty(Powyzej);
  return NieTak();
}

// Same mapping for Pemu's 33 rows; rows 4 and 5 are discount and markup spinners from 0 to 99.
TEdytorWiersza EdytorPemu(int w, const std::string& Powyzej) {
  if (w == 0 || w > 33) return Zwykly();
  if (w == 1) return Spin(1, 99);
  if (w == 2) return Szybkosc(false);
  if (w == 3) return Spin(1, 9);
  if (Jest(w, {4, 5})) return Spin(0, 99);
  if (Jest(w, {12, 22, 25, 30})) return Brak();
  if (Jest(w, {23, 24})) return Dodatnia();
  if (w == 27) return Pozegnanie2();
  if (w == 29) return DlugoscKodow();
  if (w == 31) return Kurs();
  if (w == 32) return Tekst(2);
  if (w == 33) return TypReszty(Powyzej);
  return NieTak();
}

// Same mapping for Tavi's 29 rows; row 11, the receipt maximum, takes money amounts.
TEdytorWiersza EdytorTavi(int w, const std::string& Powyzej) {
  if (w == 0 || w > 29) return Zwykly();
  if (Jest(w, {1, 12, 24, 25, 26})) return Brak();
  if (w == 2) return Spin(1, 99);
  if (w == 3) return Szybkosc(false);
  if (w == 4) return Spin(1, 9);
  if (Jest(w, {5, 6})) return Spin(0, 99);
  if (w == 11) return Kwota();
  if (w == 21) return Pozegnanie2();
  if (w == 27) return Kurs();
  if (w == 28) return Tekst(2);
  if (w == 29) return TypReszty(Powyzej);
  return NieTak();
}

// Xeq's report rows 5 to 8, 10 and 11 offer two kinds of TAK, and row 9 only the non-zeroing one.
// The node rows 15, 19, 24, 25, 31 and 36 stay ordinary rather than empty. The second argument is
// unused because Xeq has no change-type list.
TEdytorWiersza EdytorXeq(int w, const std::string&) {
  if (w == 0 || w > 58 || Jest(w, {15, 19, 24, 25, 31, 36})) return Zwykly();
  if (Jest(w, {1, 4})) return Brak();
  if (w == 2) return Spin(1, 99);
  if (w == 3) return Szybkosc(true);
  if (Jest(w, {5, 6, 7, 8, 10, 11})) return Lista({"TAK - ZERUJĄCY", "TAK - NIEZERUJĄCY", "NIE"});
  if (w == 9) return Lista({"TAK - NIEZERUJĄCY", "NIE"});
  if (w == 13) return Spin(0, 15);
  if (w == 16) return Kurs();
  if (w == 17) return Tekst(2);
  if (w == 20) return TypWagi(true);
  if (Jest(w, {26, 27})) return Tekst(6);
  if (w == 29) return DlugoscKodow();
  if (Jest(w, {37, 38})) return Spin(0, 99);
  if (Jest(w, {42, 49})) return Kwota();
  if (w == 47) return Pozegnanie2();
  return NieTak();
}

// Kestr's row 9 offers four shutdown times whose item index selects from CzasyWylaczenia. Rows 11,
// 25 and 63 stay ordinary.
TEdytorWiersza EdytorKestr(int w, const std::string& Powyzej) {
  if (w == 0 || w > 66 || Jest(w, {11, 25, 63})) return Zwykly();
  if (Jest(w, {1, 17, 22, 31})) return Brak();
  if (w == 2) return Spin(1, 99);
  if (w == 3) return Szybkosc(false);
  if (w == 4) return Spin(1, 9);
  if (w == 7) return Pozegnanie1();
  if (w == 9)
    return Lista({"1 PO 15 MINUTACH", "2 PO 30 MINUTACH", "3 PO 1 GODZINIE", "4 PO 2 GODZINACH"});
  if (w == 10) return Lista({"1 TERMINAL NIEPODŁĄCZONY", "2 TERMINAL PODŁĄCZONY"});
  if (w == 13) return TypWagi(false);
  if (Jest(w, {18, 19})) return Dodatnia();
  if (Jest(w, {26, 27})) return Spin(0, 99);
  if (Jest(w, {59, 60})) return Kwota();
  if (w == 62) return DlugoscKodow();
  if (w == 64) return Kurs();
  if (w == 65) return Tekst(2);
  if (w == 66) return TypReszty(Powyzej);
  return NieTak();
}

// ---- bindings ----

using P = TPoleUstawien;

// Binds row w to bit Bit of Ustawienia.Bity, read and written through the row's list by
// BitPozycji.
TWiazanie B(int w, int Bit) {
  return {w, P::Bit, Bit};
}

// Rows 14 .. 19 of the report set of every grid but Xeq's stand for bits 17 .. 22.
void Raporty6(std::vector<TWiazanie>& v, int Pierwszy) {
  for (int i = 0; i < 6; ++i) v.push_back(B(Pierwszy + i, 17 + i));
}

// Row-to-field pairs for Nuvo; unlisted rows, such as the nodes, have no binding. Bit numbers
// recur for the same setting across models: bit 6 on the transmission-speed row of every grid, bit
// 79 on the change-type row.
std::vector<TWiazanie> WiazaniaNuvo() {
  std::vector<TWiazanie> v = {{1, P::NrKasy}, B(2, 6),       B(3, 49),  {4, P::Wiersz},
                              B(5, 4),        {6, P::Rabat}, B(7, 7),   B(8, 9),
                              B(9, 11),       B(10, 13),     B(11, 14), B(12, 16)};
  // Nuvo's reports sit at rows 14 to 19, after its twelve rows and the node at 13.
  Raporty6(v, 14);
  v.insert(v.end(), {B(20, 10),
                     B(21, 38),
                     B(22, 15),
                     B(23, 26),
                     {25, P::PrzedrostkiIlosc},
                     {26, P::PrzedrostkiCena},
                     B(28, 2),
                     {29, P::Dodatek},
                     B(30, 52),
                     B(31, 36),
                     B(32, 64),
                     {34, P::Kurs},
                     {35, P::NazwaWaluty},
                     B(36, 79)});
  return v;
}

// Pemu's discount and markup are both number fields, at rows 4 and 5.
std::vector<TWiazanie> WiazaniaPemu() {
  std::vector<TWiazanie> v = {{1, P::NrKasy}, B(2, 6),   {3, P::Wiersz}, {4, P::Rabat},
                              {5, P::Narzut}, B(6, 7),   B(7, 9),        B(8, 11),
                              B(9, 13),       B(10, 14), B(11, 16)};
  // Pemu's reports sit at rows 13 to 18.
  Raporty6(v, 13);
  v.insert(v.end(), {B(19, 10),
                     B(20, 15),
                     B(21, 26),
                     {23, P::PrzedrostkiIlosc},
                     {24, P::PrzedrostkiCena},
                     B(26, 2),
                     {27, P::Dodatek},
                     B(28, 52),
                     B(29, 54),
                     {31, P::Kurs},
                     {32, P::NazwaWaluty},
                     B(33, 79)});
  return v;
}

// Tavi's greyed row 1 is unbound, so numbering of bindings starts at row 2; row 11 is the
// receipt-amount field.
std::vector<TWiazanie> WiazaniaTavi() {
  std::vector<TWiazanie> v = {
      {2, P::NrKasy}, B(3, 6), {4, P::Wiersz}, {5, P::Rabat}, {6, P::Narzut},
      B(7, 7),        B(8, 9), B(9, 14),       B(10, 16),     {11, P::KwotaParagonu}};
  Raporty6(v, 13);
  v.insert(v.end(), {B(19, 61),
                     B(20, 2),
                     {21, P::Dodatek},
                     B(22, 62),
                     B(23, 52),
                     {27, P::Kurs},
                     {28, P::NazwaWaluty},
                     B(29, 79)});
  return v;
}

// Xeq binds its reports at rows 5 to 10 by hand instead of through Raporty6 and leaves row 11
// unbound. Its later rows follow the nested numbering of Xeq().
std::vector<TWiazanie> WiazaniaXeq() {
  std::vector<TWiazanie> v = {{2, P::NrKasy}, B(3, 6)};
  for (int i = 0; i < 6; ++i) v.push_back(B(5 + i, 17 + i));
  v.insert(v.end(), {B(12, 61),
                     {16, P::Kurs},
                     {17, P::NazwaWaluty},
                     B(22, 36),
                     {26, P::PrzedrostkiIlosc},
                     {27, P::PrzedrostkiCena},
                     B(29, 64),
                     B(32, 62),
                     B(33, 7),
                     B(34, 4),
                     B(35, 52),
                     {37, P::Rabat},
                     {38, P::Narzut},
                     {42, P::KwotaParagonu},
                     B(43, 14),
                     B(46, 2),
                     {47, P::Dodatek},
                     B(48, 16),
                     {49, P::KwotaSzuflady},
                     B(53, 13),
                     B(54, 38),
                     B(55, 10),
                     B(56, 26),
                     B(57, 15),
                     B(58, 11)});
  return v;
}

// Holds the only CzasWylaczenia binding, Kestr's row 9.
std::vector<TWiazanie> WiazaniaKestr() {
  std::vector<TWiazanie> v = {{2, P::NrKasy},
                              B(3, 6),
                              {4, P::Wiersz},
                              B(5, 53),
                              B(6, 2),
                              {7, P::Dodatek},
                              B(8, 55),
                              {9, P::CzasWylaczenia},
                              {18, P::PrzedrostkiIlosc},
                              {19, P::PrzedrostkiCena},
                              {26, P::Rabat},
                              {27, P::Narzut},
                              B(30, 16)};
  // Kestr's reports sit at rows 32 to 37, after the node at 31.
  Raporty6(v, 32);
  v.insert(v.end(), {B(38, 13),
                     B(39, 9),
                     B(40, 26),
                     B(41, 15),
                     B(42, 11),
                     B(47, 10),
                     B(48, 38),
                     B(49, 52),
                     B(51, 7),
                     B(53, 4),
                     B(54, 36),
                     B(57, 14),
                     {59, P::KwotaParagonu},
                     {60, P::KwotaSzuflady},
                     B(62, 64),
                     {64, P::Kurs},
                     {65, P::NazwaWaluty},
                     B(66, 79)});
  return v;
}

// Minutes behind the four items of Kestr's row 9, by index: item 2, "3 PO 1 GODZINIE", is 60.
const int CzasyWylaczenia[] = {15, 30, 60, 120};

// Index of the first item equal to t as a whole string, or -1.
int Pozycja(const std::vector<std::string>& l, const std::string& t) {
  const auto i = std::find(l.begin(), l.end(), t);
  return i == l.end() ? -1 : static_cast<int>(i - l.begin());
}

// Trims, parses an integer and checks Od <= v <= Do. v may be written even when the result is
// false, so callers store only on true.
bool Liczba(const std::string& t, int Od, int Do, int& v) {
  return TryStrToInt(Trim(t), v) && v >= Od && v <= Do;
}

// A bit's list: where it has "NIE", that item clears the bit and every other one sets it (the
// Xeq report lists have two kinds of "TAK"); otherwise item 1 sets it and item 0 clears it.
bool MaNie(const std::vector<std::string>& l) {
  return Pozycja(l, "NIE") >= 0;
}
// Out-of-range indices, including -1 from a failed search, give -1. In Xeq's report list "TAK -
// ZERUJĄCY", "TAK - NIEZERUJĄCY", "NIE", items 0, 1 and 2 give 1, 1 and 0; in "6 CYFR", "7 CYFR",
// items 0 and 1 give 0 and 1.
int BitPozycji(const std::vector<std::string>& l, int i) {
  if (i < 0 || i >= static_cast<int>(l.size())) return -1;
  if (MaNie(l)) return l[i] != "NIE";
  return i == 1;
}

// Accepts a non-negative decimal no larger than Do. v is written only on success, so a bad text
// leaves the setting as it was.
bool Ulamek(const std::string& t, double Do, double& v) {
  double d = 0;
  if (!TryStrToFloat(Trim(t), d) || d < 0 || d > Do) return false;
  v = d;
  return true;
}

}  // namespace

const std::vector<TWierszMenu>& WierszeMenu(TModelKasy Model) {
  // Built once, on the first call, and indexed by Model, so the order Tavi, Pemu, Nuvo, Xeq, Kestr
  // has to match the model values, as the settings window's WierszeLiczb table also assumes.
  static const std::vector<TWierszMenu> w[IloscModeli] = {Tavi(), Pemu(), Nuvo(), Xeq(), Kestr()};
  return w[Model];
}

// PowyzejWartosc matters only for rows with a change-type list; a Model outside the five cases
// gets the ordinary editor.
TEdytorWiersza EdytorWiersza(TModelKasy Model, int Wiersz, const std::string& PowyzejWartosc) {
  switch (Model) {
    case mkTavi:
      return EdytorTavi(Wiersz, PowyzejWartosc);
    case mkPemu:
      return EdytorPemu(Wiersz, PowyzejWartosc);
    case mkNuvo:
      return EdytorNuvo(Wiersz, PowyzejWartosc);
    case mkXeq:
      return EdytorXeq(Wiersz, PowyzejWartosc);
    case mkKestr:
      return EdytorKestr(Wiersz, PowyzejWartosc);
  }
  return Zwykly();
}

const std::vector<TWiazanie>& WiazaniaMenu(TModelKasy Model) {
  // Built once, like WierszeMenu, and in the same model order.
  static const std::vector<TWiazanie> w[IloscModeli] = {
      WiazaniaTavi(), WiazaniaPemu(), WiazaniaNuvo(), WiazaniaXeq(), WiazaniaKestr()};
  return w[Model];
}

// Linear search returning the row's first binding, or nullptr. The pointer points into the static
// table, so it stays valid.
const TWiazanie* WiazanieWiersza(TModelKasy Model, int Wiersz) {
  for (const TWiazanie& w : WiazaniaMenu(Model))
    if (w.Wiersz == Wiersz) return &w;
  return nullptr;
}

// Produces the text a bound row shows, from Ustawienia, and returns whether it did. Tekst is both
// in and out: on false it keeps what it held, and for a bit it also supplies the current cell
// text.
bool TekstPola(TModelKasy Model, const TWiazanie& w, const std::string& PowyzejWartosc,
               std::string& Tekst) {
  const TUstawienia& u = Ustawienia;
  // The row's list items, empty for non-list editors. PowyzejWartosc is passed on so the
  // change-type list names the currency.
  const std::vector<std::string> Lista = EdytorWiersza(Model, w.Wiersz, PowyzejWartosc).Lista;
  // Sets Tekst to item i when that item exists; a bad index fails without touching Tekst.
  const auto Pozycja = [&](int i) {
    if (i < 0 || i >= static_cast<int>(Lista.size())) return false;
    Tekst = Lista[i];
    return true;
  };
  switch (w.Pole) {
    case P::NrKasy:
      Tekst = std::to_string(u.NrKasy);
      return true;
    case P::Wiersz:
      Tekst = std::to_string(u.Wiersz);
      return true;
    case P::Rabat:
      Tekst = std::to_string(u.Rabat);
      return true;
    case P::Narzut:
      Tekst = std::to_string(u.Narzut);
      return true;
    case P::Bit: {
      // Lists without "NIE": item 1 for a set bit, item 0 for a clear one. A non-list row has no
      // items, so it fails.
      if (!MaNie(Lista)) return Pozycja(u.Bity[w.Bit] ? 1 : 0);
      const int Bit = u.Bity[w.Bit] ? 1 : 0;
      // If the current text already means the wanted bit, it is kept, so an Xeq report showing
      // "TAK - NIEZERUJĄCY" stays so while its bit is set. ::Pozycja is the list search, not the
      // lambda.
      if (BitPozycji(Lista, ::Pozycja(Lista, Tekst)) == Bit) return true;
      // Otherwise the first item meaning the bit is taken: a set bit over a cell showing "NIE"
      // becomes "TAK - ZERUJĄCY".
      for (size_t i = 0; i < Lista.size(); ++i)
        if (BitPozycji(Lista, static_cast<int>(i)) == Bit) return Pozycja(static_cast<int>(i));
      return false;
    }
    case P::Dodatek:
      // Dodatek is stored from 1; Dodatek 0, or a value past the list, fails.
      return Pozycja(u.Dodatek - 1);
    case P::PrzedrostkiIlosc:
      // The three quantity prefixes joined in order; WezTekstPola splits them back at the same
      // places.
      Tekst = u.Przedrostki[1] + u.Przedrostki[2] + u.Przedrostki[3];
      return true;
    case P::PrzedrostkiCena:
      Tekst = u.Przedrostki[4] + u.Przedrostki[5] + u.Przedrostki[6];
      return true;
    case P::Kurs:
      // The second-currency rows show and edit entry 1 of Waluty.
      Tekst = FloatToStr(u.Waluty[1].Przelicznik);
      return true;
    case P::NazwaWaluty:
      Tekst = u.Waluty[1].Nazwa;
      return true;
    case P::KwotaParagonu:
      Tekst = FloatToStr(u.MaksymalnaKwotaNaParagon);
      return true;
    case P::KwotaSzuflady:
      Tekst = FloatToStr(u.MaksymalnaKwotaWSzufladzie);
      return true;
    case P::CzasWylaczenia:
      // A time not among the four fails, leaving Tekst as it was.
      for (int i = 0; i < 4; ++i)
        if (u.CzasWylaczenia == CzasyWylaczenia[i]) return Pozycja(i);
      return false;
  }
  return false;
}

// Parses a cell's text into Ustawienia for one binding. WezSiatke calls it only for non-number
// fields and reads the four numbers itself.
bool WezTekstPola(TModelKasy Model, const TWiazanie& w, const std::string& Tekst) {
  TUstawienia& u = Ustawienia;
  // The change-type list names the currency, whatever it is: only the number counts there.
  std::vector<std::string> Lista = EdytorWiersza(Model, w.Wiersz, "").Lista;
  // Index of the text in the row's list; -1 when absent or when the row has no list.
  int i = Pozycja(Lista, Tekst);
  // With an empty name the list's second item is just "2 - ", so text such as "2 - EUR" would
  // miss; this maps it to item 1, which then sets bit 79.
  if (i < 0 && !Lista.empty() && Lista[0] == "1 - ZŁ" && Tekst.rfind("2 - ", 0) == 0) i = 1;
  int v = 0;
  switch (w.Pole) {
    case P::NrKasy:
      // The same ranges as WezSiatke's number checks: 1 to 99, 1 to 9, 0 to 99 and 0 to 99 for the
      // four number fields.
      if (!Liczba(Tekst, 1, 99, v)) return false;
      u.NrKasy = static_cast<uint16_t>(v);
      return true;
    case P::Wiersz:
      if (!Liczba(Tekst, 1, 9, v)) return false;
      u.Wiersz = static_cast<uint8_t>(v);
      return true;
    case P::Rabat:
      if (!Liczba(Tekst, 0, 99, v)) return false;
      u.Rabat = static_cast<uint8_t>(v);
      return true;
    case P::Narzut:
      if (!Liczba(Tekst, 0, 99, v)) return false;
      u.Narzut = static_cast<uint8_t>(v);
      return true;
    case P::Bit: {
      // A failed search gives -1, and the bit is left alone.
      const int Bit = BitPozycji(Lista, i);
      if (Bit < 0) return false;
      u.Bity[w.Bit] = Bit == 1;
      return true;
    }
    case P::Dodatek:
      if (i < 0) return false;
      // Stored from 1, so the third closing message gives 3.
      u.Dodatek = static_cast<uint8_t>(i + 1);
      return true;
    case P::PrzedrostkiIlosc:
    case P::PrzedrostkiCena: {
      // Cut at offsets 0, 2 and 4 into three two-character prefixes: slots 1 to 3 for quantity, 4
      // to 6 for price.
      const std::string t = DopelnijSpacjami(Tekst, 6);
      const int Pierwszy = w.Pole == P::PrzedrostkiIlosc ? 1 : 4;
      for (int k = 0; k < 3; ++k) u.Przedrostki[Pierwszy + k] = t.substr(2 * k, 2);
      return true;
    }
    case P::Kurs:
      return Ulamek(Tekst, 999999, u.Waluty[1].Przelicznik);
    case P::NazwaWaluty:
      // At most the first three characters are kept; a shorter text is kept whole.
      u.Waluty[1].Nazwa = Tekst.substr(0, 3);
      return true;
    case P::KwotaParagonu:
      return Ulamek(Tekst, 9999999.99, u.MaksymalnaKwotaNaParagon);
    case P::KwotaSzuflady:
      return Ulamek(Tekst, 9999999.99, u.MaksymalnaKwotaWSzufladzie);
    case P::CzasWylaczenia:
      if (i < 0) return false;
      // Only Kestr's row 9, whose list has four items, is bound here, so i is 0 to 3.
      u.CzasWylaczenia = static_cast<uint8_t>(CzasyWylaczenia[i]);
      return true;
  }
  return false;
}
