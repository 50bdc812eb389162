#pragma once
// The drawings of the three keyboards that the key grids show behind their cells: one key face
// under each cell, the definable keys with the labels of their levels.
#include <functional>

#include "editors/s_e_klaw_tablice_definicja.h"
#include "platform/graphics.h"

// The colour of the keyboard's body, between and around the keys.
constexpr TColor KolorObudowy = 0x404040;
// Key faces: the keys with definable levels, the function keys among them, and the keys that
// cannot be defined.
constexpr TColor KolorKlawisza = 0xE8F0F0;
constexpr TColor KolorFunkcyjnego = 0xD8E8F8;
constexpr TColor KolorNieczynnego = 0x707070;

// Width and height of a key cell in pixels.
int RozmiarKomorkiKlawisza(RodzinaKlawiatury r);
// Where the drawing's top-left corner lies in the key grid.
TPoint PrzesuniecieRysunku(RodzinaKlawiatury r);
// Draws the family's keyboard with a key under each cell of the key grid, whose cells lie where
// Komorka says.
void RysujKlawiature(RodzinaKlawiatury r, TBitmap& Rysunek,
                     const std::function<TRect(int Kolumna, int Wiersz)>& Komorka);
