#pragma once
// In-memory goods base.
#include <string>
#include <vector>

// Five-digit texts of the PLU numbers 1 to 65535 ("00001" ...); index 0 unused.
extern std::vector<std::string> TablicaNazwPLU;
void TworzTabliceNazwPLU();
