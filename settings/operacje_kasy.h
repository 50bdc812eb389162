#pragma once
// The device library as the settings and service windows use it: calls with text arguments that
// leave their error number in NumerBledu, and its field and number readers (its text files:
// TPlikBiblioteki).
#include <cstdint>
#include <string>

using FunkcjaOdczytu = uint8_t (*)(char*, char*);  // __O..., __X0000..X reads, __OZegar
using FunkcjaZapisu = uint8_t (*)(char*);          // __Z..., __X0000..X writes, __Mod...

// Runs a read (request file, data file) or a one-file call; the result is also in NumerBledu.
uint8_t WywolajOdczyt(FunkcjaOdczytu Funkcja, const std::string& PlikWejsciowy,
                      const std::string& PlikDanych);
uint8_t WywolajZapis(FunkcjaZapisu Funkcja, const std::string& Plik);

// TAB-separated field n (from 1) of a line.
bool NapisZawieraDana(const std::string& Linia, uint8_t Pole, std::string& Dana);
bool PoprawnaLiczbaTypuByte(const std::string& Tekst, uint8_t& Wartosc);
bool PoprawnaLiczbaTypuWord(const std::string& Tekst, uint16_t& Wartosc);
bool PoprawnaLiczbaTypuLong(const std::string& Tekst, uint32_t& Wartosc);
bool PoprawnaLiczbaTypuBoolean(const std::string& Tekst, bool& Wartosc);
bool PoprawnaLiczbaZmiennoprzecinkowa(const std::string& Tekst, uint32_t& Cyfry,
                                      uint8_t& MiejscaPoPrzecinku, bool Flaga);
