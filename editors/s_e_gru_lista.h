#pragma once
// What the groups and units editors share: a numbered list of names in a two-column grid, read
// from and written to its data-set file and moved to and from the register.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "gridbase/ColStringGrid.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

// A list editor's window: Esc ends an open cell editor and never closes the window with its edits.
class TOknoListy : public TForm {};

struct KolumnaListy {
  const char* Naglowek;
  int Szerokosc;
  TCellEditor* Edytor;  // none: the column cannot be edited
};

// Two columns under one lime header row, rows 16 pixels high, edited in place by typing.
void UstawSiatkeListy(TColStringGrid* Siatka, std::initializer_list<KolumnaListy> Kolumny);
TButton* NowyPrzyciskListy(QWidget* Okno, const std::string& Nazwa, const std::string& Tekst, int x,
                           int y);
// Hourglass or default cursor on the window and its grid; the controls off or on.
void UstawKlawiszeListy(QWidget* Okno, TColStringGrid* Siatka,
                        std::initializer_list<QWidget*> Klawisze, bool Wlaczone);

// Reads the data lines of a list file into rows 1..N (the line's number chooses the row; the
// name is cut or padded to Dlugosc and comes from code page 852). A line without its two fields,
// or, when NumerPonadNToBlad, with a number above N, stops the load with the format message and
// gives false; other numbers outside 1..N are skipped. A missing file changes nothing and gives
// true; one that is there but cannot be read changes nothing, is reported and gives false.
// The skipped lines are recorded for the save's question with PowodPominiecia ("numer spoza
// listy" when empty).
bool WczytajListeDoSiatki(const std::string& Nazwa, TColStringGrid* Siatka, int N, int Dlugosc,
                          bool NumerPonadNToBlad, const std::string& PowodPominiecia = {});
// The file's lines for rows 1..N: the header with the register number (NrKasy becomes "01" when
// it is out of range), then "$" + number + TAB + name padded to Dlugosc, in code page 852.
std::vector<std::string> LinieListy(TColStringGrid* Siatka, int N, int Dlugosc);

using OdczytZKasy = uint8_t (*)(char*, char*);
using ZapisDoKasy = uint8_t (*)(char*);
// Reads the list from the register into Plik; on failure the file as it was comes back and the
// error is shown. True on success.
bool OdczytajListeZKasy(OdczytZKasy Funkcja, const std::string& Plik);
// Puts the connected register's number into Plik's header and writes it to the register; the
// error is shown on failure. True on success.
bool ZapiszListeDoKasy(ZapisDoKasy Funkcja, const std::string& Plik);
