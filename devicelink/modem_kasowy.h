#pragma once
// The cash-register modem's (or LAN controller's) program version.
#include <string>

// Reads the controller's version text; false after the error has been shown, or silently when
// the answer file cannot be opened or holds no data line.
bool OdczytajNumerWersjiModemuKasowego(std::string& Wersja);
