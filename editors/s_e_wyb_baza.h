#pragma once
// The goods record and the in-memory goods tables, one fixed slot per PLU number.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// A short text of at most N bytes kept inside the record, so that a full base costs no heap.
template <std::size_t N>
struct KrotkiNapis {
  uint8_t dlugosc = 0;
  char znaki[N] = {};

  KrotkiNapis() = default;
  KrotkiNapis(std::string_view s) { assign(s); }  // NOLINT: used like the short strings it models
  KrotkiNapis& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  // Texts longer than N are cut to N.
  void assign(std::string_view s) {
    dlugosc = static_cast<uint8_t>(std::min(s.size(), N));
    std::memcpy(znaki, s.data(), dlugosc);
  }
  void clear() { dlugosc = 0; }
  std::string_view view() const { return {znaki, dlugosc}; }
  std::string str() const { return std::string(view()); }
  operator std::string() const { return str(); }  // NOLINT
  std::size_t size() const { return dlugosc; }
  bool empty() const { return dlugosc == 0; }
  static constexpr std::size_t MaxLength = N;
  friend bool operator==(const KrotkiNapis& a, std::string_view b) { return a.view() == b; }
};

constexpr uint16_t MaxNrPLU = 65535;

struct PojedynczyTowar {
  uint16_t PLU = 0;       // 0: the slot is empty
  KrotkiNapis<34> Nazwa;  // code page 852
  KrotkiNapis<16> Opis;   // code page 852; in the 18+16 layout the second part of the name
  uint8_t Stawka = 0;     // 1..7 = A..G
  uint8_t Grupa = 0;      // 1..99
  uint8_t MP = 0;         // decimal places of the quantity, 0..3
  uint8_t JM = 0;         // unit 1..16
  uint8_t BLOK = 0;
  KrotkiNapis<18> BKOD;
  uint32_t cena = 0;  // grosz
  uint8_t OP = 0;     // package (deposit container)
  uint8_t Waga = 0;   // scale 1..4
  bool Modyfikowany = false;
  bool StawkaZostalaZmieniona = false;
  bool NazwaZostalaZmieniona = false;
  bool DoSkasowania = false;
  uint8_t BladPrzyZapisieTowaruDoKasy = 0;
  uint16_t PLUTowaruZwiazanego = 0;
  uint16_t PLUTowaruBlad222 = 0;
  bool CzyBylBlednyFormat = false;
  bool NowoZdefiniowanyTowar = false;
  bool ZaremowacPrzyZapisie = false;
  uint8_t ZabronionyRabatNarzut = 0;
  uint8_t DozwolonaZmiennaCena = 0;
  uint8_t TowarNaLisciePodrecznej = 0;
};

// Indexed by PLU number; slot 0 is never used.
using TablicaTowarow = std::array<PojedynczyTowar, MaxNrPLU + 1>;

extern TablicaTowarow BazaTowarowaWPamieci1;
extern TablicaTowarow BazaTowarowa1_2Generacja;
extern TablicaTowarow BazaTowarowa1_BezSpacji;

// Five-digit texts of the PLU numbers 1 to 65535 ("00001" ...); index 0 unused.
extern std::vector<std::string> TablicaNazwPLU;
void TworzTabliceNazwPLU();

// PLU numbers of the last article.mod or article.clr in file order, from index 1; ends at the
// first 0 or after entry 65535.
extern std::array<uint16_t, MaxNrPLU + 1> TablicaNumerowModyfikowanychTowarow;

extern uint16_t MaksymalnyNumerPLUWPliku;
extern uint16_t IleTowarowWPliku;
extern uint16_t IleTowarowWPlikuKonwersji;
extern bool WynikLadowania;
extern bool DaneTowarowBylyModyfikowane;
extern bool DaneWOkienkuBylyModyfikowane;

// The goods window's name-length choice ("34 znaki" when true); the name field of the goods
// lines written follows it.
extern bool NazwaTowaru34Znaki;

// Per-item result codes of a goods write.
constexpr std::array<uint8_t, 8> ListaBledowZwiazanychZBazaTowarowa{200, 209, 221, 222,
                                                                    223, 224, 225, 226};
constexpr bool JestBledemZwiazanymZBazaTowarowa(uint8_t kod) {
  for (uint8_t k : ListaBledowZwiazanychZBazaTowarowa)
    if (k == kod) return true;
  return false;
}
