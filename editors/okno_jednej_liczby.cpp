#include "editors/okno_jednej_liczby.h"

#include <algorithm>

#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "platform/datafields.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TOknoJednejLiczby::TOknoJednejLiczby(QWidget* Wlasciciel, const std::string& Nazwa,
                                     const std::string& Tytul, const std::string& Etykieta,
                                     const std::string& NazwaEdycji, int Min, int Max)
    : TForm(Wlasciciel) {
  setName(Nazwa);
  setCaption(Tytul);
  setClientSize(250, 100);
  Label1 = new TLabel(this);
  Label1->setName("Label1");
  Label1->setCaption(Etykieta);
  Label1->move(8, 16);
  Liczba = new TSpinEdit(this);
  Liczba->setName(NazwaEdycji);
  Liczba->setMinValue(Min);
  Liczba->setMaxValue(Max);
  Liczba->setValueProp(1);
  Liczba->SetBounds(130, 12, 50, 22);
  UmiescLiczbeWEtykiecie(*Label1, *Liczba);
  KlawZapisz = new TButton(this);
  KlawZapisz->setName("KlawZapisz");
  KlawZapisz->setCaption("Zapisz");
  KlawZapisz->SetBounds(8, 60, 100, 28);
  bAnuluj = new TButton(this);
  bAnuluj->setName("bAnuluj");
  bAnuluj->setCaption("Anuluj");
  bAnuluj->SetBounds(140, 60, 100, 28);
  bAnuluj->setCancel(true);
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bAnuluj->OnClick = [this](TObject* s) { bAnulujClick(s); };
}

void UmiescLiczbeWEtykiecie(TLabel& Etykieta, TSpinEdit& Liczba) {
  const std::string& Tekst = Etykieta.Caption();
  const size_t Odstep = Tekst.find("  ");
  if (Odstep == std::string::npos) return;
  const size_t Jednostka = Tekst.find_first_not_of(' ', Odstep);
  Etykieta.setWidth(Etykieta.TextWidth(Tekst) + 4);
  if (Jednostka == std::string::npos) return;
  const int Lewa = Etykieta.Left() + Etykieta.TextWidth(Tekst.substr(0, Odstep)) + 4;
  const int Prawa = Etykieta.Left() + Etykieta.TextWidth(Tekst.substr(0, Jednostka)) - 4;
  Liczba.SetBounds(Lewa, Liczba.Top(), Prawa - Lewa, Liczba.Height());
}

// Written as the maximum-discount window writes its file; the window closes once it is saved.
void TOknoJednejLiczby::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  NumerBledu = 0;
  NrKasy = NrKasyDoNaglowka();
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasy);
  Linie.push_back("$" + IntToStr(Liczba->Value()));
  if (!ZapiszPlikDanych(Plik, Linie)) return;
  Dzwiek();
  setModalResult(mrOk);
}

void TOknoJednejLiczby::bAnulujClick(TObject*) {
  setModalResult(mrCancel);
  Close();
}

void PokazOknoJednejLiczby(TOknoJednejLiczby& Okno, std::string NazwaPliku,
                           const std::string& Domyslny, const std::string& Tytul) {
  if (NazwaPliku.empty()) NazwaPliku = Domyslny;
  // What the file does not give is as the window was made, never an earlier load's or edit's.
  Okno.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  Okno.Plik = Nazwa;
  Okno.setCaption(Tytul + Nazwa);
  NumerBledu = 0;
  TextFileReader Plik;
  if (OtworzPlikDoWczytania(Plik, Nazwa) == OtwarciePliku::Otwarty) {
    OdczytajNaglowekTxt(Plik);
    std::string Linia, Pole;
    int n = 0;
    LiniaDanych(Plik, Linia);
    if (Linia.empty() || !PoleLinii(Linia, 1, Pole) || !LiczbaTypuByte(Pole, n)) {
      NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
      ObslugaNumeruBleduWPliku(Nazwa, std::max<std::size_t>(Plik.LineNo(), 1));
      return;
    }
    Okno.Liczba->setValueProp(n);
    // The save writes the one number as the window holds it: a value the window cannot hold, or
    // more fields, would not come back.
    if (Okno.Liczba->Value() == n && Linia.find('\t') == std::string::npos) Plik.Take();
  }
  Plik.RecordAccount();
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([&Okno] { Okno.KlawZapiszClick(nullptr); }, Nazwa);
  Dzwiek();
  Okno.ShowModal();
}
