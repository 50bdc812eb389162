#pragma once
// The one reader of a settings file's lines for every loader of the settings windows. It keeps the
// load's account: each line of the file that the loader did not take (a malformed line, a bad
// value, the lines after one the load stopped at, lines beyond those the loader reads) is counted
// with its line number and why, and recorded for the file when the reader ends (RecordSkipped), so
// that a save that would write over them asks first. A line counts as taken only when the loader
// says so (Wziety): a loader that forgets asks too often, never too little.
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "devicelink/niedoczytane.h"
#include "platform/textfile.h"

class TCzytnikUstawien {
 public:
  // Miejsc: how many data lines the window's save writes back in the place of the file's (the
  // values shown in the window); the lines beyond them the save removes, or keeps as they are
  // when ResztaZostaje.
  TCzytnikUstawien(std::string Plik, std::size_t Miejsc, bool ResztaZostaje = false);
  ~TCzytnikUstawien() { Zakoncz(); }
  TCzytnikUstawien(const TCzytnikUstawien&) = delete;
  TCzytnikUstawien& operator=(const TCzytnikUstawien&) = delete;

  // Tells the user of a file that cannot be read or whose read a Ctrl-Z cut (OtworzPlikListy).
  OtwarciePliku Otworz();
  bool Otwarty() const { return otwarty_; }

  // The three header lines as the program's own header reader takes them (register number into
  // NrKasy); false when the file has not three lines or the first is no header.
  bool NaglowekTxt();
  // The next line whatever it holds.
  bool Linia(std::string& l);
  // The next line starting with "#" or "$", as the device library's readers find them (the
  // lines passed over are not taken).
  bool Naglowek(std::string& l);
  bool Dane(std::string& l);
  // The file's line number (from 1) of the line given last.
  std::size_t NumerLinii() const { return numer_; }
  // Whether the line given last is the one a Ctrl-Z cut: the load's box has told of it already.
  bool UcietaCtrlZ() const;

  // The line given last was taken into the window, or was not, for the reason given. Odrzuc is
  // false for the line a Ctrl-Z cut, which the open has told of: the loader says nothing more.
  void Wziety();
  bool Odrzuc(const std::string& Dlaczego);

  // The file not read at all, for the reason given: every line of it is counted (no box).
  void Pomin(const std::string& Dlaczego);

  // Reads to the end and records the account (once; the destructor does it otherwise).
  void Zakoncz();

 private:
  std::string plik_;
  std::size_t miejsc_;
  bool resztaZostaje_;
  TextFileReader f_;
  bool otwarty_ = false;
  bool zakonczony_ = false;
  std::size_t numer_ = 0;
  std::map<std::size_t, std::string> linie_;  // every line read, by its number
  std::set<std::size_t> wziete_;
  std::map<std::size_t, std::string> odrzucone_;

  bool Nastepna(char Znak, std::string& l);
};

// "wiersz 4", "wiersze 4, 6–9", as a list of line numbers reads.
std::string TekstWierszy(const std::set<std::size_t>& Wiersze);
