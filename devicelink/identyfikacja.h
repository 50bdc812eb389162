#pragma once
// Who the connected device is: the type query, the small queries built on it and the reading of
// the library's answer files (the state page's readout is the main window's).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

// Header classes of the type query; the header editor lays itself out by them.
enum : uint8_t {
  TypNUVOKESTR = 0,
  TypPemu = 1,
  TypTavi = 2,
  TypNieobslugiwane = 3,
  TypNieznane = 4,
  TypXeq = 5,
  TypNowaKestr = 6,
};

uint8_t GrupaTypuUrzadzenia(uint8_t Typ);

// Asks the device its type (also into TypINrKasy[1]); Grupa is its header class.
// SygnalizowacBlad: show a library error other than the erased clock.
bool OdczytajTypUrzadzenia(uint8_t& Typ, uint8_t& Grupa, bool SygnalizowacBlad);
// A first-generation register (type 1 to 99); asks the device its number and its type.
bool Kasa1Generacji();
// The register's scale system is on; BylBlad when the answer could not be read.
bool SystemWagGorloWlaczony(bool& BylBlad);
// The firmware version letter of a label printer; ' ' on any failure.
char LiteraWersji();
// Wide (field 3) and, for types 116, 121, 122 and 126, tall (field 4) flag of a user-data line.
void WyciagnijDane34(const std::string& Napis, uint8_t& Dana3, uint8_t& Dana4);
// Typ is one of Kody.
bool TypJestWsrod(uint8_t Typ, std::initializer_list<int> Kody);
// The types with tall print (user-data field 4) and with an electronic copy (SD card).
bool TypZWysokimGeneratorem(uint8_t Typ);
bool TypZKopiaElektroniczna(uint8_t Typ);
// Offers to set an erased clock; true when the clock window reported it set.
bool ZegarUstawionyPoPytaniu();

// An answer file opened through the library's text-file helpers, closed on every way out.
class PlikBiblioteki {
 public:
  PlikBiblioteki() = default;
  ~PlikBiblioteki() { Zamknij(); }
  PlikBiblioteki(const PlikBiblioteki&) = delete;
  PlikBiblioteki& operator=(const PlikBiblioteki&) = delete;
  bool Otworz(const std::string& Nazwa);
  void Zamknij();
  bool Naglowek();
  bool LiniaDanych(std::string& Linia);  // false at the end or on a bad line
  bool Koniec();

 private:
  int32_t uchwyt_ = 0;
  bool otwarty_ = false;
};

// A decimal byte as the library reads one.
bool LiczbaBajtowa(const std::string& Tekst, uint8_t& Wartosc);
// The field of a data line; field 1 comes without the line's "$" mark.
bool PoleLinii(const std::string& Linia, uint8_t Nr, std::string& Pole);

// What the readout found for the header window: its layout choice, the wide and tall flags and
// the six user-data lines (Wpisane when the lines were taken).
struct TDaneNaglowkaZKasy {
  int Uklad = 4;
  std::array<bool, 6> Szeroki{};
  std::array<bool, 6> Wysoki{};
  std::array<std::string, 6> Linie;
  bool Wpisane = false;
};
extern TDaneNaglowkaZKasy DaneNaglowkaZKasy;
