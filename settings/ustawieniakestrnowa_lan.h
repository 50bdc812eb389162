#pragma once
// LAN settings (ustlan.txt) and the additional settings of special functions 26 and 27
// (ustdod.txt).
#include <string>

class TIPAddrEdit;

bool OdczytajUstawieniaLAN(const std::string& Plik);
bool ZapiszUstawieniaLAN(const std::string& Plik, const std::string& NrKasyPliku);
bool OdczytajUstawieniaX26X27(const std::string& Plik);
bool ZapiszUstawieniaX26X27(const std::string& Plik);

// The IP-address fields as dotted text; setting one refuses (EConvertError) a text that is not
// four numbers 0 .. 255 joined by dots.
std::string OdczytajIP(const TIPAddrEdit* e);
void UstawIP(TIPAddrEdit* e, const std::string& Adres);
