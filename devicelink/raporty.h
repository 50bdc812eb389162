#pragma once
// Reports, printout control, the device clock and the price-checker erase.
#include <cstdint>
#include <string>

// Waits until the device has printed; false when the status cannot be read, the printer fails
// or the user gives up.
bool KontrolujWydruk();
// Sends one report command ("0x26", "0x27", "0x24"); true on success.
bool Raport(const std::string& Rozkaz);
// Daily ("0x25") or goods-change ("0x8F") report; Wynik is the device's result code.
bool Raport1(const std::string& Rozkaz, uint8_t& Wynik);
// Sets the device clock from the ten digits of year, month, day, hour and minute.
bool UstawZegar(uint8_t Y1, uint8_t Y2, uint8_t M1, uint8_t M2, uint8_t D1, uint8_t D2, uint8_t H1,
                uint8_t H2, uint8_t MM1, uint8_t MM2);

// The questions while the printer waits for paper.
extern const char* const PytanieZatrzymanyWydruk;
extern const char* const PytanieBrakPapieru;

// Pause between two status polls while the device prints, and the number of polls after which
// the user is asked whether to wait on (tests shorten both).
extern uint32_t PrzerwaMiedzyOdczytamiStatusuMs;
extern int OdczytowStatusuPrzedPytaniem;
// The pause before the status is read again; the window stays responsive meanwhile.
void PrzerwaMiedzyOdczytamiStatusu();
