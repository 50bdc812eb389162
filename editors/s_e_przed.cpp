#include "editors/s_e_przed.h"

#include <algorithm>
#include <vector>

#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TOknoEdPrzed* OknoEdPrzed = nullptr;

namespace {
constexpr int DlugoscPrzedrostka = 2;

TMaskEdit* NowaEdycja(QWidget* Okno, const char* Nazwa, int x, int y) {
  auto* e = new TMaskEdit(Okno);
  e->setName(Nazwa);
  e->setMaxLength(DlugoscPrzedrostka);
  // The text goes to a data file: a character 852 lacks is refused as it comes.
  ShowAsDataText(e);
  e->SetBounds(x, y, 40, 22);
  return e;
}

// The TAB-separated fields of a line; an empty line has none.
std::vector<std::string> PolaLinii(const std::string& Linia) {
  std::vector<std::string> Pola;
  if (Linia.empty()) return Pola;
  size_t start = 0;
  for (;;) {
    const size_t tab = Linia.find('\t', start);
    Pola.push_back(Linia.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return Pola;
    start = tab + 1;
  }
}

TLabel* NowaEtykieta(QWidget* Okno, const char* Nazwa, const char* Tekst, int x, int y) {
  auto* l = new TLabel(Okno);
  l->setName(Nazwa);
  l->setCaption(Tekst);
  l->move(x, y);
  return l;
}
}  // namespace

TOknoEdPrzed::TOknoEdPrzed() {
  OknoEdPrzed = this;
  setName("OknoEdPrzed");
  setCaption("Przedrostki kodów kreskowych");
  // Wide enough for the whole title, file name included, in the window manager's title bar.
  setClientSize(460, 150);
  Label1 = NowaEtykieta(this, "Label1", "z ilością", 8, 12);
  Label2 = NowaEtykieta(this, "Label2", "z ceną", 8, 44);
  meIlosc1 = NowaEdycja(this, "meIlosc1", 80, 8);
  meIlosc2 = NowaEdycja(this, "meIlosc2", 128, 8);
  meIlosc3 = NowaEdycja(this, "meIlosc3", 176, 8);
  meCena1 = NowaEdycja(this, "meCena1", 80, 40);
  meCena2 = NowaEdycja(this, "meCena2", 128, 40);
  meCena3 = NowaEdycja(this, "meCena3", 176, 40);
  KlawZapisz = new TButton(this);
  KlawZapisz->setName("KlawZapisz");
  KlawZapisz->setCaption("Zapisz");
  KlawZapisz->SetBounds(8, 100, 100, 28);
  bAnuluj = new TButton(this);
  bAnuluj->setName("bAnuluj");
  bAnuluj->setCaption("Anuluj");
  bAnuluj->SetBounds(352, 100, 100, 28);
  bAnuluj->setCancel(true);
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bAnuluj->OnClick = [this](TObject* s) { bAnulujClick(s); };
}

std::array<TMaskEdit*, 6> TOknoEdPrzed::Edycje() const {
  return {meIlosc1, meIlosc2, meIlosc3, meCena1, meCena2, meCena3};
}

void PokazOknoPrzedrostki(const std::string& NazwaPliku) {
  TOknoEdPrzed& O = *OknoEdPrzed;
  // What the file does not give is as the window was made, never an earlier load's or edit's.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku.empty() ? NazwyPlikow[24] : NazwaPliku);
  O.setCaption("Przedrostki kodów kreskowych pliku " + Nazwa);
  NumerBledu = 0;
  TextFileReader Plik;
  if (OtworzPlikDoWczytania(Plik, Nazwa) == OtwarciePliku::Otwarty) {
    OdczytajNaglowekTxt(Plik);
    std::string Linia;
    LiniaDanych(Plik, Linia);
    if (Linia.size() > 1) Linia.erase(0, 1);
    const std::vector<std::string> Pola = PolaLinii(Linia);
    size_t i = 0;
    for (TMaskEdit* e : O.Edycje()) {
      if (i >= Pola.size()) {
        NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
        ObslugaNumeruBleduWPliku(Nazwa, std::max<std::size_t>(Plik.LineNo(), 1));
        return;
      }
      e->setTextProp(Pola[i++]);
    }
    // A field beyond the six would not be written back.
    if (Pola.size() == O.Edycje().size()) Plik.Take();
  }
  Plik.RecordAccount();
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie(
      [&O] {
        // The save pads the fields it writes; the window shows them as read.
        std::vector<std::string> Teksty;
        for (TMaskEdit* e : O.Edycje()) Teksty.push_back(e->Text());
        O.KlawZapiszClick(nullptr);
        for (std::size_t i = 0; i < Teksty.size(); ++i) O.Edycje()[i]->setTextProp(Teksty[i]);
      },
      Nazwa);
  Dzwiek();
  O.ShowModal();
}

void TOknoEdPrzed::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  NumerBledu = 0;
  NrKasy = NrKasyDoNaglowka();
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasy);
  std::string Dane = "$";
  for (TMaskEdit* e : Edycje()) {
    std::string Tekst = e->Text();
    for (char& c : Tekst)
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    if (static_cast<int>(Tekst.size()) < DlugoscPrzedrostka) Tekst.resize(DlugoscPrzedrostka, ' ');
    e->setTextProp(Tekst);
    if (Dane.size() > 1) Dane += '\t';
    Dane += Tekst;
  }
  Linie.push_back(Dane);
  if (!ZapiszPlikDanych(NazwyPlikow[24], Linie)) return;
  Dzwiek();
  Application->MessageBox("Zapisano przedrostki kodów kreskowych", "Informacja",
                          MB_OK | MB_TASKMODAL);
}

void TOknoEdPrzed::bAnulujClick(TObject*) {
  Close();
}
