#pragma once
// A generated corpus of data files of known encoding (fixed seed, word lists of shop texts):
// every kind of data file in 852 as the register and the program write it, and the same texts
// as office programs, a Windows editor and spreadsheets export them (Windows-1250, ISO-8859-2,
// UTF-8, UTF-16).
#include <string>
#include <vector>

#include "platform/datafiletext.h"

struct TPlikKorpusu {
  std::string Bajty;
};

struct TKlasaKorpusu {
  std::string Nazwa;
  TDataFileCoding Kodowanie;
  std::vector<TPlikKorpusu> Pliki;
  // Polish text (frames, signs and plain names among it), or the neighbours' names.
  bool Polska = true;
  // Polish words, and frames only where frames stand: certain, read with no question (not words
  // joined by a frame, which stands inside a word as much).
  bool Pewna = true;
  // Files a thousand read right or asked with their reading the default, at least: all of Polish
  // text, 98 % of the neighbours' names the corpus always had, 95 % of those added with the
  // Slovenian, Croatian and Romanian names; below that where the measure is short of it (one
  // foreign letter or word among plain names, ISO-8859-2 Slovenian and Croatian, Polish with
  // foreign names), held there so it does not fall further.
  int Promile = 1000;
};

// A text (Unicode) as each encoding writes it; letters it cannot hold fail the test.
std::string W852(const std::u16string& t);
std::string W1250(const std::u16string& t);
std::string WIso(const std::u16string& t);
std::string WUtf8(const std::u16string& t);

// Each class with the given number of files.
std::vector<TKlasaKorpusu> KorpusPlikowDanych(int plikowWKlasie);
