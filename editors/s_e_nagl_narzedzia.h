#pragma once
// Text routines of the header unit that fiscalisation and the label-printer texts use too.
#include <cstdint>
#include <string>

// Centres Napis in exactly n characters, in place; control characters become blanks and the
// text is trimmed first.
void Centruj(std::string& Napis, uint8_t n);
// Control characters become blanks; then the text is cut to n or padded on the right to n.
void DodajSpacje(std::string& Napis, uint8_t n);
// Tax-number check of a header line. Przyczyna: 0 correct, 1 wrong check digit or not exactly
// ten digits, 2 no digit at all, 3 no word "NIP".
bool SprawdzNIP(const std::string& Napis, uint8_t& Przyczyna);
