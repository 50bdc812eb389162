#pragma once
// Key definitions of the Xeq, Kestr Qoz and Nuvo Qoz keyboards: one table per family, the key
// labels and codes of every key level, the kind names, the function lists and the translation
// of function numbers between the program and the device.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum TypDefinicji : uint8_t {
  KL_BRAK = 0,
  KL_PLU = 1,
  KL_FUNKCJA = 2,
  KL_PLATNOSC_ZL = 3,
  KL_PLATNOSC_WA = 4,
  KL_RABAT_PR = 5,
  KL_NARZUT_PR = 6,
  KL_RABAT_KW = 7,
  KL_NARZUT_KW = 8,
};

struct PojedynczaDefinicjaKlawisza {
  bool Zmieniony = false;
  std::string NazwaKlawisza;  // up to 7 characters; empty: the level does not exist
  uint16_t KodKlawisza = 0;
  TypDefinicji RodzajKlawisza = KL_BRAK;
  uint16_t PLU = 1;
  bool SprzedajPojedynczo = false;
  bool WprowadzCene = false;
  bool ZakonczParagon = false;
  uint8_t Funkcja = 1;  // index in the family's function list (logical number)
  uint8_t platnosc = 1;
  uint32_t kwota = 0;        // grosz
  uint32_t kwotarabatu = 0;  // grosz
  bool DopuszczacRabatPozycyjny = true;
  bool DopuszczacRabatParagonowy = true;
  uint8_t KwotaProcent = 0;
};

// The levels of one key, numbered from 1 as the keyboards number them.
template <int N>
struct DefinicjaPoziomowKlawisza {
  static constexpr int IloscPoziomow = N;
  std::array<PojedynczaDefinicjaKlawisza, N> Poziomy;

  PojedynczaDefinicjaKlawisza& operator[](int Poziom) { return Poziomy.at(Poziom - 1); }
  const PojedynczaDefinicjaKlawisza& operator[](int Poziom) const { return Poziomy.at(Poziom - 1); }
};
using PodwojnaDefinicjaKlawisza = DefinicjaPoziomowKlawisza<2>;
using PoczwornaDefinicjaKlawisza = DefinicjaPoziomowKlawisza<4>;

using DefinicjaKlawiszaRzadXeq = std::array<PoczwornaDefinicjaKlawisza, 7>;
using DefinicjaKlawiszaRzadKestr = std::array<PodwojnaDefinicjaKlawisza, 10>;
using DefinicjaKlawiszaRzadNuvo = std::array<PoczwornaDefinicjaKlawisza, 12>;

// [row 0..6][column 0..6]; keys in columns 0 to 5.
extern std::array<DefinicjaKlawiszaRzadXeq, 7> TablicaDefinicjiXeq;
// [row 0..4][column 0..9].
extern std::array<DefinicjaKlawiszaRzadKestr, 5> TablicaDefinicjiKestr;
// [column 0..11][row 0..5]; keys in rows 1 to 5.
extern std::array<std::array<PoczwornaDefinicjaKlawisza, 6>, 12> TablicaDefinicjiNuvoQoz;

// Labels, codes and the starting definition of every key level of the three tables.
void WypelnijTabliceDefinicjiKlawiszy();

// Codes of the function keys F1 to F12 on levels 1 (KLF), 2 (LKLF), 3 (RKLF) and 4 (AKLF).
constexpr uint8_t KLF1 = 176, KLF2 = 177, KLF3 = 178, KLF4 = 179, KLF5 = 180, KLF6 = 181,
                  KLF7 = 182, KLF8 = 183, KLF9 = 184, KLF10 = 185, KLF11 = 186, KLF12 = 187;
constexpr uint8_t LKLF1 = 202, LKLF2 = 203, LKLF3 = 204, LKLF4 = 205, LKLF5 = 206, LKLF6 = 207,
                  LKLF7 = 208, LKLF8 = 209, LKLF9 = 210, LKLF10 = 211, LKLF11 = 212, LKLF12 = 213;
// 189 and 190 are the code-page-852 "Ż" and "ż".
constexpr uint8_t RKLF1 = 188, RKLF2 = 191, RKLF3 = 192, RKLF4 = 193, RKLF5 = 194, RKLF6 = 195,
                  RKLF7 = 196, RKLF8 = 197, RKLF9 = 198, RKLF10 = 199, RKLF11 = 200, RKLF12 = 201;
// 224 is the code-page-852 "Ó".
constexpr uint8_t AKLF1 = 214, AKLF2 = 215, AKLF3 = 216, AKLF4 = 217, AKLF5 = 218, AKLF6 = 219,
                  AKLF7 = 220, AKLF8 = 221, AKLF9 = 222, AKLF10 = 223, AKLF11 = 225, AKLF12 = 226;
// [level 1..4][key 1..12]; index 0 unused.
constexpr uint8_t KodyKlawiszyFunkcyjnych[5][13] = {
    {},
    {0, KLF1, KLF2, KLF3, KLF4, KLF5, KLF6, KLF7, KLF8, KLF9, KLF10, KLF11, KLF12},
    {0, LKLF1, LKLF2, LKLF3, LKLF4, LKLF5, LKLF6, LKLF7, LKLF8, LKLF9, LKLF10, LKLF11, LKLF12},
    {0, RKLF1, RKLF2, RKLF3, RKLF4, RKLF5, RKLF6, RKLF7, RKLF8, RKLF9, RKLF10, RKLF11, RKLF12},
    {0, AKLF1, AKLF2, AKLF3, AKLF4, AKLF5, AKLF6, AKLF7, AKLF8, AKLF9, AKLF10, AKLF11, AKLF12},
};
constexpr uint8_t KodAltQ = 200;
constexpr uint8_t KodAltW = 201;

// Kind names shown in the definition grid; index = kind (TypDefinicji).
extern const std::array<std::string, 9> TablicaTypow;

extern const std::vector<std::string> ListaFunkcjiXeq;    // 31 entries
extern const std::vector<std::string> ListaFunkcjiKestr;  // 44 entries
extern const std::vector<std::string> ListaFunkcjiNuvo;   // 44 entries, the same texts

// Kestr and Nuvo function numbers: the program's (logical) number, 1 to 43, to the device's
// (physical) one and back. Index 0 ("0 BRAK ") maps to 0 both ways.
extern const std::array<uint8_t, 44> NumerLogicznyNaNumerFizyczny;
extern const std::array<uint8_t, 44> NumerFizycznyNaNumerLogiczny;
