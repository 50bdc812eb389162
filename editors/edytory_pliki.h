#pragma once
// What the list editors share for their data-set files: fields of a line, the register number
// of the header, and a whole-file writer that reports a failure.
#include <string>
#include <vector>

// Typed text that goes into a TAB-separated line: TAB, CR and LF become blanks, so that pasted
// text cannot break the line's fields.
std::string BezZnakowPodzialu(std::string Tekst);
// Field n (from 1) of a TAB-separated line; field 1 comes without its "$". False when the line
// has fewer fields.
bool PoleLinii(const std::string& Linia, int n, std::string& Pole);
// The register number text of the header line: NrKasy, or "01" when, compared as text, it is
// below "1" or above "99".
std::string NrKasyDoNaglowka();
// The three header lines "#" + number, "#", "#".
std::vector<std::string> NaglowekPlikuDanych(const std::string& Nr);
// Replaces the file whole in one step; on failure shows the write error for it and gives false,
// the file being as it was. A file that cannot be read, or whose last lines a Ctrl-Z leaves
// unread, is asked about first (ConsentToReplace); No gives false with nothing written. A file that
// holds passwords (HoldsPassword) is owner-only throughout.
bool ZapiszPlikDanych(const std::string& Nazwa, const std::vector<std::string>& Linie);
// The same after the backup copy, which is taken from the whole file; a backup that fails stops
// before the file is touched.
bool ZapiszPlikDanychZKopia(const std::string& Nazwa, const std::vector<std::string>& Linie);
void PokazBladZapisuPliku(const std::string& Nazwa);
// A byte number in decimal, as the library's number helper reads it.
bool LiczbaTypuByte(const std::string& Tekst, int& Wartosc);
