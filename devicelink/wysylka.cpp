#include "devicelink/wysylka.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "devicelink/s_nrblad.h"
#include "platform/loadaccount.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"

namespace {

std::mutex g_stemplowaneMutex;
std::set<TFileIdentity> g_stemplowane;
std::atomic<bool> g_odmowa{false};

bool Stemplowany(const std::string& Plik) {
  const std::optional<TFileIdentity> id = IdentityOfFile(Plik);
  if (!id) return false;
  const std::lock_guard<std::mutex> lock(g_stemplowaneMutex);
  return g_stemplowane.count(*id) > 0;
}

using TFunkcjaWysylki = uint8_t (*)(char*);

// Every name of the call's argument list (a data file, then possibly the cash-server file) is
// asked about before the library gets any of it.
uint8_t PrzezBramke(char* Argument, TFunkcjaWysylki Funkcja) {
  g_odmowa = false;
  if (Argument) {
    const std::string Lista(Argument, strnlen(Argument, 4096));
    std::size_t Poczatek = 0;
    while (Poczatek <= Lista.size()) {
      const std::size_t Koniec = std::min(Lista.find(';', Poczatek), Lista.size());
      const std::string Plik = Trim(Lista.substr(Poczatek, Koniec - Poczatek));
      if (!Plik.empty() && !ZgodaNaWyslanie(Plik)) {
        g_odmowa = ConsentDeclined();
        return WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
      }
      Poczatek = Koniec + 1;
    }
  }
  return Funkcja(Argument);
}

}  // namespace

bool ZgodaNaWyslanie(const std::string& Plik) {
  return Stemplowany(Plik) || ConsentToSend(Plik);
}

void ZapamietajStempel(const std::string& Plik) {
  const std::optional<TFileIdentity> id = IdentityOfFile(Plik);
  if (!id) return;
  const std::lock_guard<std::mutex> lock(g_stemplowaneMutex);
  // A handful at a time is all a send stamps; older ones are of files sent since.
  if (g_stemplowane.size() >= 64) g_stemplowane.clear();
  g_stemplowane.insert(*id);
}

bool PrzejmijOdmoweWyslania() {
  return g_odmowa.exchange(false);
}

// The library's write functions as the program calls them: the link step (--wrap, set beside the
// core library's sources) sends every call of __Z... to __wrap___Z..., and __real___Z... is the
// library's own. The parallel goods write's numbered copies are looked up by name and keep theirs.
// clang-format off
#define ZORPI_WYSYLKI(X)                                                              \
  X(__ZBajtMax) X(__ZBajty) X(__ZCTowar) X(__ZDBarkod) X(__ZDKBajty) X(__ZDNBajty)    \
  X(__ZDefKlaw) X(__ZGrupa) X(__ZHalo) X(__ZJednost) X(__ZKartRab) X(__ZKasjer)       \
  X(__ZKlawisz) X(__ZNarzut) X(__ZNrDodPa) X(__ZNrKasy) X(__ZPBarkod) X(__ZPlat)      \
  X(__ZRKasjer) X(__ZRNGrupa) X(__ZRabat) X(__ZRodzKas) X(__ZSReklam) X(__ZSygPara)   \
  X(__ZSzufMax) X(__ZTWaga) X(__ZTowar) X(__ZUprKas) X(__ZUstLAN) X(__ZWaluta)        \
  X(__ZWiad) X(__ZWiaz) X(__ZWiersz) X(__X000016X) X(__X000020X) X(__X000024X)        \
  X(__X000026X)
// clang-format on

extern "C" {
#define ZORPI_BRAMKA(name)                 \
  uint8_t __real_##name(char* a1);         \
  uint8_t __wrap_##name(char* a1);         \
  uint8_t __wrap_##name(char* a1) {        \
    return PrzezBramke(a1, __real_##name); \
  }
ZORPI_WYSYLKI(ZORPI_BRAMKA)
#undef ZORPI_BRAMKA
#undef ZORPI_WYSYLKI
}
