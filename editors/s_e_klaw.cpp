// The key-definition window: its pages, grids and buttons, and what it does when created and
// activated.
#include "editors/s_e_klaw.h"

#include "editors/s_e_klaw_rysunki.h"
#include "editors/s_e_klaw_tablice.h"
#include "extgrid/interaction/combo_closeup.h"
#include "platform/forms.h"

TOknoEdKlawTow* OknoEdKlawTow = nullptr;

// Every family starts at column 0, row 0, with no level chosen.
uint8_t GlobalACol = 0, GlobalARow = 0, GlobalIndex = 0;
uint8_t GlobalAColKestr = 0, GlobalARowKestr = 0, GlobalIndexKestr = 0;
uint8_t GlobalAColNuvo = 0, GlobalARowNuvo = 0, GlobalIndexNuvo = 0;

namespace {

// The gap around the pages, around the grids and between the buttons.
constexpr int Margines = 8;
constexpr int SzerokoscOkna = 1164;
// The tallest page (the definition grid under the widest keyboard) and its tabs, so that the window
// with its title bar fits a 768-pixel screen.
constexpr int WysokoscStron = 600;
constexpr int SzerokoscPrzycisku = 130;
constexpr int WysokoscPrzycisku = 28;
// 170 and 220 are the two column widths FormCreate gives each definition grid, plus 4 pixels.
constexpr int SzerokoscDefinicji = 170 + 220 + 4;

// Where each page puts its grids: the definition grid beside the keyboard, or under it when the
// keyboard is as wide as the window.
struct UkladStrony {
  int DefinicjaLeft;
  int DefinicjaTop;
};

// The four buttons sit in a row below the pages, right-aligned, with Kolejny from 0 to 3. For
// Kolejny 3, Left is 1164 - 8 - 138 = 1018; for Kolejny 0 it is 1164 - 8 - 4*138 = 604. Top is
// 608.
TButton* NowyPrzycisk(QWidget* Rodzic, const char* Nazwa, const char* Tekst, int Kolejny) {
  auto* b = new TButton(Rodzic);
  b->setName(Nazwa);
  b->setCaption(Tekst);
  const int Left = SzerokoscOkna - Margines - (4 - Kolejny) * (SzerokoscPrzycisku + Margines);
  b->SetBounds(Left, WysokoscStron + Margines, SzerokoscPrzycisku, WysokoscPrzycisku);
  return b;
}

// Row and column counts, cell size and drawing offset all come from the family. With scroll bars
// off, the grid's bounds are set to hold every cell plus one grid line, so the whole keyboard
// shows at once.
void UstawSiatkeKlawiszy(TExtStringGrid* g, RodzinaKlawiatury r) {
  const int Bok = RozmiarKomorkiKlawisza(r);
  g->SetColCountEx(IloscKolumnKlawiatury(r));
  g->SetRowCountEx(IloscWierszyKlawiatury(r));
  g->SetFixedRowsEx(0);
  g->SetFixedColsEx(0);
  g->setDefaultColWidth(Bok);
  g->setDefaultRowHeight(Bok);
  g->setBorderStyle(gbsNone);
  g->SetScrollBarsEx(ssNone);
  g->setScrollBars(ssNone);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  g->setOptions(o);
  TFont f;
  f.setName("Tahoma");
  f.setHeight(1);
  g->setFont(&f);
  g->SetActiveCellColor(clWhite);
  g->SetSelectionColor(clWhite);
  // Grid lines and the bare background take the case colour, and the selected cell stays white.
  g->setGridLineColor(KolorObudowy);
  g->setColor(KolorObudowy);
  g->MouseActions.DirectComboDrop = true;
  g->MouseActions.DirectComboClose = true;
  ReportComboCloseUp(g);
  g->Navigation.EditSelectAll = false;
  // The cells lie over a drawing of the keyboard: the wheel neither pans nor zooms them.
  g->IntelliPan = ipNone;
  g->IntelliZoom = false;
  g->BackGround.Left = PrzesuniecieRysunku(r).X;
  g->BackGround.Top = PrzesuniecieRysunku(r).Y;
  g->BackGround.Display = bdFixed;
  g->BackGround.Cells = bcAll;
  g->SetBounds(Margines, Margines, g->ColsExtent(0, IloscKolumnKlawiatury(r)) + g->GridLineWidth(),
               g->RowsExtent(0, IloscWierszyKlawiatury(r)) + g->GridLineWidth());
}

// A fixed label column on the left with an editable value column to its right. The height holds
// the two starting rows, each 2 pixels taller than the default.
void UstawSiatkeDefinicji(TExtStringGrid* g, UkladStrony u) {
  g->SetColCountEx(2);
  g->SetRowCountEx(2);
  g->SetFixedRowsEx(0);
  g->SetFixedColsEx(1);
  g->SetScrollBarsEx(ssNone);
  g->setScrollBars(ssNone);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  g->setOptions(o);
  TFont f;
  f.setName("Tahoma");
  // 13 pixels from the top of the tallest letter to the bottom of the lowest: 8 points.
  f.setSize(8);
  g->setFont(&f);
  g->SetFixedFont(&f);
  g->MouseActions.DirectEdit = true;
  g->MouseActions.DirectComboDrop = true;
  g->MouseActions.DirectComboClose = true;
  ReportComboCloseUp(g);
  g->Navigation.AlwaysEdit = true;
  g->setCells(0, 0, "KLAWISZ");
  g->setCells(0, 1, "TYP");
  // The label cannot be edited; the kind is where editing starts.
  g->FocusCell(1, 1);
  g->SetBounds(u.DefinicjaLeft, u.DefinicjaTop, SzerokoscDefinicji,
               2 * (g->GetDefRowHeightEx() + 2));
}

}  // namespace

