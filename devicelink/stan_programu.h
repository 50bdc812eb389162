#pragma once
// The program's shared state of the connection and the run, and its settings file.
#include <atomic>
#include <cstdint>
#include <string>

extern bool PolaczenieModemowe;
extern bool ObslugiwanaKasa1Generacji;
extern bool KomunikacjaPrzezPortWirtualnyLANWWindows98;
extern bool CzyZamykacCOMa;
extern bool UstawienieSystemWagGorloWlaczony;
extern bool ZegarUstawiony;
extern char LiteraWersjiUqi;
extern uint32_t OstatniePLUWKasie;
extern std::string NazwaPlikuZDanymiDoOdczytania;
extern std::string SciezkaDoPlikuExe;
extern std::atomic<uint8_t> Licznik1, Licznik2, Licznik3, Licznik4;

// Settings file and data directory.
std::string NazwaPlikuUstawien();  // SciezkaDoPlikuExe + "marbolinex.ini"
void OdczytajBiezacyKatalog(std::string& Katalog);
void ZapiszBiezacyKatalog(const std::string& Katalog);
void OdczytajZnaki34(bool& Znaki34);
void ZapiszZnaki34(bool Znaki34);
void ZmienAtrybutyPlikow();
