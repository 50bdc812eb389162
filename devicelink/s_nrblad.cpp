#include "devicelink/s_nrblad.h"

std::atomic<uint16_t> NumerBledu{0};
std::atomic<uint16_t> JakaFunkcjeObslugiwac{0};

namespace {
// The first kinds are numbered as they stand; from KasowanyCMOS on they follow this table.
constexpr uint8_t WartosciOdKasowanegoCMOS[] = {
    101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 112, 113, 114, 115,  // KasowanyCMOS...
    200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210,                 // NowaNazwaLubStawka...
    255,                                                                   // no number of its own
    211, 212, 215, 217, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229};
static_assert(KasowanyCMOS + std::size(WartosciOdKasowanegoCMOS) == IloscRodzajowBledow);
static_assert(IloscRodzajowBledow == 96);
}  // namespace

uint8_t WartoscNumeruBledu(MozliweRodzajeBledow RodzajBledu) {
  if (RodzajBledu < KasowanyCMOS) return static_cast<uint8_t>(RodzajBledu);
  return WartosciOdKasowanegoCMOS[RodzajBledu - KasowanyCMOS];
}
