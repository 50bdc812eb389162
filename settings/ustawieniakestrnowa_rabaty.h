#pragma once
// Small settings files of the settings window: barcode prefixes, maximum discount and markup,
// register number, receipt signal interval and the discount and markup limits of the groups.
// A writer gives false when the user kept a file that holds what was never read.
#include <string>

bool OdczytajPrzedrostkiZPliku(const std::string& Plik);
bool ZapiszPrzedrostkiDoPliku(const std::string& Plik);
void OdczytajRabatNarzutINrKasy(const std::string& PlikRabatu, const std::string& PlikNarzutu,
                                const std::string& PlikNrKasy);
bool ZapiszRabatNarzutINrKasy(const std::string& PlikRabatu, const std::string& PlikNarzutu,
                              const std::string& PlikNrKasy);
void OdczytajSygnalizacjeCONParagon(const std::string& Plik);
bool ZapiszSygnalizacjeCoNParagon(const std::string& Plik);
void OdczytajRabatNarzutDlaGrupy();
bool ZapiszRabatNarzutDlaGrupy();
