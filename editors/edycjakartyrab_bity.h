#pragma once
// The card settings byte of the discount-card definition: kartust.txt from the register's answer.
#include <string>

// The card settings file that PrzepiszBity writes.
constexpr const char* NazwaPlikuUstawienKarty = "kartust.txt";

// Takes byte 15 from the answer file "out" of a DK settings read and writes kartust.txt with it.
// A malformed answer (no line 15 among its data lines, a line without field 1, line 15 without
// field 2) shows the format error and writes nothing; so does a backup or a write that fails.
// True when kartust.txt was written.
bool PrzepiszBity();

// The register-number text of a header line: "01" for a text that compares below "1" or above
// "99".
std::string NumerKasyDoNaglowka(const std::string& Numer);
