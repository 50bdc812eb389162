#pragma once
// The old settings form's tables and their loading from the ten settings files: the bits of
// bajty, dbajty, dnbajty and dkbajty.txt, the barcode prefixes, the discount card, and the
// register number, discount, markup and paper feeds.
#include <array>
#include <cstdint>
#include <string>

constexpr int IloscCheckow1 = 24;  // bajty.txt
constexpr int IloscCheckow2 = 24;  // dbajty.txt
constexpr int IloscCheckow3 = 24;  // dnbajty.txt
constexpr int IloscCheckow4 = 16;  // dkbajty.txt
constexpr int IloscPolKarty = 21;  // kartrab.txt as the old form reads it

// Indexed from 1, one per data line of the file.
extern std::array<bool, IloscCheckow1 + 1> TablicaDoCheckow1;
extern std::array<bool, IloscCheckow2 + 1> TablicaDoCheckow2;
extern std::array<bool, IloscCheckow3 + 1> TablicaDoCheckow3;
extern std::array<bool, IloscCheckow4 + 1> TablicaDoCheckow4;
// [1] .. [6]: 1-3 for codes with quantity, 4-6 for codes with price; "0" when there is none.
extern std::array<std::string, 7> TablicaPrzedrostkow;

// The fields of the card line: Liczby[k] is field k (1 .. 21) but field 3, the identifier.
struct TRabatyIKarta {
  std::array<uint8_t, IloscPolKarty + 1> Liczby{};
  std::string Identyfikator;  // up to 6 characters
};
extern TRabatyIKarta TablicaRabatowIKarty;

// The form's numbers at their defaults, as a missing file leaves them.
struct TLiczbyUstawien {
  int NrKasy = 1;
  int Rabat = 0;
  int Narzut = 0;
  int Wiersz = 3;  // paper feeds after a printout
};

// What an information window would show while the settings load.
extern std::string TekstInformacji;
extern int KrokInformacji;

// Clears the tables, then reads bajty, nrkasy, rabat, narzut, wiersz, pbarkod, dbajty, dnbajty,
// dkbajty and kartrab.txt into them and into the form's controls when the form exists. A
// missing file leaves its part cleared; a file that is there but cannot be read, or is damaged,
// is reported and the next one read.
void UstawianieUstawienZPlikow();
