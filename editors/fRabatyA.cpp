/*
 * Builds the automatic discounts window: a 16-column grid with a title row and one row per
 * discount, four buttons beneath it, and a per-cell choice of editor. Each time a cell is edited,
 * the grid asks esgRabatyAutomatyczneGetEditorType, which reads the row's TYP cell and fills the
 * column's combo list or spin range from it. The choices in a row therefore follow the type
 * already picked there. The option texts are compared as exact strings with what the cells hold.
 * The constructor sets fRabatyAutomatyczne to the new window.
 */
#include "editors/fRabatyA.h"

#include <algorithm>
#include <initializer_list>

#include "devicelink/D2BCKonw.h"
#include "extgrid/interaction/grid_editors.h"
#include "platform/sysutils.h"

TfRabatyAutomatyczne* fRabatyAutomatyczne = nullptr;

// The trailing blanks are part of each text: cells hold them and the type comparison needs them.
// They give each set of options the same number of characters.
const char* const TYP_NA_POZ = "1. NA POZYCJĘ";
const char* const TYP_NA_PAR = "2. NA PARAGON";
const char* const TYP_PROMO = "3. PROMOCJA  ";
const char* const ZAKRES_WSZ = "1. WSZYSTKIE TOWARY";
const char* const ZAKRES_TOWAR = "2. TOWAR";
const char* const ZAKRES_GRUPA = "3. GRUPA";
const char* const RODZAJ_R_KW = "1. RABAT  KW.";
const char* const RODZAJ_R_PR = "2. RABAT  %  ";
const char* const RODZAJ_N_KW = "3. NARZUT KW.";
const char* const RODZAJ_N_PR = "4. NARZUT %  ";
const char* const PROG_ILOSC = "ILOŚCIOWY  ";
const char* const PROG_WARTOSC = "WARTOŚCIOWY";

namespace {
// Grid column numbers, with column 0 as the fixed row number. Columns 7 to 12 alternate between a
// threshold and a percent-or-amount, and columns 13 to 15 are untitled.
constexpr int KolTyp = 1, KolNazwa = 2, KolZakres = 3, KolRodzaj = 4, KolPlu = 5, KolTypProgu = 6;
constexpr int KolPierwszyProg = 7, KolOstatniPrKw = 12;
constexpr int MaksProgu = 999999999;

// All buttons share the row below the grid at y 392 and are 150 wide; the callers space them 158
// apart.
TButton* NowyPrzycisk(QWidget* Okno, const char* Nazwa, const char* Tekst, int x) {
  auto* b = new TButton(Okno);
  b->setName(Nazwa);
  b->setCaption(Tekst);
  b->SetBounds(x, 392, 150, 28);
  return b;
}
}  // namespace

TfRabatyAutomatyczne::TfRabatyAutomatyczne() {
  fRabatyAutomatyczne = this;
  setName("fRabatyAutomatyczne");
  setCaption("Rabaty automatyczne");
  setClientSize(1040, 430);

  TExtStringGrid* g = esgRabatyAutomatyczne = new TExtStringGrid(this);
  g->setName("esgRabatyAutomatyczne");
  g->SetBounds(8, 8, 1024, 376);
  g->setColCount(16);
  g->setRowCount(IloscRabatow + 1);
  g->setFixedRows(1);
  g->setFixedCols(1);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  g->setOptions(o);
  TFont f;
  f.setName("Tahoma");
  f.setSize(8);
  g->setFont(&f);
  f.setStyle(TFontStyles{fsBold});
  g->SetFixedFont(&f);
  g->SetActiveCellFont(&f);
  g->setRowHeights(0, 22);
  const int Szerokosci[] = {24, 100, 120, 75, 75, 74, 64, 50, 56, 53, 57, 51, 59, 64, 64, 64};
  const char* Naglowki[] = {"NR",        "TYP",   "NAZWA",   "ZAKRES", "RODZAJ",  "PLU/GR",
                            "TYP PROGU", "PRÓG1", "PR/KW 1", "PRÓG2",  "PR/KW 2", "PRÓG3",
                            "PR/KW 3",   "",      "",        ""};
  // The widths were chosen for a narrower face than the screen's: a column is at least as wide
  // as its title on one line, with the cell's text offsets and grid line beside it.
  g->Canvas()->setFont(g->FixedFont());
  // For example, a title measuring 80 pixels in the bold face makes its column max(74, 88) = 88
  // wide, whatever width was listed.
  for (int c = 0; c < 16; ++c) {
    g->setColWidths(c, std::max(Szerokosci[c], g->Canvas()->TextWidth(Naglowki[c]) + 8));
    g->setCells(c, 0, Naglowki[c]);
  }

  bOdczytajZPliku = NowyPrzycisk(this, "bOdczytajZPliku", "ODCZYT z pliku", 8);
  KlawZapisz = NowyPrzycisk(this, "KlawZapisz", "ZAPIS do pliku", 166);
  bOdczytZKasy = NowyPrzycisk(this, "bOdczytZKasy", "ODCZYT z kasy", 324);
  bZapisDoKasy = NowyPrzycisk(this, "bZapisDoKasy", "ZAPIS do kasy", 482);
  g->OnGetEditorType = [this](TObject* s, int c, int r, TEditorType& e) {
    esgRabatyAutomatyczneGetEditorType(s, c, r, e);
  };
}

