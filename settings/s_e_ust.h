#pragma once
#include <cstdint>

// Windows version class: 0 Windows 95, 1 Windows 98, 2 Windows ME, 3 anything else.
uint16_t WersjaSystemuOperacyjnego();
