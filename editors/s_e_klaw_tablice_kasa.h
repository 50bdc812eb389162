#pragma once
// The key-definition file of the family on the key window's active page, written and read, and
// moved to and from the connected register.
#include <cstdint>
#include <string>

#include "editors/s_e_klaw_tablice_definicja.h"

inline constexpr RodzinaKlawiatury KazdaRodzinaKlawiatury[] = {
    RodzinaKlawiatury::Xeq, RodzinaKlawiatury::Kestr, RodzinaKlawiatury::Nuvo};

// The family's writer and reader of xeqklaw.txt.
bool ZapiszDefinicjeKlawiszyRodziny(RodzinaKlawiatury r, const std::string& NazwaPliku,
                                    uint8_t NrKasy);
void OdczytajDefinicjeKlawiszyRodziny(RodzinaKlawiatury r, const std::string& NazwaPliku);

// The window's opening: every family's table read from the file. Which family saves is the page
// chosen later, so what each family's save would do to the file is found now and brought back by
// UstalRachunekRodziny before that family's save, while the file is as the opening read it.
void OdczytajDefinicjeKlawiszyDoOkna(const std::string& NazwaPliku);
void UstalRachunekRodziny(RodzinaKlawiatury r);

// Writes the family's table to xeqklaw.txt with the register's number and sends the file; the
// outcome is shown. True when the register took it.
bool ZapiszDefinicjeKlawiszyDoKasy(RodzinaKlawiatury r);
// Fetches xeqklaw.txt from the register and reads it into every family's table, as the window's
// opening reads it. On a device error the earlier file comes back and the tables stay as they
// were; the error is shown.
bool OdczytajDefinicjeKlawiszyZKasy();
