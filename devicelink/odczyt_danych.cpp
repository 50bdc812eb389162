// The library's read functions as the program calls them: the link step (--wrap, set beside the
// core library's sources, as for the send gate in wysylka.cpp) sends every call of a read to
// __wrap_..., and __real_... is the library's own. The library writes the register's data in its
// code page (852) and knows nothing of the program's memory, so the file a read wrote is
// remembered here, after the call has said it succeeded: a file put there by anything else stays
// a stranger.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "devicelink/s_ozk.h"
#include "platform/sysutils.h"
#include "platform/written852.h"

namespace {

using TFunkcjaOdczytu = uint8_t (*)(char*, char*);

void DodajNazwy(const char* Argument, std::vector<std::string>& Nazwy) {
  if (!Argument) return;
  const std::string Lista(Argument, strnlen(Argument, 4096));
  std::size_t Poczatek = 0;
  while (Poczatek <= Lista.size()) {
    const std::size_t Koniec = std::min(Lista.find(';', Poczatek), Lista.size());
    if (std::string Plik = Trim(Lista.substr(Poczatek, Koniec - Poczatek)); !Plik.empty())
      Nazwy.push_back(std::move(Plik));
    Poczatek = Koniec + 1;
  }
}

// The names of both arguments are one list: the request file first, then the files the read
// writes, the cash-server file (progress messages) among them when the call names it.
uint8_t ZapamietujacWynik(char* Wejscie, char* Wyjscie, TFunkcjaOdczytu Funkcja) {
  const uint8_t Wynik = Funkcja(Wejscie, Wyjscie);
  if (Wynik != 0) return Wynik;
  std::vector<std::string> Nazwy;
  DodajNazwy(Wejscie, Nazwy);
  DodajNazwy(Wyjscie, Nazwy);
  for (std::size_t i = 1; i < Nazwy.size(); ++i)
    if (!SameText(Nazwy[i], NazwyPlikowSpecjalnych[5])) RememberWrittenIn852(Nazwy[i]);
  return Wynik;
}

}  // namespace

// clang-format off
#define ZORPI_ODCZYTY(X)                                                              \
  X(__OBajtMax) X(__ODBarkod) X(__ODKBajty) X(__ODNBajty) X(__ODaneUz) X(__ODefKlaw)  \
  X(__OGrupa) X(__OHalo) X(__OJednost) X(__OKartRab) X(__OKasjer) X(__OKlawisz)       \
  X(__ONarzut) X(__ONrDodPa) X(__ONrKasy) X(__ONrTowar) X(__OPBarkod) X(__OPlat)      \
  X(__OPodatek) X(__ORKasjer) X(__ORNGMax) X(__ORabat) X(__ORodzKas) X(__OSReklam)    \
  X(__OSygPara) X(__OSzufMax) X(__OTWagMax) X(__OTWaga) X(__OTowar) X(__OTypUrz)      \
  X(__OUprKas) X(__OUstLAN) X(__OWaluta) X(__OWiad) X(__OWiaz) X(__OWiersz)           \
  X(__OZegar) X(__X000019X) X(__X000025X) X(__X000027X) X(__TowarMax)
// clang-format on

extern "C" {
#define ZORPI_PAMIEC(name)                           \
  uint8_t __real_##name(char* a1, char* a2);         \
  uint8_t __wrap_##name(char* a1, char* a2);         \
  uint8_t __wrap_##name(char* a1, char* a2) {        \
    return ZapamietujacWynik(a1, a2, __real_##name); \
  }
ZORPI_ODCZYTY(ZORPI_PAMIEC)
#undef ZORPI_PAMIEC
#undef ZORPI_ODCZYTY
}
