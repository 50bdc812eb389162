#pragma once
#include <cstdint>

// Windows version class: 0 Windows 95, 1 Windows 98, 2 Windows ME, 3 anything else.
uint16_t WersjaSystemuOperacyjnego();

// The device's program version: the high half of status byte 1; false when the status cannot be
// read (the reading has shown its error).
bool WersjaProgramu(uint32_t& Wersja);