// The pages have to exist before UtworzStrone places the grids on them. PodlaczZdarzenia comes
// last because it dereferences every grid and button. The client height is 600 + 16 + 28 = 644.
TOknoEdKlawTow::TOknoEdKlawTow() {
  OknoEdKlawTow = this;
  setName("OknoEdKlawTow");
  setCaption("Edycja klawiszy");
  setPosition(poMainFormCenter);
  setClientSize(SzerokoscOkna, WysokoscStron + 2 * Margines + WysokoscPrzycisku);
  pcMain = new TPageControl(this);
  pcMain->setName("pcMain");
  pcMain->SetBounds(0, 0, SzerokoscOkna, WysokoscStron);
  tsXeq = new TTabSheet(pcMain);
  tsXeq->setName("tsXeq");
  tsXeq->setCaption("Xeq");
  tsKestr = new TTabSheet(pcMain);
  tsKestr->setName("tsKestr");
  tsKestr->setCaption("Kestr QOZ");
  tsNuvoQoz = new TTabSheet(pcMain);
  tsNuvoQoz->setName("tsNuvoQoz");
  tsNuvoQoz->setCaption("Nuvo QOZ/Nuvo QOZ E");
  UtworzStrone(RodzinaKlawiatury::Xeq, tsXeq);
  UtworzStrone(RodzinaKlawiatury::Kestr, tsKestr);
  UtworzStrone(RodzinaKlawiatury::Nuvo, tsNuvoQoz);
  pcMain->setActivePage(tsXeq);

  bOdczytPlik = NowyPrzycisk(this, "bOdczytPlik", "Odczyt z pliku", 0);
  bZapisPlik = NowyPrzycisk(this, "bZapisPlik", "Zapis do pliku", 1);
  bOdczytKasa = NowyPrzycisk(this, "bOdczytKasa", "Odczyt z kasy", 2);
  bZapisKasa = NowyPrzycisk(this, "bZapisKasa", "Zapis do kasy", 3);
  PodlaczZdarzenia();
}

