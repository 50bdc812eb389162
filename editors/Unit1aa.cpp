/*
 * Builds and runs the form for the cashier list and the cashier kinds, each on its own tab with
 * its own grid. The kinds grid has one column per kind and one row per property: the name, a check
 * box per function, the report-set rows, and the discount and markup limits. RodzajZSiatki and
 * RodzajDoSiatki convert a column to a Rodzaj and back. The file writers build a header plus "$"
 * lines and save them with a backup. The register buttons save the file first and then send or
 * read it through the device calls, and a read from the register reuses the file-read path.
 */
#include "editors/Unit1aa.h"

#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_gru_lista.h"
#include "extgrid/interaction/grid_editors.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TfRodzaje* fRodzaje = nullptr;

namespace {
const std::string& PlikRodzajow() {
  return NazwyPlikow[39];
}
const std::string& PlikKasjerow() {
  return NazwyPlikow[40];
}

// One fixed row and column, in-place editing, Tab movement between cells, bold Tahoma for the
// fixed and active cells, and a header row 22 pixels high.
void UstawWyglad(TExtStringGrid* g, int Kolumny, int Wiersze) {
  g->setColCount(Kolumny);
  g->setRowCount(Wiersze);
  g->setFixedRows(1);
  g->setFixedCols(1);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  o.Include(goTabs);
  g->setOptions(o);
  g->MouseActions.DirectEdit = true;
  TFont f;
  f.setName("Tahoma");
  f.setSize(8);
  g->setFont(&f);
  f.setStyle(TFontStyles{fsBold});
  g->SetFixedFont(&f);
  g->SetActiveCellFont(&f);
  g->setRowHeights(0, 22);
}

TButton* NowyPrzycisk(QWidget* Rodzic, const char* Nazwa, const char* Tekst, int x, int y) {
  auto* b = new TButton(Rodzic);
  b->setName(Nazwa);
  b->setCaption(Tekst);
  b->SetBounds(x, y, 150, 28);
  return b;
}

// Backup, then the file whole; a failure is shown and the caller stops.
bool ZapiszZNaglowkiem(const std::string& Nazwa, const std::vector<std::string>& Dane) {
  // The error number is zeroed before the save so that a value set by an earlier operation is not
  // taken as this save's failure. The header carries the register number that NrKasyDoNaglowka
  // gives.
  NumerBledu = 0;
  NrKasy = NrKasyDoNaglowka();
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasy);
  // Each data line gets its "$" here, so the Linia functions return lines without it.
  for (const std::string& d : Dane) Linie.push_back("$" + d);
  return ZapiszPlikDanychZKopia(Nazwa, Linie);
}

// Linia: the line of Plik where reading stopped (one past the last for a missing line).
void BladFormatu(const std::string& Plik, size_t Linia) {
  // Sets the input-format error and lets the common handler report it against the file and line.
  NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  ObslugaNumeruBleduWPliku(Plik, Linia);
}
}  // namespace

