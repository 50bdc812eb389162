#include "devicelink/s_komunik_pliki.h"

#include <algorithm>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "platform/application.h"
#include "platform/datafiletext.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/textfile.h"

namespace {
constexpr uint16_t kNiemozliwyZapis = 17;  // NiemozliwyZapisDoPlikuWyjsciowego

class PlikBiblioteki {
 public:
  ~PlikBiblioteki() { Zamknij(); }
  bool Utworz(const std::string& nazwa) {
    TypBCString b = String2BCString(nazwa);
    otwarty_ = _OtwartoPlik(&uchwyt_, b.data(), 1);
    return otwarty_;
  }
  bool Zapisz(const std::string& linia) {
    TypBCString b = String2BCString(linia);
    return _ZapisanoDoPlikuLinie(uchwyt_, b.data());
  }
  void Zamknij() {
    if (otwarty_) _ZamknieciePliku(&uchwyt_);
    otwarty_ = false;
  }

 private:
  int32_t uchwyt_ = 0;
  bool otwarty_ = false;
};

void ZglosBlad(uint16_t numer, RodzajPlikuParametrow rodzaj) {
  NumerBledu = numer;
  if (rodzaj == RodzajPlikuParametrow::Naglowek) {
    ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
  } else {
    ObslugaNumeruBledu("", "", false);
    PokazNieZapamietanoParametrow();
  }
}

bool ZapiszPlikPoza(const std::string& Nazwa, const std::vector<std::string>& Linie,
                    RodzajPlikuParametrow Rodzaj) {
  if (ReplaceDataFileBytes(Nazwa, TextLinesBytes(Linie))) return true;
  ZglosBlad(kNiemozliwyZapis, Rodzaj);
  return false;
}

// KONFIG.TXT and modkonf.txt are the user's too: what a read of them did not give is not
// dropped unasked, and a kept file is no failure to report.
bool ZgodaNaZastapienie(const std::string& Nazwa, const std::vector<std::string>& Linie,
                        RodzajPlikuParametrow Rodzaj, uint16_t BladOtwarcia) {
  if (Rodzaj != RodzajPlikuParametrow::Konfiguracja ||
      ConsentToReplace(Nazwa, TextLinesBytes(Linie)))
    return true;
  if (!ConsentDeclined()) ZglosBlad(BladOtwarcia, Rodzaj);
  return false;
}
bool ZapiszZgodzonyPlikParametrow(const std::string& Nazwa, const std::vector<std::string>& Linie,
                                  RodzajPlikuParametrow Rodzaj, uint16_t BladOtwarcia);
}  // namespace

void PokazNieZapamietanoParametrow() {
  Application->MessageBox("Nie zapamiętano parametrów komunikacji.", "Błąd",
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

bool ZapiszPlikParametrowNaChwile(const std::string& Nazwa, const std::vector<std::string>& Linie,
                                  std::unique_ptr<TFileSet>& Zestaw) {
  constexpr uint16_t kNieMoznaOtworzycPlikuKonfiguracji = 7;
  Zestaw.reset();
  if (!ZgodaNaZastapienie(Nazwa, Linie, RodzajPlikuParametrow::Konfiguracja,
                          kNieMoznaOtworzycPlikuKonfiguracji))
    return false;
  auto Nowy = std::make_unique<TFileSet>();
  Nowy->Add(Nazwa, TextLinesBytes(Linie));
  Nowy->ForAWhile();
  // Where no note can be made (a file size limit, say), the file is written as ever.
  if (!Nowy->Prepare())
    return ZapiszZgodzonyPlikParametrow(Nazwa, Linie, RodzajPlikuParametrow::Konfiguracja,
                                        kNieMoznaOtworzycPlikuKonfiguracji);
  if (!Nowy->Commit()) {
    ZglosBlad(kNiemozliwyZapis, RodzajPlikuParametrow::Konfiguracja);
    return false;
  }
  Zestaw = std::move(Nowy);
  return true;
}

bool ZapiszPlikParametrow(const std::string& Nazwa, const std::vector<std::string>& Linie,
                          RodzajPlikuParametrow Rodzaj, uint16_t BladOtwarcia) {
  return ZgodaNaZastapienie(Nazwa, Linie, Rodzaj, BladOtwarcia) &&
         ZapiszZgodzonyPlikParametrow(Nazwa, Linie, Rodzaj, BladOtwarcia);
}

namespace {
bool ZapiszZgodzonyPlikParametrow(const std::string& Nazwa, const std::vector<std::string>& Linie,
                                  RodzajPlikuParametrow Rodzaj, uint16_t BladOtwarcia) {
  // A line the library's buffer cannot hold (another register's line, say) is kept whole: such
  // a file goes to the disk as the library would write it, in one step.
  if (std::any_of(Linie.begin(), Linie.end(),
                  [](const std::string& l) { return l.size() >= TypBCString{}.size(); }))
    return ZapiszPlikPoza(Nazwa, Linie, Rodzaj);
  PlikBiblioteki plik;
  if (!plik.Utworz(Nazwa)) {
    ZglosBlad(BladOtwarcia, Rodzaj);
    return false;
  }
  for (const std::string& linia : Linie) {
    if (!plik.Zapisz(linia)) {
      plik.Zamknij();
      ZglosBlad(kNiemozliwyZapis, Rodzaj);
      return false;
    }
  }
  plik.Zamknij();
  // The helpers may keep the lines until the file is closed, and closing reports nothing: what
  // reached the disk is the only proof of a good write.
  std::vector<std::string> zapisane;
  if (!ReadTextLines(Nazwa, zapisane) || zapisane != Linie) {
    ZglosBlad(kNiemozliwyZapis, Rodzaj);
    return false;
  }
  return true;
}
}  // namespace
