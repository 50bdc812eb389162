#pragma once
// An entry a grid's cell does not take, told by a notice beside the cell, on its row, that takes no
// key: a box would take the keys typed for the next row, and a notice under the cell would hide
// them.
#include <string>

class TCustomGrid;

void PowiedzOdrzuconyWpis(TCustomGrid* Siatka, int ACol, int ARow, const std::string& Tekst);
