/*
 * Builds the settings window: a model combo, five grids of the same bounds (one per model), and
 * four buttons in a row below them. The constructor creates the controls and calls FormCreate,
 * which runs once and fills each grid from its model's row table and wires its events. Choosing a
 * model refills all grids from the record and shows only the chosen one. An edit in column 2 gets
 * its editor from EdytorWiersza and goes back to the record through WiazanieWiersza and
 * WezTekstPola. Grids start contracted, so handlers map shown rows to real ones with RealRowIndex.
 */
#include "settings/fustawienia1.h"

#include "extgrid/interaction/grid_editors.h"
#include "platform/graphics.h"
#include "settings/fustawienia1_rekord.h"

TfUstawienia* fUstawienia = nullptr;

namespace {

constexpr int Margines = 8;
constexpr int SzerokoscSiatki = 552;
constexpr int WysokoscSiatki = 520;
constexpr int GoraSiatki = 40;

// Index m must equal the TModelKasy value m: the combo's item i is cast straight to a model and
// names grid i.
const char* const NazwyModeli[IloscModeli] = {"TAVI", "PEMU", "NUVO", "XEQ", "KESTR"};
const char* const NazwySiatek[IloscModeli] = {"menuTavi", "menuPemu", "menuNuvo", "menuXeq",
                                              "menuKestr"};

TButton* NowyPrzycisk(QWidget* Rodzic, const char* Nazwa, const char* Tekst, int Kolejny) {
  auto* b = new TButton(Rodzic);
  b->setName(Nazwa);
  b->setCaption(Tekst);
  // (552 - 24) / 4 gives buttons 132 wide, at x = 8, 148, 288 and 428; the last ends at 560, the
  // grid's right edge, at y = 568.
  const int Szerokosc = (SzerokoscSiatki - 3 * Margines) / 4;
  b->SetBounds(Margines + Kolejny * (Szerokosc + Margines), GoraSiatki + WysokoscSiatki + Margines,
               Szerokosc, 28);
  return b;
}

}  // namespace

TfUstawienia::TfUstawienia() {
  fUstawienia = this;
  setName("fUstawienia");
  setCaption("Ustawienia");
  setClientSize(SzerokoscSiatki + 2 * Margines, GoraSiatki + WysokoscSiatki + 2 * Margines + 28);
  cbTypKasy = new TComboBox(this);
  cbTypKasy->setName("cbTypKasy");
  cbTypKasy->setStyle(csDropDownList);
  cbTypKasy->SetBounds(Margines, Margines, 150, 21);
  cbTypKasy->OnChange = [this](TObject* s) { cbTypKasyChange(s); };
  for (int m = 0; m < IloscModeli; ++m) {
    menu_[m] = new TExtStringGrid(this);
    menu_[m]->setName(NazwySiatek[m]);
  }
  menuTavi = menu_[mkTavi];
  menuPemu = menu_[mkPemu];
  menuNuvo = menu_[mkNuvo];
  menuXeq = menu_[mkXeq];
  menuKestr = menu_[mkKestr];
  bOdczytajZPliku = NowyPrzycisk(this, "bOdczytajZPliku", "ODCZYT z pliku", 0);
  KlawZapisz = NowyPrzycisk(this, "KlawZapisz", "ZAPIS do pliku", 1);
  bOdczytZKasy = NowyPrzycisk(this, "bOdczytZKasy", "ODCZYT z kasy", 2);
  bZapisDoKasy = NowyPrzycisk(this, "bZapisDoKasy", "ZAPIS do kasy", 3);
  bOdczytajZPliku->OnClick = [this](TObject* s) { bOdczytajZPlikuClick(s); };
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bOdczytZKasy->OnClick = [this](TObject* s) { bOdczytZKasyClick(s); };
  bZapisDoKasy->OnClick = [this](TObject* s) { bZapisDoKasyClick(s); };
  // The utworzone_ guard in FormCreate keeps a later framework call from building the grids a
  // second time.
  FormCreate(this);
}

void TfUstawienia::FormCreate(TObject*) {
  if (utworzone_) return;
  utworzone_ = true;
  for (TModelKasy m : {mkNuvo, mkPemu, mkTavi, mkXeq, mkKestr}) UtworzSiatke(menu_[m], m);
  for (const char* n : NazwyModeli) cbTypKasy->Items().Add(n);
  // Item 0 is TAVI, which is why only the Tavi grid starts visible.
  cbTypKasy->setItemIndex(0);
}

