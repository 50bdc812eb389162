#pragma once
// What the key window shows and edits, without the window: the key cells of each keyboard grid,
// the levels a key cell offers, the rows of the definition grid for a kind, the editor of each
// row and how an edited value goes into the key level.
#include <cstdint>
#include <string>
#include <vector>

#include "editors/s_e_klaw_tablice.h"

// Also the page index of the key window.
enum class RodzinaKlawiatury : uint8_t { Xeq = 0, Kestr = 1, Nuvo = 2 };

int IloscKolumnKlawiatury(RodzinaKlawiatury r);
int IloscWierszyKlawiatury(RodzinaKlawiatury r);
int IloscPoziomowKlawisza(RodzinaKlawiatury r);
// False for the cells under which the keyboard has no definable key.
bool KomorkaKlawisza(RodzinaKlawiatury r, int Kolumna, int Wiersz);
// The key level under a grid cell (level from 1); nullptr outside the table.
PojedynczaDefinicjaKlawisza* PoziomKlawisza(RodzinaKlawiatury r, int Kolumna, int Wiersz,
                                            int Poziom);
// The text a key cell starts with: Xeq and Kestr the level-1 label, Nuvo the first label given.
std::string TekstKomorkiKlawisza(RodzinaKlawiatury r, int Kolumna, int Wiersz);
// The labels of the cell's existing levels, in level order (the cell's drop-down list).
std::vector<std::string> NazwyPoziomowKlawisza(RodzinaKlawiatury r, int Kolumna, int Wiersz);
// The first level whose label is Nazwa; 0 when none is.
int PoziomONazwie(RodzinaKlawiatury r, int Kolumna, int Wiersz, const std::string& Nazwa);

struct WierszDefinicji {
  std::string Naglowek;
  std::string Wartosc;
};
// Rows 2 and below of the definition grid for the level's kind. A goods level with PLU 0 gets
// PLU 1, a payment level with payment 0 gets payment 1, as they are shown.
std::vector<WierszDefinicji> WierszeDefinicji(RodzinaKlawiatury r, PojedynczaDefinicjaKlawisza& d);

struct EdytorWierszaDefinicji {
  enum Rodzaj { Tekst, Lista, Spin } Typ = Tekst;
  std::vector<std::string> Pozycje;  // Lista
  int Min = 0, Max = 0;              // Spin
};
// The editor of row Wiersz (column 1) for a level of kind Rodzaj.
EdytorWierszaDefinicji EdytorDefinicji(RodzinaKlawiatury r, TypDefinicji Rodzaj, int Wiersz);

// Why the text of row Wiersz (its title Naglowek) cannot be the value of a level of kind Rodzaj: a
// number outside the row's range; empty when it can (a text that is no number is the store's to
// refuse).
std::string OdmowaWartosciDefinicji(RodzinaKlawiatury r, TypDefinicji Rodzaj, int Wiersz,
                                    const std::string& Naglowek, const std::string& Tekst);
// Stores the text of row Wiersz into the level as its kind reads it. A number row whose text is
// no number throws EConvertError and leaves the level as it was.
void ZapiszWartoscDefinicji(RodzinaKlawiatury r, PojedynczaDefinicjaKlawisza& d, int Wiersz,
                            const std::string& Tekst);