TfRodzaje::TfRodzaje() {
  // The global pointer is set first so other code can reach the form while it is being built.
  fRodzaje = this;
  setName("fRodzaje");
  setCaption("Kasjerzy i rodzaje kasjerów");
  setClientSize(1000, 620);
  PageControl1 = new TPageControl(this);
  PageControl1->setName("PageControl1");
  PageControl1->SetBounds(0, 0, 1000, 620);
  tsKasjerzy = new TTabSheet(PageControl1);
  tsKasjerzy->setName("tsKasjerzy");
  tsKasjerzy->setCaption("Kasjerzy");
  tsRodzaje = new TTabSheet(PageControl1);
  tsRodzaje->setName("tsRodzaje");
  tsRodzaje->setCaption("Rodzaje kasjerów");

  esgKasjerzy = new TExtStringGrid(tsKasjerzy);
  esgKasjerzy->setName("esgKasjerzy");
  esgKasjerzy->SetBounds(8, 8, 420, 570);
  Button4 = NowyPrzycisk(tsKasjerzy, "Button4", "ODCZYT z pliku", 440, 8);
  Button3 = NowyPrzycisk(tsKasjerzy, "Button3", "ZAPIS do pliku", 440, 44);
  Button2 = NowyPrzycisk(tsKasjerzy, "Button2", "ODCZYT z kasy", 440, 80);
  Button1 = NowyPrzycisk(tsKasjerzy, "Button1", "ZAPIS do kasy", 440, 116);

  esgRodzaje = new TExtStringGrid(tsRodzaje);
  esgRodzaje->setName("esgRodzaje");
  esgRodzaje->SetBounds(8, 8, 900 - 72, 570);
  bOdczytajZPliku = NowyPrzycisk(tsRodzaje, "bOdczytajZPliku", "ODCZYT z pliku", 840, 8);
  KlawZapisz = NowyPrzycisk(tsRodzaje, "KlawZapisz", "ZAPIS do pliku", 840, 44);
  bOdczytZKasy = NowyPrzycisk(tsRodzaje, "bOdczytZKasy", "ODCZYT z kasy", 840, 80);
  bZapisDoKasy = NowyPrzycisk(tsRodzaje, "bZapisDoKasy", "ZAPIS do kasy", 840, 116);
  bDomyslne1 = NowyPrzycisk(tsRodzaje, "bDomyslne1", "Przywócenie rodzaju 1", 840, 170);
  bDomyslne2 = NowyPrzycisk(tsRodzaje, "bDomyslne2", "Przywócenie rodzaju 2", 840, 206);
  bDomyslne3 = NowyPrzycisk(tsRodzaje, "bDomyslne3", "Przywócenie rodzaju 3", 840, 242);
  bDomyslne4 = NowyPrzycisk(tsRodzaje, "bDomyslne4", "Przywócenie rodzaju 4", 840, 278);

  // Binds a button to a member handler through a member-function pointer; the lambda captures
  // this, so the form must outlive its buttons.
  auto klik = [this](TButton* b, void (TfRodzaje::*h)(TObject*)) {
    b->OnClick = [this, h](TObject* s) { (this->*h)(s); };
  };
  klik(bOdczytajZPliku, &TfRodzaje::bOdczytajZPlikuClick);
  klik(KlawZapisz, &TfRodzaje::KlawZapiszClick);
  klik(bOdczytZKasy, &TfRodzaje::bOdczytZKasyClick);
  klik(bZapisDoKasy, &TfRodzaje::bZapisDoKasyClick);
  klik(Button3, &TfRodzaje::Button3Click);
  klik(Button2, &TfRodzaje::Button2Click);
  klik(Button1, &TfRodzaje::Button1Click);
  int n = 1;
  // k is copied per button, so bDomyslne1 to bDomyslne4 restore kinds 1 to 4.
  for (TButton* b : {bDomyslne1, bDomyslne2, bDomyslne3, bDomyslne4}) {
    const int k = n++;
    b->OnClick = [this, k](TObject*) { UstawDefaultoweRodzaje(k); };
  }
  esgKasjerzy->OnGetEditorType = [this](TObject* s, int c, int r, TEditorType& e) {
    esgKasjerzyGetEditorType(s, c, r, e);
  };
  // Passwords never show: the column is masked and its editor echoes as a password; they are
  // kept in capitals as the register takes them.
  esgKasjerzy->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& Haslo) {
    // Only data rows of column 2 are masked; the header cell stays readable.
    Haslo = ACol == 2 && ARow >= 1;
  };
  esgKasjerzy->OnCellValidate = [](TObject*, int ACol, int, std::string& Wartosc, bool&) {
    if (ACol == 2) Wartosc = UpperCase(Wartosc);
  };
  esgRodzaje->OnGetEditorType = [this](TObject* s, int c, int r, TEditorType& e) {
    esgRodzajeGetEditorType(s, c, r, e);
  };
  esgRodzaje->OnGetAlignment = [this](TObject* s, int r, int c, TAlignment& h, TVAlignment& v) {
    esgRodzajeGetAlignment(s, r, c, h, v);
  };
}

