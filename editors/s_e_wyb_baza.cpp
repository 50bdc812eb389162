/*
 * Holds the storage for the goods tables, counters and flags the header declares. It builds
 * TablicaNazwPLU with slot i set to i in five zero-padded digits, such as "00007" for 7, and
 * leaves slot 0 empty.
 */
#include "editors/s_e_wyb_baza.h"

#include <cstdio>

TablicaTowarow BazaTowarowaWPamieci1;
TablicaTowarow BazaTowarowa1_2Generacja;
TablicaTowarow BazaTowarowa1_BezSpacji;
std::vector<std::string> TablicaNazwPLU;
std::array<uint16_t, MaxNrPLU + 1> TablicaNumerowModyfikowanychTowarow{};

uint16_t MaksymalnyNumerPLUWPliku = 0;
uint16_t IleTowarowWPliku = 0;
uint16_t IleTowarowWPlikuKonwersji = 0;
bool WynikLadowania = false;
bool DaneTowarowBylyModyfikowane = false;
bool DaneWOkienkuBylyModyfikowane = false;
bool NazwaTowaru34Znaki = false;

void TworzTabliceNazwPLU() {
  TablicaNazwPLU.assign(MaxNrPLU + 1, std::string());
  char buf[12];  // room for any int, so no build warns of a cut
  for (int i = 1; i <= MaxNrPLU; ++i) {
    std::snprintf(buf, sizeof buf, "%05d", i);
    TablicaNazwPLU[i] = buf;
  }
}
