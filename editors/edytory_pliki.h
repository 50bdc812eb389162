#pragma once
// What the list editors share for their data-set files: fields of a line, the register number
// of the header, and a whole-file writer that reports a failure.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/niedoczytane.h"
#include "platform/unreadtail.h"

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
// A save of several files asks about each of them by the bytes it will write (ConsentToReplace)
// before its first backup or write: false at the first the user keeps (ConsentDeclined), nothing
// being written then.
bool MoznaZastapicPliki(const std::vector<std::pair<std::string, std::string>>& Pliki);
class TextFileReader;
// Why a load left lines, as the question before a save tells it.
inline constexpr const char* BlednyFormatPliku = "błędny format pliku";
inline constexpr const char* NumerSpozaListy = "numer spoza listy";
inline constexpr const char* NazwaZaDluga = "za długa nazwa";
// Opens a list file for its loader (OtworzPlikListy) with the load's account kept by the reader:
// every line holding data that the loader does not take is recorded when the reader ends, so that
// a save asks before it drops it.
OtwarciePliku OtworzPlikDoWczytania(TextFileReader& Plik, const std::string& Nazwa);
// The next line holding data (LineHoldsData), past blank lines, comments and header lines; false
// at the end of the file.
bool LiniaDanych(TextFileReader& Plik, std::string& Linia);
// A conversion whose source a Ctrl-Z cut short (the load's box has said where) asks whether to
// convert the lines before it, No being the default.
bool KonwertowacPrzedCtrlZ();
// The end box's words for what such a conversion left out of its source.
std::string TekstPominietychPoCtrlZ(const std::string& Pokazana, const TCtrlZTail& Niedoczytane);
// A byte number in decimal, as the library's number helper reads it.
bool LiczbaTypuByte(const std::string& Tekst, int& Wartosc);
