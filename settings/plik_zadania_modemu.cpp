#include "settings/plik_zadania_modemu.h"

#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/operacje_kasy.h"

bool TworzPlikZadaniaModemu(const std::string& Nazwa, const std::string& Wartosc, uint8_t NrKasy,
                            bool Tajny) {
  if (NrKasy == 0 || NrKasy > 99) NrKasy = 1;
  // Created empty and closed to others first, so the secret never lies in a readable file.
  if (Tajny && !(ReplaceFileBytes(Nazwa, std::string()) && MakeOwnerOnly(Nazwa))) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWyjsciowego);
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  TPlikOZK Plik;
  if (!Plik.Otworz(Nazwa, 1)) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWyjsciowego);
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  for (const std::string& Linia :
       {"#" + IntToStr(NrKasy), std::string("#"), std::string("#"), "$" + Wartosc}) {
    if (!Plik.ZapiszLinie(Linia)) {
      // The writer may fail without an error number; the file is unusable all the same.
      if (NumerBledu == WartoscNumeruBledu(OK))
        NumerBledu = WartoscNumeruBledu(NiemozliwyZapisDoPlikuWyjsciowego);
      ObslugaNumeruBledu("", "", false);
      return false;
    }
  }
  return true;
}
