#pragma once
// The register modem's user-defined configuration (modem.txt) and its two transfers.
#include <string>

constexpr int NajwiekszaDlugoscRekordowModemu = 113;

bool TworzPlikKonfiguracjiModemu();
bool OdczytajPlikKonfiguracjiModemu(const std::string& Plik);
