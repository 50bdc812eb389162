#pragma once
// Fiscalisation: the record that switches a register into fiscal mode with its tax rates, and
// the texts the sequence shows.
#include <array>
#include <cstdint>
#include <string>

constexpr uint16_t ZWOLNIONA = 16384;
constexpr uint16_t REZERWA = 32768;

// Answer bytes of the fiscalisation record.
constexpr uint8_t FiskalizacjaPrzyjeta = 0x06;
constexpr uint8_t FiskalizacjaNAK = 0x15;
constexpr uint8_t BrakRaportuZmianTowarow = 0x7B;

// "$0x72\t0\t20\t1\t" and the 20 data bytes: six 0x66, then A to G, high byte first.
std::string RekordFiskalizacji(const std::array<uint16_t, 7>& Stawki);
// Sends the record; true when the answer was read, Wynik then holds its result byte.
bool SekwencjaFiskalizacji(uint16_t A, uint16_t B, uint16_t C, uint16_t D, uint16_t E, uint16_t F,
                           uint16_t G, uint8_t& Wynik);

// The decimal text of a rate in the user's decimal separator ("7,5" for 750).
std::string TekstStawki(uint16_t Slowo);
// The general decimal text of a number in the user's decimal separator.
std::string LiczbaNaTekst(long double Wartosc);
// A rate as the confirmation shows it: "REZERWA", "ZWOL." or "23 %".
std::string TekstStawkiDoPotwierdzenia(uint16_t Slowo);
// The user-data line that holds the tax-payer number (1 to 6) for a header class.
int LiniaNIPDlaGrupy(uint8_t Grupa);
// The confirmation question of the user data and the rates.
std::string TekstPotwierdzeniaFiskalizacji(uint8_t Grupa, const std::array<std::string, 6>& DaneU,
                                           const std::array<uint16_t, 7>& Stawki);

// Unusable electronic-copy answers in a row after which the user is asked whether to go on.
extern int OdczytowKopiiPrzedPytaniem;
