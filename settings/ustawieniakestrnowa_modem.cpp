#include "settings/ustawieniakestrnowa_modem.h"

#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
const std::string PlikModemu = "modem.txt";

int DlugoscRekordow(const TfUstawieniaKestrNowa& o) {
  int L = 0;
  for (int k = 1; k <= 15; ++k) L += static_cast<int>(o.eRekord[k]->Text().size());
  return L;
}

void PokazPozostalo(TfUstawieniaKestrNowa& o) {
  const int L = DlugoscRekordow(o);
  if (L <= NajwiekszaDlugoscRekordowModemu)
    o.lPozostalo->setCaption("Pozostało " + std::to_string(NajwiekszaDlugoscRekordowModemu - L) +
                             " znaków");
}
}  // namespace

bool TworzPlikKonfiguracjiModemu() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  if (TypINrKasy[2] == 0) TypINrKasy[2] = 1;
  int Flagi = 0;
  for (int k = 0; k < 8; ++k)
    if (o.cb[k]->Checked()) Flagi |= 1 << k;
  std::vector<std::string> Linie{"#" + std::to_string(TypINrKasy[2]), "#", "#",
                                 "$" + o.eNazwaKonfiguracji->Text(), "$" + std::to_string(Flagi)};
  for (int k = 1; k <= 15; ++k)
    Linie.push_back("$" + std::to_string(k) + "\t" + o.eRekord[k]->Text());
  if (WriteTextLines(PlikModemu, Linie)) return true;
  return !ConsentDeclined() && BladZapisuPliku(NieMoznaOtworzycPlikuWyjsciowego);
}

bool OdczytajPlikKonfiguracjiModemu(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  TPlikBiblioteki f;
  if (!f.Otworz(Plik, 3)) {
    if (NumerBleduJest(OK)) return true;
    ObslugaNumeruBledu("", "", false);
    return false;
  }
  UstawNumerBledu(NiepoprawnyFormatPlikuWejsciowego);
  std::string Linia, p;
  bool Koniec = false;
  for (int i = 0; i < 3; ++i) {
    if (!f.LiniaNaglowka(Linia, Koniec) || Koniec) {
      f.Zamknij();
      ObslugaNumeruBledu("", "", false);
      return false;
    }
  }
  bool Dobrze = f.LiniaDanych(Linia, Koniec) && !Koniec;
  if (Dobrze && !Linia.empty() && Linia[0] == '$') Linia.erase(0, 1);
  Dobrze = Dobrze && Pole(Linia, 1, p);
  if (Dobrze) o.eNazwaKonfiguracji->setTextProp(Trim(p));
  uint8_t Flagi = 0;
  Dobrze = Dobrze && f.LiniaDanych(Linia, Koniec) && !Koniec && Pole(Linia, 1, p) &&
           LiczbaByte(p, Flagi);
  if (Dobrze) {
    for (int k = 0; k < 8; ++k) o.cb[k]->setCheckedProp((Flagi >> k) & 1);
    for (int k = 1; k <= 15; ++k) {
      UstawNumerBledu(NiepoprawnyFormatPlikuWejsciowego);
      uint8_t Nr = 0;
      if (!f.LiniaDanych(Linia, Koniec) || !Pole(Linia, 1, p) || !LiczbaByte(p, Nr) || Nr != k) {
        f.Zamknij();
        ObslugaNumeruBledu("", "", false);
        return false;
      }
      if (!Pole(Linia, 2, p)) p.clear();
      o.eRekord[k]->setTextProp(p);
      UstawNumerBledu(OK);
    }
  }
  f.Zamknij();
  if (NumerBleduJest(OK)) return true;
  ObslugaNumeruBledu("", "", false);
  return false;
}

void TfUstawieniaKestrNowa::bZapisModemClick(TObject*) {
  if (Trim(eNazwaKonfiguracji->Text()).empty()) {
    Application->MessageBox("Nazwa konfiguracji nie może być pusta.", "Informacja", MB_OK);
    return;
  }
  if (!TworzPlikKonfiguracjiModemu()) return;
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  TworzIn(TypINrKasy[2]);
  if (!ZmienNumerKasyWPliku(PlikModemu, TypINrKasy[2])) return;
  TypBCString b = String2BCString(PlikModemu);
  NumerBledu = __X000024X(b.data());
  Dzwiek();
  if (!NumerBleduJest(OK))
    ObslugaNumeruBledu("", "", false);
  else
    Application->MessageBox("Zapisano ustawienia modemu użytkownika", "Informacja", MB_OK);
}

void TfUstawieniaKestrNowa::bOdczytClick(TObject*) {
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  TworzIn(TypINrKasy[2]);
  TypBCString in = String2BCString(NazwyPlikow[1]);
  TypBCString b = String2BCString(PlikModemu);
  NumerBledu = __X000025X(in.data(), b.data());
  if (!NumerBleduJest(OK)) {
    Dzwiek();
    ObslugaNumeruBledu("", "", false);
  }
  OdczytajPlikKonfiguracjiModemu(PlikModemu);
}

void TfUstawieniaKestrNowa::e1KeyPress(TObject*, char& Key) {
  if (DlugoscRekordow(*this) > NajwiekszaDlugoscRekordowModemu &&
      static_cast<unsigned char>(Key) >= 32) {
    Key = 0;
    Application->MessageBox("Długość rekordów przekracza dopuszczalną wartość (113 znaków)",
                            "Uwaga", MB_ICONEXCLAMATION | MB_TASKMODAL);
  }
  PokazPozostalo(*this);
}

void TfUstawieniaKestrNowa::e1Change(TObject*) {
  PokazPozostalo(*this);
}
