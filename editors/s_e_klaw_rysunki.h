#pragma once
// The drawings of the three keyboards that the key grids show behind their cells: one key face
// under each cell, the definable keys with the labels of their levels.
#include "editors/s_e_klaw_tablice_definicja.h"
#include "platform/graphics.h"

// The colour of the keyboard's body, between and around the keys.
constexpr TColor KolorObudowy = 0x404040;

// Width and height of a key cell in pixels.
int RozmiarKomorkiKlawisza(RodzinaKlawiatury r);
// Where the drawing's top-left corner lies in the key grid.
TPoint PrzesuniecieRysunku(RodzinaKlawiatury r);
// Draws the family's keyboard for cells that lie GruboscLinii pixels apart.
void RysujKlawiature(RodzinaKlawiatury r, TBitmap& Rysunek, int GruboscLinii);
