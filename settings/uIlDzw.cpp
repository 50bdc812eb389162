#include "settings/uIlDzw.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_nrblad.h"
#include "platform/sysutils.h"

TfIlDzw* fIlDzw = nullptr;

TfIlDzw::TfIlDzw() {
  fIlDzw = this;
  setName("fIlDzw");
  setCaption("Ilość dzwonków w modemie kasowym");
}

bool TworzPlikDlaIlosciDzwonkow(uint8_t Ilosc, uint8_t NrKasy) {
  if (NrKasy == 0 || NrKasy > 99) NrKasy = 1;
  int32_t Plik = 0;
  TypBCString Nazwa = String2BCString("modildzw.in");
  if (!_OtwartoPlik(&Plik, Nazwa.data(), 1)) {
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWyjsciowego);
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  bool Wynik = true;
  for (const std::string& l :
       {"#" + IntToStr(NrKasy), std::string("#"), std::string("#"), "$" + IntToStr(Ilosc)}) {
    TypBCString Linia = String2BCString(l);
    if (!_ZapisanoDoPlikuLinie(Plik, Linia.data())) {
      // The writer may fail without an error number; the file is then unusable all the same.
      if (NumerBledu == WartoscNumeruBledu(OK))
        NumerBledu = WartoscNumeruBledu(NiemozliwyZapisDoPlikuWyjsciowego);
      ObslugaNumeruBledu("", "", false);
      Wynik = false;
      break;
    }
  }
  _ZamknieciePliku(&Plik);
  return Wynik;
}
