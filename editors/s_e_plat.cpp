/*
 * Edits the names of three payments in a two-column grid whose first row holds headings and whose
 * rows 1 to 3 hold the payments. The loader resets the window, fills rows from "number, name" file
 * lines, runs a trial save on what was read, and then shows the window modally. The save writes
 * every row, padded to 19 characters, to the payments data file. OknoEdPlat is set by the
 * constructor and must exist before the loader runs.
 */
#include "editors/s_e_plat.h"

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
#include "platform/keyboard.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TOknoEdPlat* OknoEdPlat = nullptr;

namespace {
// Turns tabs and line breaks into blanks, so a name cannot split its data line into extra fields
// or lines.
std::string JednaLinia(std::string Tekst) {
  for (char& c : Tekst)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return Tekst;
}

// Sets four rows, the headings and the numbers 1 to 3; the loader runs this again so the number
// column is restored.
void UstawSiatke(TStringGrid* g) {
  g->setRowCount(TOknoEdPlat::IloscPlatnosci + 1);
  g->setColWidths(1, 200);
  g->setCells(0, 0, "Numer");
  g->setCells(1, 0, "Nazwa płatności");
  for (int i = 1; i <= TOknoEdPlat::IloscPlatnosci; ++i) g->setCells(0, i, IntToStr(i));
}
}  // namespace

TOknoEdPlat::TOknoEdPlat() {
  OknoEdPlat = this;
  setName("OknoEdPlat");
  setClientSize(300, 160);
  setKeyPreview(true);

  ListaPlat = new TStringGrid(this);
  ListaPlat->setName("ListaPlat");
  ListaPlat->SetBounds(8, 8, 284, 100);
  ShowAsDataText(ListaPlat);
  ListaPlat->setColCount(2);
  ListaPlat->setFixedCols(0);
  ListaPlat->setFixedRows(1);
  TGridOptions o = ListaPlat->Options();
  o.Include(goEditing);
  ListaPlat->setOptions(o);
  UstawSiatke(ListaPlat);

  KlawZapisz = new TButton(this);
  KlawZapisz->setName("KlawZapisz");
  KlawZapisz->SetBounds(8, 120, 100, 28);
  KlawEsc = new TButton(this);
  KlawEsc->setName("KlawEsc");
  KlawEsc->setCaption("Anuluj");
  KlawEsc->SetBounds(192, 120, 100, 28);
  KlawEsc->setCancel(true);
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  KlawEsc->OnClick = [this](TObject* s) { KlawEscClick(s); };
}

void TOknoEdPlat::FormCreate(TObject*) {
  setCaption("Edycja płatności");
  KlawZapisz->setCaption("Zapisz");
}

void TOknoEdPlat::FormKeyDown(TObject*, uint16_t& Key) {
  if (Key != VK_ESCAPE) return;
  // The key is zeroed so Escape is not handled a second time after the window closes.
  Key = 0;
  KlawEscClick(this);
}

void PokazOknoPlatnosci(const std::string& NazwaPliku) {
  TOknoEdPlat& O = *OknoEdPlat;
  // What the file does not give is as the window was made, never an earlier load's or edit's.
  O.RestoreStartValues();
  const std::string Nazwa = UpperCase(NazwaPliku);
  O.setCaption("Płatności z pliku " + Nazwa);
  UstawSiatke(O.ListaPlat);
  NumerBledu = 0;
  TextFileReader Plik;
  const OtwarciePliku Otwarcie = OtworzPlikDoWczytania(Plik, Nazwa);
  // Reported; a window over nothing read would offer to save it over the file.
  if (Otwarcie == OtwarciePliku::Blad) return;
  // A file that does not open skips the read; the grid keeps its start values and the window is
  // still shown.
  if (Otwarcie == OtwarciePliku::Otwarty) {
    OdczytajNaglowekTxt(Plik);
    std::string Linia;
    while (LiniaDanych(Plik, Linia)) {
      Application->ProcessMessages();
      std::string Numer, Tekst;
      // A line lacking a number or a name is a format error: it is reported at its line and no
      // window is shown.
      if (!PoleLinii(Linia, 1, Numer) || !PoleLinii(Linia, 2, Tekst)) {
        NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
        ObslugaNumeruBleduWPliku(Nazwa, Plik.LineNo());
        return;
      }
      int r = 0;
      // A number naming no payment row has nowhere to go; a save asks before it drops it.
      if (!LiczbaTypuByte(Numer, r) || r < 1 || r > TOknoEdPlat::IloscPlatnosci) {
        Plik.Reject(NumerSpozaListy);
        continue;
      }
      // A longer name, or a third field, would not be written back.
      std::string Trzecie;
      // A name over 19 characters is rejected yet still shown, cut to 19; a line with a third
      // field is shown but not taken.
      if (Tekst.size() > TOknoEdPlat::DlugoscNazwy)
        Plik.Reject(NazwaZaDluga);
      else if (!PoleLinii(Linia, 3, Trzecie))
        Plik.Take(static_cast<std::size_t>(r));
      // The resize both pads short names and cuts long ones to 19.
      Tekst.resize(TOknoEdPlat::DlugoscNazwy, ' ');
      O.ListaPlat->setCells(0, r, IntToStr(r));
      O.ListaPlat->setCells(1, r, PrzerobNapisZLatin2(Tekst));
    }
  }
  Plik.RecordAccount();
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([&O] { O.KlawZapiszClick(nullptr); }, Nazwa);
  Dzwiek();
  O.ShowModal();
}

void TOknoEdPlat::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  NumerBledu = 0;
  NrKasy = NrKasyDoNaglowka();
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasy);
  for (int i = 1; i <= IloscPlatnosci; ++i) {
    std::string Tekst = JednaLinia(ListaPlat->Cells(1, i));
    if (static_cast<int>(Tekst.size()) < DlugoscNazwy) Tekst.resize(DlugoscNazwy, ' ');
    // The conversion to Latin-2 covers the number and tab as well as the name; for example row 1
    // gives "$1\t" followed by the name padded to 19 characters.
    Linie.push_back("$" + PrzerobNapisNaLatin2(IntToStr(i) + "\t" + Tekst));
  }
  // The save always goes to the payments data file, whatever name was loaded; a failed save shows
  // no message.
  if (!ZapiszPlikDanych(NazwyPlikow[6], Linie)) return;
  Dzwiek();
  Application->MessageBox("Zapisano płatności.", "Informacja...", MB_OK | MB_TASKMODAL);
}

void TOknoEdPlat::KlawEscClick(TObject*) {
  // Cancel empties the names before closing.
  for (int i = 1; i <= IloscPlatnosci; ++i) ListaPlat->setCells(1, i, "");
  Close();
}
