#pragma once
// A write of a register's number (the register-number file, the settings window's number): the
// register takes another number only when the user chose it and no other register has it, and
// its KONFIG.TXT line, the page and the action running follow it.
#include <cstdint>
#include <string>

// The number the register-number file's data line gives; 0 when it gives none.
uint8_t NumerZPlikuNrKasy(const std::string& Plik);
// Register Obecny is to take number Nowy: true at once for its own number; a number KONFIG.TXT
// gives to another connection is refused (told); a free one is asked, No the default.
bool ZgodaNaNumerKasy(uint8_t Obecny, uint8_t Nowy);
// Register Obecny took number Nowy: its own KONFIG.TXT line goes on under Nowy, and the page and
// the action running name it so. False when KONFIG.TXT could not be written (told; it is as it
// was).
bool KasaPrzyjelaNumer(uint8_t Obecny, uint8_t Nowy);
