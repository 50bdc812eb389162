/*
 * Fills and shows the goods links window. PokazOknoWiazan takes the window held in OknoEdWiaz, or
 * has one made, and resets it. It then reads a links file line by line, adding one list item per
 * data line built from the line's last two tab-separated fields, each zero-padded to five
 * characters. The constructor only builds the controls: Anuluj or Escape closes the window.
 */
#include "editors/s_e_wiaz.h"

#include "devicelink/niedoczytane.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "editors/edytory_pliki.h"
#include "editors/okno_jednej_liczby.h"
#include "platform/application.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

// QPointer turns null once the window is destroyed, so a destroyed window reads as absent rather
// than dangling.
QPointer<TOknoEdWiaz> OknoEdWiaz;

namespace {
TSpinEdit* NowyTowar(TGroupBox* Grupa, const char* Nazwa) {
  auto* e = new TSpinEdit(Grupa);
  e->setName(Nazwa);
  e->setMinValue(0);
  e->setMaxValue(99999);
  e->SetBounds(8, 20, 90, 22);
  return e;
}

TGroupBox* NowaGrupa(QWidget* Okno, const char* Nazwa, const char* Tytul, int y) {
  auto* g = new TGroupBox(Okno);
  g->setName(Nazwa);
  g->setCaption(Tytul);
  g->SetBounds(290, y, 110, 52);
  return g;
}

// Pads on the left with zeros to five characters and leaves longer texts as they are: "7" gives
// "00007", "" gives "00000", and "123456" is unchanged.
std::string DoPieciuCyfr(std::string Liczba) {
  if (Liczba.size() < 5) Liczba.insert(0, 5 - Liczba.size(), '0');
  return Liczba;
}
}  // namespace

TOknoEdWiaz::TOknoEdWiaz(QWidget* Wlasciciel) : TForm(Wlasciciel) {
  setName("OknoEdWiaz");
  setCaption("Edycja wiązań towarowych");
  setClientSize(410, 240);
  ListaWiazan = new TListBox(this);
  ListaWiazan->setName("ListaWiazan");
  ListaWiazan->SetBounds(8, 8, 274, 224);
  // Three columns: the items run down and wrap into the next column.
  ListaWiazan->setFlow(QListView::TopToBottom);
  ListaWiazan->setWrapping(true);
  GroupBox1 = NowaGrupa(this, "GroupBox1", "Towar", 8);
  EdWiazTow1 = NowyTowar(GroupBox1, "EdWiazTow1");
  GroupBox2 = NowaGrupa(this, "GroupBox2", "Towar związany", 68);
  EdWiazTow2 = NowyTowar(GroupBox2, "EdWiazTow2");
  KlawZapisz = new TButton(this);
  KlawZapisz->setName("KlawZapisz");
  KlawZapisz->setCaption("Zapisz");
  KlawZapisz->SetBounds(290, 160, 110, 28);
  KlawEsc = new TButton(this);
  KlawEsc->setName("KlawEsc");
  KlawEsc->setCaption("Anuluj");
  KlawEsc->SetBounds(290, 200, 110, 28);
  KlawEsc->setCancel(true);
  KlawEsc->OnClick = [this](TObject*) { Close(); };
}

void PokazOknoWiazan(const std::string& NazwaPliku) {
  TOknoEdWiaz& O = *UtworzOknoGdyBrak(OknoEdWiaz);
  // What the file does not give is as the window was made, never an earlier load's or edit's.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  O.setCaption("Wiązania z pliku " + Nazwa);
  NumerBledu = 0;
  TextFileReader Plik;
  if (OtworzPlikListy(Plik, Nazwa) == OtwarciePliku::Otwarty) {
    OdczytajNaglowekTxt(Plik);
    std::string Linia;
    while (LiniaDanych(Plik, Linia)) {
      Application->ProcessMessages();
      // A one-character line holds nothing after the leading marker that substr(1) drops.
      if (Linia.size() < 2) continue;
      const std::string Dane = Linia.substr(1);
      // Only the last two fields count. "$00012\t00034" gives Drugi "00034" and Pierwszy "00012",
      // shown as "00012 00034". A line with no tab leaves Pierwszy empty, so "$7" shows "00000
      // 00007".
      const size_t Ostatni = Dane.rfind('\t');
      const std::string Drugi = Ostatni == std::string::npos ? Dane : Dane.substr(Ostatni + 1);
      std::string Pierwszy;
      if (Ostatni != std::string::npos) {
        const size_t Wczesniejszy =
            Ostatni == 0 ? std::string::npos : Dane.rfind('\t', Ostatni - 1);
        Pierwszy =
            Dane.substr(Wczesniejszy == std::string::npos ? 0 : Wczesniejszy + 1,
                        Wczesniejszy == std::string::npos ? Ostatni : Ostatni - Wczesniejszy - 1);
      }
      O.ListaWiazan->Items().Add(DoPieciuCyfr(Pierwszy) + " " + DoPieciuCyfr(Drugi));
    }
  }
  O.ListaWiazan->setItemIndex(0);
  O.Show();
}
