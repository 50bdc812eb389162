#include "settings/plik_zadania_modemu.h"

#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "platform/sysutils.h"
#include "settings/ustawieniakestrnowa_plik.h"

bool TworzPlikZadaniaModemu(const std::string& Nazwa, const std::string& Wartosc, uint8_t NrKasy) {
  if (NrKasy == 0 || NrKasy > 99) NrKasy = NrKasyDoWywolania();
  TPlikBiblioteki Plik;
  if (!Plik.OtworzPoCichu(Nazwa, 1)) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWyjsciowego);
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  bool Dobrze = true;
  for (const std::string& Linia :
       {"#" + IntToStr(NrKasy), std::string("#"), std::string("#"), "$" + Wartosc})
    Dobrze = Dobrze && Plik.ZapiszLinie(Linia);
  // The close puts the file in place and may fail on its own.
  Dobrze = Plik.Zamknij() && Dobrze;
  if (Dobrze) return true;
  // The writer may fail without an error number; the file is unusable all the same.
  if (NumerBledu == WartoscNumeruBledu(OK))
    NumerBledu = WartoscNumeruBledu(NiemozliwyZapisDoPlikuWyjsciowego);
  ObslugaNumeruBledu("", "", false);
  return false;
}
