// Cash-register modem service: controller version, ring count and password windows.
#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/modem_kasowy.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "settings/uIlDzw.h"
#include "settings/uZmianaHasla.h"

// Wersja is cleared first and is set only at the step that also makes the result true, so it stays
// empty on every failure. Input file 1 goes to the library, the library writes its answer into
// NazwyPlikow[2], and that answer is read back.
bool OdczytajNumerWersjiModemuKasowego(std::string& Wersja) {
  Wersja.clear();
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1])) {
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString out = String2BCString(NazwyPlikow[2]);
  NumerBledu = __ModNrWer(in.data(), out.data());
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  int32_t Plik = 0;
  // On a failed open the function returns without its own error box, unlike the other failures.
  if (!_OtwartoPlik(&Plik, out.data(), 3)) return false;
  // The answer starts with three header lines that carry no version and are read past.
  for (int i = 0; i < 3; ++i) {
    TypBCString Naglowek{};
    bool Koniec = false;
    if (!(_OdczytanoZPlikuLinieNaglowka(Plik, Naglowek.data(), &Koniec) && !Koniec) &&
        NumerBledu != WartoscNumeruBledu(OK)) {
      _ZamknieciePliku(&Plik);
      ObslugaNumeruBledu(NazwyPlikow[1], NazwyPlikow[2], false);
      return false;
    }
  }
  bool Wynik = false;
  TypBCString Linia{};
  bool Koniec = false;
  if (_OdczytanoZPlikuLinieDanych(Plik, Linia.data(), &Koniec) && !Koniec) {
    // This is set in advance so that a data line without field 1 ends as the incomplete-data error
    // reported at the end. A missing data line leaves NumerBledu as the read left it.
    NumerBledu = WartoscNumeruBledu(NiekompletneDaneWPlikuWejsciowym);
    TypBCString Pole{};
    if (_NapisZawieraDana(Linia.data(), 1, Pole.data())) {
      Wersja = StringBC2String(Pole);
      // A leading '$' is dropped, so a field "$1.05" is shown as "1.05".
      if (!Wersja.empty() && Wersja[0] == '$') Wersja.erase(0, 1);
      NumerBledu = WartoscNumeruBledu(OK);
      Wynik = true;
    }
  }
  // The file is closed on both outcomes, before any error box is shown.
  _ZamknieciePliku(&Plik);
  if (NumerBledu != WartoscNumeruBledu(OK)) ObslugaNumeruBledu("", "", false);
  return Wynik;
}

void TOknoGlowne::bNumerWersjiClick(TObject*) {
  TCelCzynnosci Cel;
  if (!Cel) return;
  std::string Wersja;
  if (OdczytajNumerWersjiModemuKasowego(Wersja))
    Application->MessageBox("Wersja kontrolera: " + Wersja, "Informacja",
                            MB_ICONINFORMATION | MB_TASKMODAL);
}

void TOknoGlowne::bZmianaDzwonkowClick(TObject*) {
  Dzwiek();
  fIlDzw->setWindowState(Qt::WindowNoState);
  fIlDzw->ShowModal();
}

void TOknoGlowne::bModemHasloClick(TObject*) {
  Dzwiek();
  // All three password fields are emptied so that nothing typed on an earlier opening is shown
  // again.
  fZmianaHasla->mePoprzednie->Clear();
  fZmianaHasla->meNowe1->Clear();
  fZmianaHasla->meNowe2->Clear();
  fZmianaHasla->setWindowState(Qt::WindowNoState);
  fZmianaHasla->ShowModal();
}
