#pragma once
// Writing the communication files (request header, KONFIG.TXT, modkonf.txt) through the device
// library's text-file helpers, with the failure messages those writers share.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFileSet;

enum class RodzajPlikuParametrow {
  Naglowek,      // request file: the error names "in" and "out", no closing message
  Konfiguracja,  // KONFIG.TXT and modkonf.txt: closing "Nie zapamiętano parametrów komunikacji."
};

// Creates the file anew and writes the lines. A file that cannot be created or written is a
// failure whatever the last error number was: the error is shown and the result is false.
// Files named as ones holding passwords (HoldsPassword) are owner-only from their first byte.
// A configuration file that holds what a read of it does not give is replaced only when the user
// agrees (ConsentToReplace); a No gives false without a box.
bool ZapiszPlikParametrow(const std::string& Nazwa, const std::vector<std::string>& Linie,
                          RodzajPlikuParametrow Rodzaj, uint16_t BladOtwarcia);

// KONFIG.TXT's lines for a while: put in place as a set that goes back (TFileSet::ForAWhile), so a
// start after a kill puts the old file back; where no set's note can be made, written as
// ZapiszPlikParametrow writes it, Zestaw then empty. Asked and told as ZapiszPlikParametrow does.
bool ZapiszPlikParametrowNaChwile(const std::string& Nazwa, const std::vector<std::string>& Linie,
                                  std::unique_ptr<TFileSet>& Zestaw);

// Shows "Nie zapamiętano parametrów komunikacji.".
void PokazNieZapamietanoParametrow();