// The key grid is built first, because the definition grid's place is worked out from its bounds.
// The two assignments at the end pick the member by family, each through a conditional used as an
// lvalue.
void TOknoEdKlawTow::UtworzStrone(RodzinaKlawiatury r, TTabSheet* Strona) {
  const bool Xeq = r == RodzinaKlawiatury::Xeq;
  const bool Kestr = r == RodzinaKlawiatury::Kestr;
  auto* k = new TExtStringGrid(Strona);
  k->setName(Xeq ? "esgXeqKlaw7" : Kestr ? "esgKestrKlaw" : "esgNuvoKlaw");
  UstawSiatkeKlawiszy(k, r);
  auto* d = new TExtStringGrid(Strona);
  d->setName(Xeq ? "esgDefinicja" : Kestr ? "esgDefinicjaKestr" : "esgDefinicjaNuvoQoz");
  const bool Obok = r != RodzinaKlawiatury::Nuvo;
  UstawSiatkeDefinicji(d, Obok ? UkladStrony{k->x() + k->width() + 2 * Margines, Margines}
                               : UkladStrony{Margines, k->y() + k->height() + 2 * Margines});
  (Xeq ? esgXeqKlaw7 : Kestr ? esgKestrKlaw : esgNuvoKlaw) = k;
  (Xeq ? esgDefinicja : Kestr ? esgDefinicjaKestr : esgDefinicjaNuvoQoz) = d;
}

