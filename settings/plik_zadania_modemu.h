#pragma once
// The one-value request files of the cash-register modem (ring count, access password).
#include <cstdint>
#include <string>

// Writes "#" + register number (0 or above 99: the one NrKasyDoWywolania names), "#", "#",
// "$" + Wartosc; true only when the new file took the name. False after the failure has been shown.
bool TworzPlikZadaniaModemu(const std::string& Nazwa, const std::string& Wartosc, uint8_t NrKasy);