void TfUstawienia::UtworzSiatke(TExtStringGrid* g, TModelKasy Model) {
  const std::vector<TWierszMenu>& Wiersze = WierszeMenu(Model);
  const int Ile = static_cast<int>(Wiersze.size());
  g->SetColCountEx(3);
  // The row count includes the header, so entry 0 of the row table stands for row 0 and its fields
  // are never read.
  g->SetRowCountEx(Ile);
  g->SetFixedRowsEx(1);
  g->SetFixedColsEx(0);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  o.Include(goRangeSelect);
  g->setOptions(o);
  g->MouseActions.DirectEdit = true;
  g->MouseActions.AllSelect = true;
  // Only the Nuvo grid keeps its editor open while moving between cells, and it alone shows seven
  // decimal places.
  g->Navigation.AlwaysEdit = Model == mkNuvo;
  g->setActiveRowShow(true);
  g->setDefaultRowHeight(22);
  g->setRowHeights(0, 22);
  TFont f = *g->FixedFont();
  f.setStyle(TFontStyles{fsBold});
  g->SetFixedFont(&f);
  g->SetActiveCellFont(&f);
  g->FloatFormat = Model == mkNuvo ? "%.7f" : "%.2f";
  g->MaxComboLength = 99;

  g->setCells(0, 0, "POZYCJA");
  g->setCells(1, 0, "NAZWA");
  g->setCells(2, 0, "WARTOŚĆ");
  for (int r = 1; r < Ile; ++r) {
    const TWierszMenu& w = Wiersze[r];
    g->setCells(0, r, w.Kod);
    g->setCells(1, r, w.Nazwa);
    switch (w.Rodzaj) {
      case TRodzajWiersza::Zwykly:
        break;
      case TRodzajWiersza::Wezel:
        g->GetCellProperties(1, r)->setFontColor(clGreen);
        g->MergeCells(1, r, 2, 1);
        // A node row: its green name spans columns 1 and 2, and a node with w.Rozpietosc is added
        // at row r.
        g->AddNode(r, w.Rozpietosc);
        break;
      case TRodzajWiersza::Szary:
      case TRodzajWiersza::SzaryScalony:
        g->GetCellProperties(0, r)->setFontColor(clSilver);
        g->GetCellProperties(1, r)->setFontColor(clSilver);
        if (w.Rodzaj == TRodzajWiersza::SzaryScalony) g->MergeCells(1, r, 2, 1);
        break;
      case TRodzajWiersza::SzaraNazwaScalona:
        g->GetCellProperties(1, r)->setFontColor(clSilver);
        g->MergeCells(1, r, 2, 1);
        break;
    }
  }
  const bool Xeq = Model == mkXeq;
  g->setColWidths(0, Xeq ? 100 : 70);
  g->setColWidths(1, 200);
  g->setColWidths(2, Xeq ? 220 : 260);
  g->SetBounds(Margines, GoraSiatki, SzerokoscSiatki, WysokoscSiatki);
  // Collapsing every node leaves shown row numbers different from real ones until the grid is
  // expanded.
  g->ContractAll();

  g->OnGetEditorType = [this, Model](TObject*, int c, int r, TEditorType& e) {
    menuGetEditorType(Model, c, r, e);
  };
  if (Model == mkNuvo || Model == mkPemu)
    g->OnGetEditMask = [this](TObject* s, int c, int r, std::string& v) {
      menuNuvoGetEditMask(s, c, r, v);
    };
  g->OnSetEditText = [this, Model](TObject*, int c, int r, const std::string& v) {
    menuSetEditText(Model, c, r, v);
  };
  // The spin editors write their number straight into the cell.
  g->OnEditCellDone = [this, Model, g](TObject*, int c, int r) {
    // Spin editors bypass OnSetEditText, so the finished cell's text is passed on here; rows out
    // of range are ignored.
    if (c == 2 && r >= 0 && r < g->RowCount()) menuSetEditText(Model, c, r, g->Cells(2, r));
  };
  // In every grid only column 2, the value, can be edited.
  g->OnCanEditCell = [this](TObject* s, int r, int c, bool& e) { menuNuvoCanEditCell(s, r, c, e); };
  g->OnGetAlignment = [this, Xeq](TObject* s, int r, int c, TAlignment& h, TVAlignment& v) {
    // Xeq left-justifies the code column; every other model right-justifies it.
    if (Xeq)
      menuXeqGetAlignment(s, r, c, h, v);
    else
      menuNuvoGetAlignment(s, r, c, h, v);
  };
  g->setVisibleProp(Model == mkTavi);
}

TModelKasy TfUstawienia::WybranyModel() const {
  const int i = cbTypKasy->ItemIndex();
  // No selection (index -1) or an out-of-range index falls back to Tavi.
  return i >= 0 && i < IloscModeli ? static_cast<TModelKasy>(i) : mkTavi;
}

void TfUstawienia::FormShow(TObject* Sender) {
  cbTypKasyChange(Sender);
}

void TfUstawienia::cbTypKasyChange(TObject*) {
  // Every change of model first refills all five grids from the record.
  WpiszUstawieniaDoOkien();
  const int i = cbTypKasy->ItemIndex();
  // With no selection, the caption and the visible grid stay as they were.
  if (i < 0 || i >= IloscModeli) return;
  setCaption(std::string("USTAWIENIA - KASA ") + NazwyModeli[i]);
  for (int m = 0; m < IloscModeli; ++m) menu_[m]->setVisibleProp(m == i);
}