// Each adaptor turns a member pointer into a grid callback. Wybor passes its two ints in the order
// the grid gives them, which serves both the (ACol, ARow) select handlers and the (ARow, ACol)
// click and edit handlers.
void TOknoEdKlawTow::PodlaczZdarzenia() {
  using T = TOknoEdKlawTow;
  auto Wybor = [this](void (T::*h)(TObject*, int, int, bool&)) {
    return [this, h](TObject* s, int a, int b, bool& v) { (this->*h)(s, a, b, v); };
  };
  auto Edytor = [this](void (T::*h)(TObject*, int, int, TEditorType&)) {
    return [this, h](TObject* s, int c, int w, TEditorType& e) { (this->*h)(s, c, w, e); };
  };
  auto Combo = [this](void (T::*h)(TObject*, int, int, int, const std::string&)) {
    return [this, h](TObject* s, int c, int w, int i, const std::string& t) {
      (this->*h)(s, c, w, i, t);
    };
  };
  auto Tekst = [this](void (T::*h)(TObject*, int, int, const std::string&)) {
    return [this, h](TObject* s, int c, int w, const std::string& t) { (this->*h)(s, c, w, t); };
  };
  auto Sprawdz = [this](void (T::*h)(TObject*, int, int, std::string&, bool&)) {
    return
        [this, h](TObject* s, int c, int w, std::string& t, bool& v) { (this->*h)(s, c, w, t, v); };
  };

  esgXeqKlaw7->OnSelectCell = Wybor(&T::esgXeqKlaw7SelectCell);
  esgXeqKlaw7->OnCanClickCell = Wybor(&T::esgXeqKlaw7CanClickCell);
  esgXeqKlaw7->OnCanEditCell = Wybor(&T::esgXeqKlaw7CanEditCell);
  esgXeqKlaw7->OnGetEditorType = Edytor(&T::esgXeqKlaw7GetEditorType);
  esgXeqKlaw7->OnComboChange = Combo(&T::esgXeqKlaw7ComboChange);
  esgXeqKlaw7->OnGetAlignment = [this](TObject* s, int w, int c, TAlignment& h, TVAlignment& v) {
    esgXeqKlaw7GetAlignment(s, w, c, h, v);
  };
  esgKestrKlaw->OnSelectCell = Wybor(&T::esgKestrKlawSelectCell);
  esgKestrKlaw->OnCanClickCell = Wybor(&T::esgKestrKlawCanClickCell);
  esgKestrKlaw->OnCanEditCell = Wybor(&T::esgKestrKlawCanEditCell);
  esgKestrKlaw->OnGetEditorType = Edytor(&T::esgKestrKlawGetEditorType);
  esgKestrKlaw->OnComboChange = Combo(&T::esgKestrKlawComboChange);
  esgNuvoKlaw->OnSelectCell = Wybor(&T::esgNuvoKlawSelectCell);
  esgNuvoKlaw->OnCanClickCell = Wybor(&T::esgNuvoKlawCanClickCell);
  esgNuvoKlaw->OnCanEditCell = Wybor(&T::esgNuvoKlawCanEditCell);
  esgNuvoKlaw->OnGetEditorType = Edytor(&T::esgNuvoKlawGetEditorType);
  esgNuvoKlaw->OnComboChange = Combo(&T::esgNuvoKlawComboChange);

  esgDefinicja->OnCanClickCell = Wybor(&T::esgDefinicjaCanClickCell);
  esgDefinicja->OnCanEditCell = Wybor(&T::esgDefinicjaCanEditCell);
  esgDefinicja->OnGetEditorType = Edytor(&T::esgDefinicjaGetEditorType);
  esgDefinicja->OnComboChange = Combo(&T::esgDefinicjaComboChange);
  esgDefinicja->OnSetEditText = Tekst(&T::esgDefinicjaSetEditText);
  esgDefinicja->OnCellValidate = Sprawdz(&T::esgDefinicjaCellValidate);
  esgDefinicjaKestr->OnCanClickCell = Wybor(&T::esgDefinicjaKestrCanClickCell);
  esgDefinicjaKestr->OnCanEditCell = Wybor(&T::esgDefinicjaKestrCanEditCell);
  esgDefinicjaKestr->OnGetEditorType = Edytor(&T::esgDefinicjaKestrGetEditorType);
  esgDefinicjaKestr->OnComboChange = Combo(&T::esgDefinicjaKestrComboChange);
  esgDefinicjaKestr->OnSetEditText = Tekst(&T::esgDefinicjaKestrSetEditText);
  esgDefinicjaKestr->OnCellValidate = Sprawdz(&T::esgDefinicjaKestrCellValidate);
  // The Nuvo definition grid uses the Kestr grid's click and edit checks.
  esgDefinicjaNuvoQoz->OnCanClickCell = Wybor(&T::esgDefinicjaKestrCanClickCell);
  esgDefinicjaNuvoQoz->OnCanEditCell = Wybor(&T::esgDefinicjaKestrCanEditCell);
  esgDefinicjaNuvoQoz->OnGetEditorType = Edytor(&T::esgDefinicjaNuvoQozGetEditorType);
  esgDefinicjaNuvoQoz->OnComboChange = Combo(&T::esgDefinicjaNuvoQozComboChange);
  esgDefinicjaNuvoQoz->OnSetEditText = Tekst(&T::esgDefinicjaNuvoQozSetEditText);
  esgDefinicjaNuvoQoz->OnCellValidate = Sprawdz(&T::esgDefinicjaNuvoQozCellValidate);

  bOdczytPlik->OnClick = [this](TObject* s) { bOdczytPlikClick(s); };
  bZapisPlik->OnClick = [this](TObject* s) { bZapisPlikClick(s); };
  bOdczytKasa->OnClick = [this](TObject* s) { bOdczytKasaClick(s); };
  bZapisKasa->OnClick = [this](TObject* s) { bZapisKasaClick(s); };
}

// Every definition grid gets the same 170 and 220 column widths, which SzerokoscDefinicji assumes.
// After the table is filled, each keyboard is drawn into its grid's background bitmap and each
// cell gets its key text.
void TOknoEdKlawTow::FormCreate(TObject*) {
  for (TExtStringGrid* d : {esgDefinicja, esgDefinicjaKestr, esgDefinicjaNuvoQoz}) {
    d->setColWidths(0, 170);
    d->setColWidths(1, 220);
  }
  WypelnijTabliceDefinicjiKlawiszy();
  for (auto r : {RodzinaKlawiatury::Xeq, RodzinaKlawiatury::Kestr, RodzinaKlawiatury::Nuvo}) {
    TExtStringGrid* k = SiatkaKlawiszy(r);
    // The grid is not shown yet, so its cells are placed by their sizes.
    RysujKlawiature(r, k->BackGround.Bitmap, [k](int c, int w) {
      // The cell's rectangle comes from the summed widths of the columns to its left and the
      // heights of the rows above it.
      const int x = k->ColsExtent(0, c), y = k->RowsExtent(0, w);
      return Rect(x, y, x + k->ColWidths(c), y + k->RowHeights(w));
    });
    for (int c = 0; c < k->ColCount(); ++c)
      for (int w = 0; w < k->RowCount(); ++w) k->setCells(c, w, TekstKomorkiKlawisza(r, c, w));
  }
}