void TfRodzaje::FormCreate(TObject*) {
  TExtStringGrid* k = esgKasjerzy;
  // One row per cashier plus the header, with the cashier number fixed in column 0.
  UstawWyglad(k, 4, IloscKasjerow + 1);
  const char* Naglowki[] = {"NUMER", "NAZWA", "HASŁO", "RODZAJ"};
  for (int c = 0; c < 4; ++c) {
    k->setCells(c, 0, Naglowki[c]);
    k->SetAlignments(c, 0, taCenter);
  }
  for (int r = 1; r <= IloscKasjerow; ++r) {
    k->setCells(0, r, IntToStr(r));
    k->SetAlignments(0, r, taRightJustify);
  }
  k->setColWidths(1, 160);

  TExtStringGrid* g = esgRodzaje;
  // One column per kind plus the titles column. WierszNarzutu is the last row, so the grid ends
  // with the markup limit.
  UstawWyglad(g, IloscRodzajow + 1, WierszNarzutu + 1);
  g->setColWidths(0, 160);
  for (int c = 1; c <= IloscRodzajow; ++c) {
    g->setColWidths(c, 92);
    g->setCells(c, 0, IntToStr(c));
    g->SetAlignments(c, 0, taCenter);
  }
  const auto& Tytuly = TytulyWierszyRodzajow();
  for (int r = 1; r <= WierszNarzutu; ++r) g->setCells(0, r, Tytuly[static_cast<size_t>(r)]);
  // Function i has its check box in row 1 + i of every kind column, which is where RodzajZSiatki
  // and RodzajDoSiatki look for it.
  for (int r = 2; r <= 1 + IloscFunkcji; ++r)
    for (int c = 1; c <= IloscRodzajow; ++c) g->AddCheckBox(c, r, false, false);
}

void TfRodzaje::esgKasjerzyGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor) {
  // The header row keeps the default editor.
  if (ARow < 1) return;
  if (ACol == 1) {
    AEditor = edCapital;
    // Names are typed in capitals, at most 19 characters; passwords take at most 4.
    esgKasjerzy->SetMaxEditLength(19);
  } else if (ACol == 2) {
    AEditor = edPassword;
    esgKasjerzy->SetMaxEditLength(4);
  } else if (ACol == 3) {
    AEditor = edComboList;
    esgKasjerzy->ClearComboString();
    // The kind combo offers exactly the numbers 1 to IloscRodzajow, so a cashier can only be given
    // a kind that exists.
    for (int i = 1; i <= IloscRodzajow; ++i) esgKasjerzy->AddComboString(IntToStr(i));
  }
}

void TfRodzaje::esgRodzajeGetEditorType(TObject*, int, int ARow, TEditorType& AEditor) {
  if (ARow == WierszNazwyRodzaju) {
    AEditor = edCapital;
    esgRodzaje->SetMaxEditLength(19);
    esgRodzaje->SetWordWrapEx(true);
  } else if (ARow > WierszZestawuRaportow && ARow < WierszRabatu) {
    AEditor = edComboList;
    esgRodzaje->ClearComboString();
    for (const std::string& t : ListaZestawuRaportow(ARow - WierszZestawuRaportow))
      esgRodzaje->AddComboString(t);
  } else if (ARow == WierszRabatu || ARow == WierszNarzutu) {
    AEditor = edSpinEdit;
    esgRodzaje->SpinEdit()->setMinValue(0);
    esgRodzaje->SpinEdit()->setMaxValue(100);
  } else if (ARow == WierszZestawuRaportow) {
    AEditor = edNone;
  }
}

