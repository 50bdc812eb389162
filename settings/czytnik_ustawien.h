#pragma once
// The one reader of a settings file's lines for every loader of the settings windows. It keeps the
// load's account: each line of the file that the loader did not take (a malformed line, a bad
// value, the lines after one the load stopped at, lines beyond those the loader reads, a line in
// the header's place that is no header line) is counted with its line number and why, and
// recorded for the file when the reader ends (RecordSkipped), so that a save that would write
// over them asks first. A line counts as taken only when the loader says so (Wziety): a loader
// that forgets asks too often, never too little. Blank lines and ";" comments are no data: the
// reader passes over them and never counts them.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

  // The header at the file's start: up to three lines beginning with "#", the register number of
  // the first into NrKasy ("1" without it). The first line in their place that is no header line
  // is the next data line given. True for three header lines, the first with a number.
  bool NaglowekTxt();
  // The next line holding data, whatever it holds.
  bool Linia(std::string& l);
  // The next line starting with "$", as the device library's reader finds it (the lines passed
  // over are not taken).
  bool Dane(std::string& l);
  // The file's line number (from 1) of the line given last.
  std::size_t NumerLinii() const { return numer_; }
  // Whether the line given last is the one a Ctrl-Z cut: the load's box has told of it already.
  bool UcietaCtrlZ() const;

  // The line given last was taken into the window, or was not, for the reason given. Odrzuc is
  // false for the line a Ctrl-Z cut, which the open has told of: the loader says nothing more.
  void Wziety();
  bool Odrzuc(const std::string& Dlaczego);
  // Taken with a value of the window's own in place of one it could not show (Jak: which); the
  // save's question says so.
  void Zastapiony(const std::string& Jak);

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
  std::size_t odlozona_ = 0;  // the line the header read found in its place, given next
  std::map<std::size_t, std::string> linie_;  // every line read, by its number
  std::set<std::size_t> naglowek_;
  std::set<std::size_t> wziete_;
  std::map<std::size_t, std::string> odrzucone_;
  std::map<std::size_t, std::string> zastapione_;

  bool CzytajNaglowek(std::string& Pierwsza);
  bool Nastepna(char Znak, std::string& l);
};

// A line that is no data: blanks, or a comment starting with ";".
bool LiniaBezDanych(const std::string& l);
// The lines of a file after its Ile-th data line, as the reader counts them (the header and the
// lines without data not counted): what a save that keeps the rest writes back as it is.
std::vector<std::string> LiniePoDanych(const std::vector<std::string>& Linie, std::size_t Ile);
// The lines without data, each with the number of data lines before it (the largest number for
// those after the last), so that a save writing every data line anew puts them back where they
// stood.
std::vector<std::pair<std::size_t, std::string>> LinieBezDanych(
    const std::vector<std::string>& Linie);

// "wiersz 4", "wiersze 4, 6–9", as a list of line numbers reads.
std::string TekstWierszy(const std::set<std::size_t>& Wiersze);
