#pragma once
// Device types: the model text, PLU capacity and data-page rows of each type code, and the
// type-code sets that choose between variants of the data-exchange run.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

class TZbiorTypow {
 public:
  constexpr TZbiorTypow(std::initializer_list<int> kody) {
    for (int k : kody) bity_[static_cast<uint8_t>(k)] = true;
  }
  constexpr bool Zawiera(uint8_t typ) const { return bity_[typ]; }
  constexpr int Ilosc() const {
    int n = 0;
    for (bool b : bity_) n += b ? 1 : 0;
    return n;
  }

 private:
  std::array<bool, 256> bity_{};
};

inline constexpr TZbiorTypow TypyKasNowejGeneracji = {121, 122, 126, 134, 135, 137, 138,
                                                      139, 140, 141, 142, 143, 145, 154,
                                                      155, 164, 165, 166, 167, 168, 171};
inline constexpr TZbiorTypow TypyZDefinicjamiKlawiszy = {
    121, 122, 126, 134, 135, 137, 138, 139, 140, 141, 142, 143, 145,
    154, 155, 164, 165, 166, 167, 168, 171, 107, 116, 132, 133};
inline constexpr TZbiorTypow TypyKasowaniaDefinicjiKlawiszy = {107, 116, 121, 122, 126, 143, 145,
                                                               154, 155, 164, 165, 166, 167, 168};
inline constexpr TZbiorTypow TypyZUstawieniamiDodatkowymi = {103, 104, 107, 116, 121, 122, 126};

// The types whose status text says " NR: " instead of " NR KASY: ".
inline constexpr TZbiorTypow TypyZKrotkimNumerem = {36, 57, 109, 110, 123, 146};

// The three places that turn a type code into its model text differ in a few texts.
enum class TWariantListyTypow {
  Polaczenie,      // connect
  Odswiezenie,     // refresh of the state page: type 31 has a text of its own
  OdczytUstawien,  // identity readout: type 31 is unknown, five texts differ
};

struct TOpisTypuKasy {
  uint8_t Typ = 0;
  std::string Model;       // status-bar text before the register number
  uint16_t Pojemnosc = 0;  // PLU capacity
  bool KrotkiNumer = false;
  // Data-page rows beyond the common preparation of the connect.
  bool ZestawWag = false;                  // "PRZYPISANIE DO WAG" follows the scale system
  bool KartyRabatowe = false;              // ticks "KARTY RABATOWE"
  bool DodatkoweBarkody = false;           // ticks "DODATKOWE BARKODY"
  bool DodatkoweBarkodyOdWersji2 = false;  // ... only from device version 2 on
  bool RodzajeKasjerow = false;            // ticks "RODZAJE KASJERÓW"
  bool WlaczRodzajeKasjerow = false;       // enables "RODZAJE KASJERÓW" without ticking it
  bool OdznaczWysuwy = false;              // unticks "ILOŚĆ WYSUWÓW"
  bool UkladDlaSystemuWag = false;         // the data page is laid out for the scale system
};

TOpisTypuKasy OpisTypuKasy(uint8_t Typ,
                           TWariantListyTypow Wariant = TWariantListyTypow::Polaczenie);

// The model-name prefix of the newest register family (type codes 121, 122, 126).
extern const char* const PrefiksNowejKestr;

// Model text followed by " NR KASY: " or " NR: " and the register number.
std::string TekstTypuINumeruKasy(const TOpisTypuKasy& Opis, uint8_t NrKasy);
