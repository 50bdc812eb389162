#pragma once
// What the goods grid's columns show of a goods record and how a list entry maps back to it.
#include <string>

#include "editors/s_e_wyb_baza.h"

// The status list's blank item.
inline const std::string StatusPusty(21, ' ');

// "DO SKASOWANIA", "DO ZAPISU" or empty, by the record's marks.
std::string TekstStatusu(const PojedynczyTowar& t);
// The text of columns 3 to 15 for a defined record.
std::string TekstKomorki(const PojedynczyTowar& t, int Kolumna);

// The byte a list column (3..7, 10, 13..15) stores, and whether its list item is the value
// itself (false) or the value - 1 (true).
uint8_t* BajtKolumny(PojedynczyTowar& t, int Kolumna, bool& OdJednego);
// The position of Tekst in the column's list, -1 when it is not there.
int PozycjaNaLiscie(int Kolumna, const std::string& Tekst);
