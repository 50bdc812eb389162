#include "devicelink/wysylka.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "devicelink/s_nrblad.h"
#include "platform/beep.h"
#include "platform/datafilereading.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"

namespace {

std::mutex g_stemplowaneMutex;
std::set<TFileIdentity> g_stemplowane;
std::atomic<bool> g_odmowa{false};
// The last file asked about was refused for its encoding, the user told.
thread_local bool g_obceKodowanie = false;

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
        // The user was told why, as after a No: no error box of the device's follows.
        g_odmowa = ConsentDeclined() || g_obceKodowanie;
        return WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
      }
      Poczatek = Koniec + 1;
    }
  }
  return Funkcja(Argument);
}

}  // namespace

namespace {
// A file in another encoding than the register's code page (852) would reach it with other
// letters: the user is told (on the window thread; elsewhere the send just stops) and nothing is
// sent, the file kept as it is.
bool WStronieKodowejKasy(const std::string& Plik) {
  std::string bajty;
  if (ReadRegularFile(Plik, kMaxDataFileBytes, bajty) != TRegularFileRead::Read) return true;
  // The reading its window took (the program's own save and the register's data are 852 whatever
  // their letters); bytes no load has read for certain are asked about here as at a load.
  const TDataFileText Kodowanie = DataFileTo852AtSend(Plik, bajty);
  if (Kodowanie.Coding == TDataFileCoding::Cp852) return true;
  g_obceKodowanie = true;
  if (QCoreApplication::instance() &&
      QThread::currentThread() == QCoreApplication::instance()->thread()) {
    MessageBeep(0);
    const std::string Nazwa = UpperCase(ExtractFileName(Plik));
    // A judged encoding is a guess until the user says so: never told as a fact.
    MessageBoxPoint(
        {"Błąd",
         (Kodowanie.Guessed
              ? "Nie udało się ustalić na pewno kodowania pliku " + Nazwa + " (najpewniej " +
                    DataFileCodingName(Kodowanie) + ")"
              : "Plik " + Nazwa + " jest zapisany w kodowaniu " + DataFileCodingName(Kodowanie)) +
             ", a kasa przyjmuje litery w stronie kodowej 852: wysłany dotarłby do "
             "niej z innymi literami.\rNic nie zostało wysłane: otwórz plik w jego "
             "oknie edycji i zapisz go, a zostanie zapisany w stronie kodowej kasy.",
         MB_OK | MB_ICONERROR | MB_TASKMODAL});
  }
  return false;
}
}  // namespace

bool ZgodaNaWyslanie(const std::string& Plik) {
  g_obceKodowanie = false;
  return Stemplowany(Plik) || (WStronieKodowejKasy(Plik) && ConsentToSend(Plik));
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