void TfRodzaje::esgRodzajeGetAlignment(TObject*, int ARow, int ACol, TAlignment& HAlign,
                                       TVAlignment&) {
  // Values are centred from row 2 down; the kind names in row 1 and the titles keep the grid's
  // alignment.
  if (ACol >= 1 && ARow >= 2) HAlign = taCenter;
}

Rodzaj TfRodzaje::RodzajZSiatki(int k) {
  TExtStringGrid* g = esgRodzaje;
  Rodzaj R;
  R.Numer = static_cast<uint8_t>(k);
  R.Nazwa = g->Cells(k, WierszNazwyRodzaju);
  // Report set j is parsed into the F and N arrays at index j, so index 0 of both stays unused.
  for (int j = 1; j <= IloscZestawowRaportow; ++j)
    ParaZestawuRaportow(j, g->Cells(k, WierszZestawuRaportow + j),
                        R.ZestawRaportowF[static_cast<size_t>(j)],
                        R.ZestawRaportowN[static_cast<size_t>(j)]);
  int v = 0;
  // A limit cell that LiczbaTypuByte rejects, such as an empty cell, is taken as 0.
  R.OgraniczenieRabatu = LiczbaTypuByte(g->Cells(k, WierszRabatu), v) ? static_cast<uint8_t>(v) : 0;
  R.OgraniczenieNarzutu =
      LiczbaTypuByte(g->Cells(k, WierszNarzutu), v) ? static_cast<uint8_t>(v) : 0;
  for (int i = 1; i <= IloscFunkcji; ++i) {
    bool Zaznaczony = false;
    g->GetCheckBoxState(k, 1 + i, Zaznaczony);
    R.Uprawnienia[static_cast<size_t>(i)] = Zaznaczony ? 1 : 0;
  }
  return R;
}

void TfRodzaje::RodzajDoSiatki(int k, const Rodzaj& R) {
  TExtStringGrid* g = esgRodzaje;
  g->setCells(k, WierszNazwyRodzaju, R.Nazwa);
  for (int i = 1; i <= IloscFunkcji; ++i)
    g->SetCheckBoxState(k, 1 + i, R.Uprawnienia[static_cast<size_t>(i)] != 0);
  for (int j = 1; j <= IloscZestawowRaportow; ++j)
    g->setCells(k, WierszZestawuRaportow + j,
                TekstZestawuRaportow(j, R.ZestawRaportowF[static_cast<size_t>(j)],
                                     R.ZestawRaportowN[static_cast<size_t>(j)]));
  g->setCells(k, WierszRabatu, IntToStr(R.OgraniczenieRabatu));
  g->setCells(k, WierszNarzutu, IntToStr(R.OgraniczenieNarzutu));
}

bool TfRodzaje::ZapiszRodzajeDoPlikow(const std::string& NazwaPliku) {
  std::vector<std::string> Dane;
  // Every kind is written, one line per column, in kind order 1 to IloscRodzajow.
  for (int k = 1; k <= IloscRodzajow; ++k) Dane.push_back(LiniaRodzaju(k, RodzajZSiatki(k)));
  return ZapiszZNaglowkiem(NazwaPliku, Dane);
}