void TOknoEdKlawTow::FormShow(TObject*) {
  // Lets the next FormActivate run its first-key setup once for this showing.
  PierwszaAktywacja = true;
  // On a screen narrower than the window the Kestr definition goes under its keyboard, as the
  // Nuvo one does: defining a key then keeps the page's left part, its tabs too, in sight.
  const QRect Ekran = ScreenArea();
  // For example, a 1100-pixel screen is below 1164 + 16 = 1180, so the Kestr definition grid goes
  // under its keyboard. An empty screen area counts as wide.
  const bool Waski = !Ekran.isEmpty() && Ekran.width() < SzerokoscOkna + 2 * Margines;
  const TExtStringGrid* k = esgKestrKlaw;
  esgDefinicjaKestr->move(Waski ? QPoint(Margines, k->y() + k->height() + 2 * Margines)
                                : QPoint(k->x() + k->width() + 2 * Margines, Margines));
}

void TOknoEdKlawTow::FormActivate(TObject*) {
  // The window becomes active again after each message box and each drop-down list it opens;
  // only the first activation of a showing starts from the first keys.
  if (!PierwszaAktywacja) return;
  PierwszaAktywacja = false;
  // The starting key cell of each family.
  const struct {
    RodzinaKlawiatury r;
    int Kolumna, Wiersz;
  } Pierwsze[] = {{RodzinaKlawiatury::Xeq, 0, 0},
                  {RodzinaKlawiatury::Kestr, 1, 0},
                  {RodzinaKlawiatury::Nuvo, 1, 1}};
  for (const auto& p : Pierwsze) {
    TExtStringGrid* k = SiatkaKlawiszy(p.r);
    // The white cell follows, so that it marks the key the definition grid shows; a key's open
    // level list stays where it is.
    if (k->EditMode())
      WybierzPoziom(p.r, p.Kolumna, p.Wiersz, k->Cells(p.Kolumna, p.Wiersz));
    else
      k->FocusCell(p.Kolumna, p.Wiersz);
  }
}

RodzinaKlawiatury TOknoEdKlawTow::AktywnaRodzina() const {
  // The cast holds only while the tabs are created in the order of the family values.
  return static_cast<RodzinaKlawiatury>(pcMain->ActivePageIndex());
}

TExtStringGrid* TOknoEdKlawTow::SiatkaKlawiszy(RodzinaKlawiatury r) const {
  // Any value other than Xeq or Kestr gives the Nuvo grid.
  return r == RodzinaKlawiatury::Xeq     ? esgXeqKlaw7
         : r == RodzinaKlawiatury::Kestr ? esgKestrKlaw
                                         : esgNuvoKlaw;
}

TExtStringGrid* TOknoEdKlawTow::SiatkaDefinicji(RodzinaKlawiatury r) const {
  return r == RodzinaKlawiatury::Xeq     ? esgDefinicja
         : r == RodzinaKlawiatury::Kestr ? esgDefinicjaKestr
                                         : esgDefinicjaNuvoQoz;
}

void TOknoEdKlawTow::KlawEscClick(TObject*) {
  Close();
}

void TOknoEdKlawTow::ListaKlawiszKeyPress(TObject*, char& Key) {
  // Only digits pass; any other key is set to 0.
  if (Key < '0' || Key > '9') Key = 0;
}
