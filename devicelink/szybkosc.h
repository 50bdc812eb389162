#pragma once
// The register's serial speed, set by setting 6 of the settings bytes (9600 or 19200 b/s) and
// setting 17 of the DN settings bytes (three times that).
#include <cstdint>
#include <string>

// The speed a settings file sets; 0 when the file is missing or sets no known speed.
uint16_t OdczytajSzybkoscZPliku(const std::string& Plik, bool KasaObslugujaceSzybkoscPrzyspieszona);
// The request files "in1" (setting 6) and "in2" (setting 17) for a target speed.
void TworzPlikiKOnfiguracjiSzybkosci(uint16_t Szybkosc);
// Moves the register and KONFIG.TXT from one speed to another; true only when they are equal.
bool ZmienSzybkoscTransmisjiWKasie(uint16_t Poczatkowa, uint16_t Koncowa);
