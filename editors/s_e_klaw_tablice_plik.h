#pragma once
// The key-definition file xeqklaw.txt: one family's table written to it, and the lines whose
// codes the family knows read back into the table.
#include <cstdint>
#include <string>

// Write the Xeq, Kestr or Nuvo table with the register number NrKasy (0 or above 99: the one
// NrKasyDoWywolania names).
// False after a failure has been shown; the file is then left as it was.
bool ZapiszDefinicjeKlawiszyDoPliku(const std::string& NazwaPliku, uint8_t NrKasy);
bool ZapiszDefinicjeKlawiszyDoPlikuKestr(const std::string& NazwaPliku, uint8_t NrKasy);
bool ZapiszDefinicjeKlawiszyDoPlikuNuvoQoz(const std::string& NazwaPliku, uint8_t NrKasy);

// Fill a table from the file; a missing file is no error. A bad line stops the reading with
// the format error shown and NumerBledu set; the lines before it stay applied, and every line not
// taken (from the bad one on, and a code the family does not know) is recorded as not read.
void OdczytajDefinicjeKlawiszyZPliku(const std::string& NazwaPliku);
void OdczytajDefinicjeKlawiszyZPlikuKestr(const std::string& NazwaPliku);
void OdczytajDefinicjeKlawiszyZPlikuNuvoQoz(const std::string& NazwaPliku);
// The three tables from one read of the file: its load box and a bad line are shown once.
void OdczytajDefinicjeKlawiszyWszystkichRodzin(const std::string& NazwaPliku);
