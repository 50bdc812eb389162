#pragma once
// The settings record of the older register models and its ten data-set files.
#include <array>
#include <cstdint>
#include <string>

class TPlikBiblioteki;

struct TWalutaUstawien {
  std::string Nazwa;       // up to 3 characters
  double Przelicznik = 0;  // exchange rate
  uint8_t MP = 0;          // decimal places of the rate as the file gave it
};

struct TUstawienia {
  uint16_t NrKasy = 0;
  uint8_t Wiersz = 0;                       // paper feeds after a printout
  std::array<bool, 121> Bity{};             // [1] .. [120], one per line of bajty.txt
  std::array<TWalutaUstawien, 9> Waluty{};  // [1] .. [8]
  uint8_t Rabat = 0;
  uint8_t Narzut = 0;
  double MaksymalnaKwotaWSzufladzie = 0;
  uint16_t Sygnal = 0;
  double MaksymalnaKwotaNaParagon = 0;
  std::array<std::string, 7> Przedrostki{};  // [1] .. [6]: 1-3 with quantity, 4-6 with price
  uint8_t Dodatek = 0;                       // farewell text, from 1
  uint8_t NumerTerminala = 0;
  uint8_t NumerPlatnosciTerminala = 0;
  uint8_t CzasWylaczenia = 0;  // minutes, only shown
};

extern TUstawienia Ustawienia;

constexpr int IloscBitowUstawien = 120;

// Reads nrkasy, wiersz, bajty, waluta, rabat, narzut, szufmax, halo, pbarkod and dodatki.txt,
// each field from its default; a bad file is reported and the next one read.
bool OdczytajUstawieniaZPlikow();
// Writes the ten files in the same order; false at the first one that could not be written
// (its message shown when a line failed), the files after it untouched.
bool ZapiszUstawieniaDoPlikow();
// "#" + the register NrKasyDoWywolania names, "#", "#".
bool ZapiszDoPlikuNaglowek(TPlikBiblioteki& f);