void TfRabatyAutomatyczne::FormCreate(TObject*) {
  for (int r = 1; r <= IloscRabatow; ++r) {
    esgRabatyAutomatyczne->setCells(0, r, IntToStr(r));
    esgRabatyAutomatyczne->SetAlignments(0, r, taRightJustify);
  }
}

void TfRabatyAutomatyczne::esgRabatyAutomatyczneGetEditorType(TObject*, int ACol, int ARow,
                                                              TEditorType& AEditor) {
  TExtStringGrid* g = esgRabatyAutomatyczne;
  auto Lista = [g](std::initializer_list<const char*> Teksty) {
    g->ClearComboString();
    for (const char* t : Teksty) g->AddComboString(t);
  };
  auto Zakres = [g](int Min, int Max, int Krok) {
    g->SpinEdit()->setMinValue(Min);
    g->SpinEdit()->setMaxValue(Max);
    g->SpinEdit()->setIncrement(Krok);
  };
  // With no recognised type in the row, ZAKRES offers nothing, RODZAJ offers only the two discount
  // kinds, and TYP PROGU offers both kinds.
  const std::string Typ = g->Cells(KolTyp, ARow);
  const bool NaPozycje = Typ == TYP_NA_POZ, NaParagon = Typ == TYP_NA_PAR,
             Promocja = Typ == TYP_PROMO;
  switch (ACol) {
    case KolTyp:
      AEditor = edComboList;
      Lista({TYP_NA_POZ, TYP_NA_PAR, TYP_PROMO});
      return;
    case KolNazwa:
      AEditor = edNormal;
      esgRabatyAutomatyczne->SetMaxEditLength(18);
      return;
    case KolZakres:
      AEditor = edComboList;
      // For example, a PROMOCJA row may only take ZAKRES_TOWAR.
      if (NaPozycje)
        Lista({ZAKRES_TOWAR, ZAKRES_GRUPA});
      else if (NaParagon)
        Lista({ZAKRES_WSZ, ZAKRES_GRUPA});
      else if (Promocja)
        Lista({ZAKRES_TOWAR});
      else
        Lista({});
      return;
    case KolRodzaj:
      AEditor = edComboList;
      if (NaPozycje || NaParagon)
        Lista({RODZAJ_R_KW, RODZAJ_R_PR, RODZAJ_N_KW, RODZAJ_N_PR});
      else
        Lista({RODZAJ_R_KW, RODZAJ_R_PR});
      return;
    case KolPlu:
      AEditor = edSpinEdit;
      Zakres(0, MaksymalnaIloscPLUWKasie, 1);
      return;
    case KolTypProgu:
      AEditor = edComboList;
      if (NaPozycje)
        Lista({PROG_ILOSC});
      else
        Lista({PROG_ILOSC, PROG_WARTOSC});
      return;
    default:
      if (ACol >= KolPierwszyProg && ACol <= KolOstatniPrKw) {
        AEditor = edSpinEdit;
        // Thresholds go in hundreds, their percentages or amounts one by one.
        Zakres(0, MaksProgu, (ACol - KolPierwszyProg) % 2 == 0 ? 100 : 1);
        return;
      }
      AEditor = edNormal;
  }
}
