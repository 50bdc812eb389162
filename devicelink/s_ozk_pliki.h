#pragma once
// Request files that tell the library which register a call is for, the cash-server file that
// makes it report progress, and the register-number query that keeps KONFIG.TXT in step.
#include <cstdint>
#include <string>

// "#" + register (0 or 100 and above give 1), "#", "#". File errors raise EInOutError.
void TworzIn(uint8_t NrKasy);
// "#" + register, "#2 ", "#".
bool TworzSpecjalnyIn(uint8_t NrKasy);
// The first line of raport.txt, "#1 ", "#". The argument is not used.
void TworzInDlaX01(uint8_t);
// Request file for the data-exchange runs, written anew for the register NrKasyDoWywolania
// names: 1 read, 2 write (nothing to do), 3 erase; false for another operation or on a file
// error.
bool TworzeniePlikuWejsciowegoDlaOZK(uint8_t Operacja, const std::string& Plik);
// Registers "NELBOMESSAGE" + Numer and writes the cash-server file; false when it cannot be
// written. Numer above 4 raises ERangeError.
bool TworzKonfigDlaSerweraKasowego(const std::string& NazwaPlikuKonfig,
                                   const std::string& Rozszerzenie, uint8_t Numer);
// Asks the device its register number and brings KONFIG.TXT, the request file and TypINrKasy
// into line with it; false after the error has been shown.
bool OdczytajNrKasyZKasyIZmienKonfigTxt();