void TfUstawienia::UstawEdytor(TExtStringGrid* g, const TEdytorWiersza& e, TEditorType& AEditor) {
  // The maximum length is set for every editor kind, including Brak.
  g->SetMaxEditLength(e.Dlugosc);
  switch (e.Rodzaj) {
    case TRodzajEdytora::Zwykly:
      break;
    case TRodzajEdytora::Brak:
      AEditor = edNone;
      break;
    case TRodzajEdytora::Spin:
      AEditor = edSpinEdit;
      // Integer spins truncate the row's bounds and step to int.
      g->SpinEdit()->setMinValue(static_cast<int>(e.Od));
      g->SpinEdit()->setMaxValue(static_cast<int>(e.Do));
      g->SpinEdit()->setIncrement(static_cast<int>(e.Krok));
      break;
    case TRodzajEdytora::SpinZmiennoprzecinkowy:
      AEditor = edFloatSpinEdit;
      g->SpinEdit()->setMinFloatValue(e.Od);
      g->SpinEdit()->setMaxFloatValue(e.Do);
      g->SpinEdit()->setIncrementFloat(e.Krok);
      break;
    case TRodzajEdytora::Lista:
      AEditor = edComboList;
      // The shared combo list is cleared first, so items of a previously edited row do not remain.
      g->ClearComboString();
      for (const std::string& s : e.Lista) g->AddComboString(s);
      break;
    case TRodzajEdytora::Dodatnia:
      AEditor = edPositiveNumeric;
      break;
    case TRodzajEdytora::Tekst:
      AEditor = edNormal;
      break;
  }
}

void TfUstawienia::menuGetEditorType(TModelKasy Model, int ACol, int ARow, TEditorType& AEditor) {
  if (ACol != 2) return;
  TExtStringGrid* g = menu_[Model];
  // The value just above, in the grid as shown, lets a row's editor depend on its neighbour; row 0
  // gets an empty string.
  const std::string Powyzej = ARow > 0 ? g->Cells(2, ARow - 1) : std::string();
  UstawEdytor(g, EdytorWiersza(Model, g->RealRowIndex(ARow), Powyzej), AEditor);
}

void TfUstawienia::menuNuvoGetEditMask(TObject* Sender, int ACol, int ARow, std::string& Value) {
  auto* g = dynamic_cast<TExtStringGrid*>(Sender);
  if (!g || ACol != 2) return;
  const int r = g->RealRowIndex(ARow);
  // The hook is installed only for Nuvo and Pemu: Nuvo's rows 25 and 26 and Pemu's rows 23 and 24
  // get the edit mask.
  const bool Przedrostki = g == menuNuvo ? (r == 25 || r == 26) : (r == 23 || r == 24);
  if (Przedrostki) Value = "999999;_";
}

void TfUstawienia::menuSetEditText(TModelKasy Model, int ACol, int ARow, const std::string& Value) {
  if (ACol != 2) return;
  // A row with no binding to a record field is edited in the grid only.
  if (const TWiazanie* w = WiazanieWiersza(Model, menu_[Model]->RealRowIndex(ARow)))
    WezTekstPola(Model, *w, Value);
}

void TfUstawienia::menuNuvoCanEditCell(TObject*, int, int ACol, bool& CanEdit) {
  CanEdit = ACol == 2;
}

void TfUstawienia::menuNuvoGetAlignment(TObject*, int, int ACol, TAlignment& HAlign, TVAlignment&) {
  if (ACol == 0) HAlign = taRightJustify;
}

void TfUstawienia::menuXeqGetAlignment(TObject*, int, int ACol, TAlignment& HAlign, TVAlignment&) {
  if (ACol == 0) HAlign = taLeftJustify;
}

void WpiszUstawieniaDoOkien() {
  if (!fUstawienia) return;
  for (TModelKasy m : {mkNuvo, mkPemu, mkTavi, mkKestr, mkXeq}) {
    TExtStringGrid* g = fUstawienia->Menu(m);
    // Expanding first makes w.Wiersz a direct row index; ContractAll afterwards collapses every
    // node, including any the user had opened.
    g->ExpandAll();
    for (const TWiazanie& w : WiazaniaMenu(m)) {
      std::string t = g->Cells(2, w.Wiersz);
      // TekstPola formats the value with the cell above as context; the cell is left as it was
      // when it returns false.
      if (TekstPola(m, w, g->Cells(2, w.Wiersz - 1), t)) g->setCells(2, w.Wiersz, t);
    }
    g->ContractAll();
  }
}

TModelKasy ModelTypuKasy(int Typ) {
  switch (Typ) {
    case 102:
      return mkPemu;
    case 103:
    case 104:
      return mkKestr;
    case 107:
      return mkTavi;
    case 116:
      return mkXeq;
    default:
      return mkNuvo;
  }
}