void TfRodzaje::OdczytajRodzajeZPlikow(const std::string& NazwaPliku) {
  TextFileReader Plik;
  // A file that cannot be opened leaves the grid unchanged; OtworzPlikDoWczytania decides what the
  // user is told.
  if (OtworzPlikDoWczytania(Plik, NazwaPliku) != OtwarciePliku::Otwarty) return;
  std::string Linia;
  // Only header lines ("#", up to three): a kind's line in a header line's place is read as one.
  for (int i = 0; i < 3 && Plik.ReadLn(Linia); ++i) {
    if (Linia.empty() || Linia[0] != '#') {
      // The first non-'#' line is handed back so that the data loop reads it as a kind.
      Plik.GiveBack();
      break;
    }
    Plik.Take();
  }
  // None of the kinds is taken unless all are: a save would drop every line from the file.
  std::array<Rodzaj, IloscRodzajow + 1> R;
  std::vector<std::size_t> Wiersze;
  for (int p = 1; p <= IloscRodzajow; ++p) {
    // A missing line is reported one past the last line read. A line that does not parse is
    // reported at its own line, and the grid is left as it was.
    if (!LiniaDanych(Plik, Linia)) return BladFormatu(NazwaPliku, Plik.LineNo() + 1);
    if (!CzytajLinieRodzaju(Linia, p, R[static_cast<size_t>(p)]))
      return BladFormatu(NazwaPliku, Plik.LineNo());
    Wiersze.push_back(Plik.LineNo());
  }
  for (std::size_t w : Wiersze) Plik.TakeLine(w);
  // The grid is filled only after all kinds have parsed, so a bad file never leaves some columns
  // old and some new.
  for (int k = 1; k <= IloscRodzajow; ++k) RodzajDoSiatki(k, R[static_cast<size_t>(k)]);
}

bool TfRodzaje::ZapiszKasjerowDoPliku(const std::string& NazwaPliku) {
  std::vector<std::string> Dane;
  for (int i = 1; i <= IloscKasjerow; ++i)
    Dane.push_back(LiniaKasjera(i, esgKasjerzy->Cells(1, i), esgKasjerzy->Cells(2, i),
                                esgKasjerzy->Cells(3, i)));
  return ZapiszZNaglowkiem(NazwaPliku, Dane);
}

void TfRodzaje::UstawDefaultoweRodzaje(int NumerRodzaju) {
  RodzajDoSiatki(NumerRodzaju, RodzajDefault(NumerRodzaju));
}

void TfRodzaje::bOdczytajZPlikuClick(TObject*) {
  OdczytajRodzajeZPlikow(PlikRodzajow());
  // The save run in memory on what was read: it asks of every line it would not write back.
  ProbaZapisuPoOdczycie([this] { ZapiszRodzajeDoPlikow(PlikRodzajow()); });
}

void TfRodzaje::KlawZapiszClick(TObject*) {
  // Nothing is saved while any field is too long for its data line.
  if (!FieldsFitDataLines(this)) return;
  ZapiszRodzajeDoPlikow(PlikRodzajow());
}

void TfRodzaje::bOdczytZKasyClick(TObject*) {
  // A successful read from the register has refreshed the file, so the file reader fills the grid
  // and runs the save check.
  if (OdczytajListeZKasy(__ORodzKas, PlikRodzajow())) bOdczytajZPlikuClick(this);
}

void TfRodzaje::bZapisDoKasyClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  // The register is sent the file, so the grid is saved first. Each step that fails ends the
  // chain, and the success box appears only when the send succeeds.
  if (!ZapiszRodzajeDoPlikow(PlikRodzajow())) return;
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  if (ZapiszListeDoKasy(__ZRodzKas, PlikRodzajow()))
    Application->MessageBox("Zapisano rodzaje kasjerów do kasy i pliku.", "Informacja",
                            MB_OK | MB_TASKMODAL);
}

void TfRodzaje::Button3Click(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  ZapiszKasjerowDoPliku(PlikKasjerow());
}

// The cashiers page has no file reader: a read from the register only renews the file.
void TfRodzaje::Button2Click(TObject*) {
  OdczytajListeZKasy(__ORKasjer, PlikKasjerow());
}

void TfRodzaje::Button1Click(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  // Same order as the kinds: the fields check, then the file, then the register number, then the
  // send.
  if (!ZapiszKasjerowDoPliku(PlikKasjerow())) return;
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return;
  if (ZapiszListeDoKasy(__ZRKasjer, PlikKasjerow()))
    Application->MessageBox("Zapisano kasjerów do kasy i pliku.", "Informacja",
                            MB_OK | MB_TASKMODAL);
}
