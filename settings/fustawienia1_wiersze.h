#pragma once
// The rows of the older models' settings grids: what each row shows, which editor its value
// cell gets and which field of the settings record it stands for.
#include <string>
#include <vector>

// The models in the order of the window's model choice.
enum TModelKasy { mkTavi = 0, mkPemu = 1, mkNuvo = 2, mkXeq = 3, mkKestr = 4 };
constexpr int IloscModeli = 5;

enum class TRodzajWiersza {
  Zwykly,
  Wezel,              // name and value merged, green name, a node over the next rows
  Szary,              // silver code and name
  SzaryScalony,       // silver code and name, name and value merged
  SzaraNazwaScalona,  // silver name, name and value merged
};

struct TWierszMenu {
  std::string Kod;
  std::string Nazwa;
  TRodzajWiersza Rodzaj = TRodzajWiersza::Zwykly;
  int Rozpietosc = 0;  // rows of a node, its own included
};

// Rows 1 .. of a model's grid (element 0 stands for the head row).
const std::vector<TWierszMenu>& WierszeMenu(TModelKasy Model);

enum class TRodzajEdytora { Zwykly, Brak, Spin, SpinZmiennoprzecinkowy, Lista, Dodatnia, Tekst };

struct TEdytorWiersza {
  TRodzajEdytora Rodzaj = TRodzajEdytora::Zwykly;
  double Od = 0, Do = 0, Krok = 1;  // spin bounds and step
  int Dlugosc = 0;                  // longest text, 0 without a limit
  std::vector<std::string> Lista{};
};

// The editor of the value cell of a real row; PowyzejWartosc is the value cell of the row above
// (the change-type list names the currency there).
TEdytorWiersza EdytorWiersza(TModelKasy Model, int Wiersz, const std::string& PowyzejWartosc);

// The field of the settings record a row stands for.
enum class TPoleUstawien {
  NrKasy,
  Wiersz,
  Rabat,
  Narzut,
  Bit,
  Dodatek,
  PrzedrostkiIlosc,  // prefixes 1-3
  PrzedrostkiCena,   // prefixes 4-6
  Kurs,              // exchange rate of currency 1
  NazwaWaluty,       // name of currency 1
  KwotaParagonu,
  KwotaSzuflady,
  CzasWylaczenia,
};

struct TWiazanie {
  int Wiersz;
  TPoleUstawien Pole;
  int Bit = 0;
};

const std::vector<TWiazanie>& WiazaniaMenu(TModelKasy Model);
// The binding of a real row, or nullptr.
const TWiazanie* WiazanieWiersza(TModelKasy Model, int Wiersz);

// The value cell's text for the record's field; false when the field has no text to show there
// (the cell is then left as it is). Tekst holds the cell's text on entry: a bit whose list has
// several items for a set bit keeps the one the cell shows. PowyzejWartosc is the value cell of
// the row above, as for the editor.
bool TekstPola(TModelKasy Model, const TWiazanie& w, const std::string& PowyzejWartosc,
               std::string& Tekst);
// The cell's text into the record's field; false when the text is no value of the field (the
// field is then left as it is).
bool WezTekstPola(TModelKasy Model, const TWiazanie& w, const std::string& Tekst);
