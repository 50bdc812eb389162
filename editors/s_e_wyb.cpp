/*
 * Builds TablicaNazwPLU, where slot i holds i in five zero-padded digits and slot 0 is empty.
 */
#include "editors/s_e_wyb.h"

#include <cstdio>

std::vector<std::string> TablicaNazwPLU;

void TworzTabliceNazwPLU() {
  TablicaNazwPLU.assign(65536, std::string());
  char buf[8];
  for (int i = 1; i <= 65535; ++i) {
    std::snprintf(buf, sizeof buf, "%05d", i);
    TablicaNazwPLU[i] = buf;
  }
}
