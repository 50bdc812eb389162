// The goods window: its controls, the lazily filled grid, the name-length switch, range marking,
// navigation and closing.
#include "editors/s_e_wyb_okno.h"

#include <QEvent>
#include <QWheelEvent>
#include <initializer_list>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/stan_programu.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno_kolumny.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/datatext.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

// The destructor resets this to null, together with the title and status hooks, only while it
// still points at the window being destroyed.
TOknoWyborTowaru* OknoWyborTowaru = nullptr;

namespace {
// Makes a cell editor in drop-down-list style holding the given items in order; an empty list is
// allowed, and the caller fills it, as it does for the group editor.
TComboCellEditor* NowaLista(TOknoWyborTowaru* Okno, const char* Nazwa,
                            std::initializer_list<std::string> Pozycje) {
  auto* e = new TComboCellEditor(Okno);
  e->setName(Nazwa);
  e->setStyle(csDropDownList);
  for (const std::string& p : Pozycje) e->Items().Add(p);
  return e;
}

// Builds a mask of Znakow 'c' places after ">", so 3 gives ">ccc;1;_". The count caps how many
// characters a name or description cell takes.
TMaskEditCellEditor* NowaMaska(TOknoWyborTowaru* Okno, const char* Nazwa, int Znakow) {
  auto* e = new TMaskEditCellEditor(Okno);
  e->setName(Nazwa);
  e->setEditMask(">" + std::string(static_cast<size_t>(Znakow), 'c') + ";1;_");
  return e;
}

// An editor of a cell lets the grid have its Ctrl+Home, Ctrl+End, Ctrl+PgUp and Ctrl+PgDn.
void KlawiszSiatki(TObject*, Word& Key, TShiftState Shift, bool& AllowEndEdit) {
  // Setting AllowEndEdit lets the edit end so these Ctrl keys reach the grid; any other key leaves
  // the caller's value unchanged.
  if (Shift.Contains(ssCtrl) &&
      (Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT))
    AllowEndEdit = true;
}

TButton* NowyPrzycisk(TOknoWyborTowaru* Okno, const char* Nazwa, const std::string& Tekst, int x,
                      int y, int w, int h) {
  auto* b = new TButton(Okno);
  b->setName(Nazwa);
  b->setCaption(Tekst);
  b->SetBounds(x, y, w, h);
  return b;
}

TSpinEdit* NowyZakres(TOknoWyborTowaru* Okno, const char* Nazwa, int x, int y) {
  auto* s = new TSpinEdit(Okno);
  s->setName(Nazwa);
  s->setMinValue(0);
  s->setMaxValue(61479);
  s->SetBounds(x, y, 80, 22);
  return s;
}

TLabel* NowyNapis(TOknoWyborTowaru* Okno, const std::string& Tekst, int x, int y) {
  auto* l = new TLabel(Okno);
  l->setCaption(Tekst);
  l->SetBounds(x, y, 170, 16);
  return l;
}

// Cuts or pads with spaces to exactly 18 characters, the name's share in the 34-character layout:
// "MLEKO" gains 13 spaces, and a 20-character text loses its last two.
std::string Dopelnij18(const std::string& s) {
  std::string w = s.substr(0, 18);
  w.resize(18, ' ');
  return w;
}

// Also false for an empty text, so an empty or all-space description never joins the name.
bool MaZnakInnyNizSpacja(const std::string& s) {
  return s.find_first_not_of(' ') != std::string::npos;
}

// Columns 1 and 2 of a defined record in a name layout, in code page 852.
void NazwaWUkladzie(const PojedynczyTowar& t, bool Znaki34, std::string& Nazwa, std::string& Opis) {
  Nazwa = t.Nazwa.str();
  Opis = t.Opis.str();
  // In the 34-character layout the description joins the name after the name is padded to 18:
  // "MLEKO" with "UHT" shows as "MLEKO", 13 spaces, "UHT", and column 2 stays empty.
  if (Znaki34 && MaZnakInnyNizSpacja(Opis)) {
    Nazwa = Dopelnij18(Nazwa) + Opis;
    Opis.clear();
  }
}
}  // namespace

TOknoWyborTowaru::TOknoWyborTowaru(QWidget* Owner) : TForm(Owner) {
  setName("OknoWyborTowaru");
  setCaption("Baza towarów");
  setClientSize(1120, 640);
  // The grid's PLU cells come from TablicaNazwPLU by row index, so the table is built here unless
  // it already has a slot for every PLU up to MaxNrPLU.
  if (TablicaNazwPLU.size() <= MaxNrPLU) TworzTabliceNazwPLU();

  sgTowary = new TColStringGrid(this);
  sgTowary->setName("sgTowary");
  sgTowary->SetBounds(8, 8, 1104, 470);
  ShowAsDataText(sgTowary);
  // The 18/19 layout keeps 18 characters of the name: no more can be typed.
  eTowar = NowaMaska(this, "eTowar", 18);
  // This editor is bound to no column here; rgDlugoscNazwyClick swaps it onto the name column when
  // 34 characters are chosen.
  eTowar34 = NowaMaska(this, "eTowar34", 34);
  eOpis = NowaMaska(this, "eOpis", 16);
  cbPodatki = NowaLista(this, "cbPodatki", {"A", "B", "C", "D", "E", "F", "G"});
  cbGrupaEdytor = NowaLista(this, "cbGrupa", {});
  for (int n = 1; n <= 99; ++n) cbGrupaEdytor->Items().Add(IntToStr(n));
  cbMP = NowaLista(this, "cbMP", {"0", "1", "2", "3"});
  cbJedn = NowaLista(this, "cbJedn",
                     {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12", "13",
                      "14", "15", "16"});
  cbBlok = NowaLista(this, "cbBlok", {"NIE", "TAK"});
  eBarkod = new TEditCellEditor(this);
  eBarkod->setName("eBarkod");
  eCena = new TEditCellEditor(this);
  eCena->setName("eCena");
  cbOPAK = NowaLista(this, "cbOPAK", {"NIE", "TAK"});
  cbPLUWiazane = new TUpDownCellEditor(this);
  cbPLUWiazane->setName("cbPLUWiazane");
  cbPLUWiazane->setDefaultText("0");
  cbPLUWiazane->setMax(20479);
  cbWaga = NowaLista(this, "cbWaga", {"1", "2", "3", "4"});
  cbWaga->setDefaultText("1");
  cbRabatNarzut = NowaLista(this, "cbRabatNarzut", {"TAK", "NIE"});
  cbZmiennaCena = NowaLista(this, "cbZmiennaCena", {"NIE", "TAK"});
  cbListaPodreczna = NowaLista(this, "cbListaPodreczna", {"NIE", "TAK"});
  cbStan = NowaLista(this, "cbStan", {"DO SKASOWANIA", "DO ZAPISU", StatusPusty});

  sgTowary->setColCount(IloscKolumn);
  sgTowary->setFixedCols(0);
  sgTowary->setFixedRows(1);
  sgTowary->setDefaultRowHeight(16);
  sgTowary->setImmediateEditMode(true);
  sgTowary->setMultiLine(false);
  sgTowary->Font()->setName("Arial");
  sgTowary->Font()->setSize(8);
  sgTowary->Font()->setCharset(EASTEUROPE_CHARSET);
  TGridOptions o = sgTowary->Options();
  for (TGridOption x : {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                        goColSizing, goEditing, goTabs, goAlwaysShowEditor})
    o.Include(x);
  sgTowary->setOptions(o);
  // Entry i sets up grid column i, so the order of Kolumny is the order of the columns. A null
  // editor, as for PLU, leaves that column with none.
  struct Opis {
    const char* Naglowek;
    int Szerokosc;
    TCellEditor* Edytor;
  };
  const Opis Kolumny[IloscKolumn] = {
      {"PLU", 34, nullptr},          {"Nazwa", 160, eTowar},
      {"Opis/cd Nazwa", 140, eOpis}, {"Stawka", 40, cbPodatki},
      {"Grupa", 40, cbGrupaEdytor},  {"MP", 32, cbMP},
      {"Jedn.", 35, cbJedn},         {"BLOK", 35, cbBlok},
      {"Barkod", 87, eBarkod},       {"Cena (gr)", 53, eCena},
      {"Opak", 35, cbOPAK},          {"PLU wiąz.", 50, cbPLUWiazane},
      {"Waga", 40, cbWaga},          {"R/N", 45, cbRabatNarzut},
      {"Zm.c.", 45, cbZmiennaCena},  {"L.podr.", 45, cbListaPodreczna},
      {"Status", 155, cbStan},
  };
  for (int i = 0; i < IloscKolumn; ++i) {
    TColStringColumnItem* c = sgTowary->Columns()[i];
    c->setCaption(Kolumny[i].Naglowek);
    c->setWidth(Kolumny[i].Szerokosc);
    // Header colour depends on the index: columns up to kWaga are lime, then up to kListaPodreczna
    // the info colour, and the rest yellow.
    c->setHeaderColor(i <= kWaga ? clLime : i <= kListaPodreczna ? clInfoBk : clYellow);
    c->setEditor(Kolumny[i].Edytor);
    // Only meta cell editors get Loaded and the Ctrl-key hook; dynamic_cast of the PLU column's
    // null editor gives null, so that column is skipped.
    if (auto* m = dynamic_cast<TMetaCellEditor*>(Kolumny[i].Edytor)) {
      m->Loaded();
      m->AllowEndEditEvent = KlawiszSiatki;
    }
  }
  // eTowar34 is in no column at this point, so the loop did not reach it; it is readied here for
  // when the name column switches to it.
  eTowar34->Loaded();
  sgTowary->Columns()[kPLU]->setAlignment(taRightJustify);
  sgTowary->Columns()[kCena]->setAlignment(taRightJustify);
  // Row 0 is the header and row r shows base slot r, so throughout the window a row number is a
  // PLU number.
  sgTowary->setRowCount(OstatniWiersz + 1);
  sgTowary->OnSetEditText = [this](TObject* s, int c, int r, const std::string& v) {
    sgTowarySetEditText(s, c, r, v);
  };
  sgTowary->OnTopLeftChanged = [this](TObject* s) { sgTowaryTopLeftChanged(s); };
  sgTowary->OnEnter = [this](TObject* s) { sgTowaryEnter(s); };
  // Wheel events over the grid's viewport go to eventFilter, so the wheel moves the current row by
  // ten instead of scrolling the view.
  sgTowary->viewport()->installEventFilter(this);

  rgDlugoscNazwy = new TRadioGroup(this);
  rgDlugoscNazwy->setName("rgDlugoscNazwy");
  rgDlugoscNazwy->setCaption("Długość nazwy");
  rgDlugoscNazwy->Items().Add("18/19 znaków");
  rgDlugoscNazwy->Items().Add("34 znaki");
  rgDlugoscNazwy->SetBounds(8, 488, 160, 64);
  rgDlugoscNazwy->OnClick = [this](TObject* s) { rgDlugoscNazwyClick(s); };
  // The opener fills this list; the group column offers what it holds.
  cbGrupa = new TComboBox(this);
  cbGrupa->setName("cbGrupaLista");
  cbGrupa->setVisible(false);

  NowyNapis(this, "ZAKRES DO ZAPISU", 180, 488);
  seOdZapis = NowyZakres(this, "seOdZapis", 180, 506);
  seDoZapis = NowyZakres(this, "seDoZapis", 264, 506);
  sbzaznacz = NowyPrzycisk(this, "sbzaznacz", "Zaznacz", 348, 505, 70, 24);
  NowyNapis(this, "ZAKRES DO KASOWANIA", 180, 540);
  seOdKasowanie = NowyZakres(this, "seOdKasowanie", 180, 558);
  seDoKasowanie = NowyZakres(this, "seDoKasowanie", 264, 558);
  SpeedButton1 = NowyPrzycisk(this, "SpeedButton1", "Zaznacz", 348, 557, 70, 24);
  SpeedButton2 = NowyPrzycisk(this, "SpeedButton2", "Czyść zakresy", 180, 592, 238, 24);
  // Changing a range start raises the end's minimum and, if needed, the end itself, so the end
  // never sits below the start.
  seOdZapis->OnChange = [this](TObject* s) { seOdZapisChange(s); };
  seOdKasowanie->OnChange = [this](TObject* s) { seOdKasowanieChange(s); };
  sbzaznacz->OnClick = [this](TObject* s) { sbzaznaczClick(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };

  bOdczytajBaze = NowyPrzycisk(this, "bOdczytajBaze", "ODCZYT z pliku", 430, 488, 220, 32);
  bZapiszBaze = NowyPrzycisk(this, "bZapiszBaze", "ZAPIS do pliku", 430, 526, 220, 32);
  bOdczytajZKasy = NowyPrzycisk(this, "bOdczytajZKasy", "ODCZYT bazy z kasy", 430, 564, 220, 32);
  bKasujTowary =
      NowyPrzycisk(this, "bKasujTowary", "KASOWANIE zaznaczonych towarów", 430, 602, 220, 32);
  bModDoKasy =
      NowyPrzycisk(this, "bModDoKasy", "ZAPIS CAŁKOWITY zazn. PLU do kasy", 660, 488, 220, 32);
  bModDoKasyCzesciowo = NowyPrzycisk(this, "bModDoKasyCzesciowo",
                                     "ZAPIS CZĘŚCIOWY zazn. PLU do kasy", 660, 526, 220, 32);
  bZapisCalkowity = NowyPrzycisk(this, "bZapisCalkowity", "ZAPIS CAŁKOWITY całej bazy do kasy", 890,
                                 488, 222, 32);
  bZapisCzesciowy = NowyPrzycisk(this, "bZapisCzesciowy", "ZAPIS CZĘŚCIOWY całej bazy do kasy", 890,
                                 526, 222, 32);
  // A screen narrower than the window (1024 pixels) gets the whole-base sends under the marked
  // ones and a narrower grid that scrolls its own columns: every button in sight at once.
  if (const QRect Ekran = ScreenArea(); !Ekran.isEmpty() && Ekran.width() < 1120 + 8) {
    // The whole-base sends move under the marked ones at x 660, and the grid narrows to 872, so
    // the window fits in 888.
    bZapisCalkowity->SetBounds(660, 564, 220, 32);
    bZapisCzesciowy->SetBounds(660, 602, 220, 32);
    sgTowary->setWidth(872);
    setClientSize(888, 640);
  }
  bOdczytajBaze->OnClick = [this](TObject* s) { bOdczytajBazeClick(s); };
  bZapiszBaze->OnClick = [this](TObject* s) { bZapiszBazeClick(s); };
  bOdczytajZKasy->OnClick = [this](TObject* s) { bOdczytajZKasyClick(s); };
  bModDoKasy->OnClick = [this](TObject* s) { bModDoKasyClick(s); };
  bModDoKasyCzesciowo->OnClick = [this](TObject* s) { bModDoKasyCzesciowoClick(s); };
  bZapisCalkowity->OnClick = [this](TObject* s) { bZapisCalkowityClick(s); };
  bZapisCzesciowy->OnClick = [this](TObject* s) { bZapisCzesciowyClick(s); };
  bKasujTowary->OnClick = [this](TObject* s) { bKasujTowaryClick(s); };

  // These are the hooks through which other code sets the title and a row's status text; the
  // destructor clears them.
  OknoTowarowUstawTytul = [this](const std::string& Tytul) { setCaption(Tytul); };
  OknoTowarowUstawStatus = [this](uint16_t Wiersz, const std::string& Tekst) {
    if (Wiersz >= 1) sgTowary->setCells(kStatus, Wiersz, Tekst);
  };
}

TOknoWyborTowaru::~TOknoWyborTowaru() {
  if (OknoWyborTowaru == this) {
    OknoWyborTowaru = nullptr;
    OknoTowarowUstawTytul = nullptr;
    OknoTowarowUstawStatus = nullptr;
  }
}

void TOknoWyborTowaru::UstawTytulZLiczba() {
  setCaption("Baza z pliku TOWARY.TXT (" + IntToStr(IleTowarowWPliku) + " towarów)");
}

void TOknoWyborTowaru::PokazStatus(int Wiersz) {
  // Wiersz serves as a PLU number, since row and slot numbers coincide.
  sgTowary->setCells(kStatus, Wiersz, TekstStatusu(BazaTowarowaWPamieci1[Wiersz]));
}

void TOknoWyborTowaru::WypelnijStringGridTowarami(uint32_t ODPLU, uint32_t DOPLU) {
  // Clamps the range to the grid rows, so (0, OstatniWiersz + 100) fills rows 1 through
  // OstatniWiersz.
  if (ODPLU < 1) ODPLU = 1;
  if (DOPLU > OstatniWiersz) DOPLU = OstatniWiersz;
  for (uint32_t u = ODPLU; u <= DOPLU; ++u) WypelnijWiersz(static_cast<int>(u));
}

void TOknoWyborTowaru::WypelnijWiersz(int r) {
  TColStringGrid& g = *sgTowary;
  PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(r)];
  // Records the layout the names are now shown in; rgDlugoscNazwyClick reads it to undo that
  // layout before changing it.
  UkladNazwWSiatce = CzyZnaki34() ? 1 : 0;
  g.setCells(kPLU, r, TablicaNazwPLU[static_cast<size_t>(r)]);
  // A scale of 0 is written back into the base as 1, so the record itself, not only the cell,
  // reads 1.
  if (t.Waga == 0) t.Waga = 1;
  // An empty slot shows only its PLU and any pending mark; when both flags are set, the delete
  // mark wins.
  if (t.PLU == 0) {
    for (int c = kNazwa; c <= kStatus; ++c) g.setCells(c, r, "");
    if (t.DoSkasowania)
      g.setCells(kStatus, r, "DO SKASOWANIA");
    else if (t.Modyfikowany)
      g.setCells(kStatus, r, "DO ZAPISU");
    return;
  }
  PokazNazwe(r);
  // A record flagged for a bad format in the file shows that text instead of its usual status.
  g.setCells(kStatus, r, t.CzyBylBlednyFormat ? std::string("BŁĄD W PLIKU") : TekstStatusu(t));
  // Each column from kStawka up to, but not including, kStatus takes its text from TekstKomorki.
  for (int c = kStawka; c < kStatus; ++c) g.setCells(c, r, TekstKomorki(t, c));
}

void TOknoWyborTowaru::PokazNazwe(int r) {
  const PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(r)];
  std::string Nazwa, Opis;
  NazwaWUkladzie(t, CzyZnaki34(), Nazwa, Opis);
  sgTowary->setCells(kNazwa, r, PrzerobNapisZLatin2(Nazwa));
  sgTowary->setCells(kOpis, r, PrzerobNapisZLatin2(Opis));
}

void TOknoWyborTowaru::WypelnijWierszeZKomorkami() {
  // Refreshes only rows whose RowData is set; the rest are filled as they scroll into view.
  for (int r = 1; r <= OstatniWiersz; ++r)
    if (sgTowary->RowData(r)) WypelnijWiersz(r);
}

void TOknoWyborTowaru::sgTowaryTopLeftChanged(TObject*) {
  const int Top = sgTowary->TopRow();
  // Fills from the top visible row through WidoczneWiersze rows below it;
  // WypelnijStringGridTowarami clamps the end to the last row.
  WypelnijStringGridTowarami(static_cast<uint32_t>(Top),
                             static_cast<uint32_t>(Top + WidoczneWiersze));
}

void TOknoWyborTowaru::sgTowaryEnter(TObject*) {
  // In the 34-character layout the description column has width 0, so focus that lands on it moves
  // to the rate column.
  if (CzyZnaki34() && sgTowary->Col() == kOpis) sgTowary->setCol(kStawka);
}

void TOknoWyborTowaru::rgDlugoscNazwyClick(TObject*) {
  TColStringGrid& g = *sgTowary;
  const bool Znaki34 = CzyZnaki34();
  // This global choice also sets the name field of goods lines written later, and it is passed on
  // to ZapiszZnaki34.
  NazwaTowaru34Znaki = Znaki34;
  ZapiszZnaki34(Znaki34);
  g.Columns()[kNazwa]->setEditor(Znaki34 ? eTowar34 : eTowar);
  // The names are taken from the base as the rows show them, never from the cells: a row the
  // grid has not shown since a load, or never, goes over as a row in view does.
  if (UkladNazwWSiatce >= 0) {
    // Each defined slot's name is read in the layout it was last shown in and then rewritten in
    // the new layout.
    const bool Byly34 = UkladNazwWSiatce == 1;
    for (size_t r = 1; r <= OstatniWiersz; ++r) {
      PojedynczyTowar& t = BazaTowarowaWPamieci1[r];
      if (t.PLU == 0) continue;
      std::string Nazwa, Opis;
      NazwaWUkladzie(t, Byly34, Nazwa, Opis);
      // Switching to 18/19 trims the joined name and splits it at 18: a 25-character name keeps 18
      // and moves 7 to the description, while a name of 18 or fewer stays.
      if (!Znaki34) {
        Nazwa = Trim(Nazwa);
        if (Nazwa.size() <= 18) continue;
        t.Opis = Nazwa.substr(18, 16);
        t.Nazwa = Nazwa.substr(0, 18);
      } else if (MaZnakInnyNizSpacja(Opis)) {
        t.Nazwa = Dopelnij18(Nazwa) + Opis;
        t.Opis = "";
      }
    }
    // Only rows whose RowData is set and which hold a good get their names redrawn; the others
    // show the new layout when they are filled.
    UkladNazwWSiatce = Znaki34 ? 1 : 0;
    for (int r = 1; r <= OstatniWiersz; ++r)
      if (g.RowData(r) && BazaTowarowaWPamieci1[static_cast<size_t>(r)].PLU != 0) PokazNazwe(r);
  }
  // The 34 layout widens the name column and hides the description column by giving it width 0.
  g.setColWidths(kNazwa, Znaki34 ? 300 : 160);
  g.setColWidths(kOpis, Znaki34 ? 0 : 140);
}

void TOknoWyborTowaru::seOdZapisChange(TObject*) {
  seDoZapis->setMinValue(seOdZapis->Value());
  if (seDoZapis->Value() < seOdZapis->Value()) seDoZapis->setValueProp(seOdZapis->Value());
}

void TOknoWyborTowaru::seOdKasowanieChange(TObject*) {
  seDoKasowanie->setMinValue(seOdKasowanie->Value());
  if (seDoKasowanie->Value() < seOdKasowanie->Value())
    seDoKasowanie->setValueProp(seOdKasowanie->Value());
}

void TOknoWyborTowaru::OznaczZakres(int Od, int Do, bool DoKasowania) {
  // An end of 0 marks nothing. Otherwise the rows are clamped to 1..OstatniWiersz, so a start of 0
  // with an end of 5 marks rows 1 to 5.
  if (Do > 0) {
    for (int r = std::max(Od, 1); r <= std::min(Do, static_cast<int>(OstatniWiersz)); ++r) {
      PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(r)];
      // Empty slots are passed over, so a range never marks a PLU the base does not hold.
      if (t.PLU == 0) continue;
      if (DoKasowania)
        t.DoSkasowania = true;
      else
        t.Modyfikowany = true;
      sgTowary->setCells(kStatus, r, DoKasowania ? "DO SKASOWANIA" : "DO ZAPISU");
    }
  }
  // The cursor then moves to the name column and, when the start is above 0, to the start's row.
  sgTowary->setCol(kNazwa);
  if (Od > 0) sgTowary->setRow(Od);
}

void TOknoWyborTowaru::sbzaznaczClick(TObject*) {
  OznaczZakres(seOdZapis->Value(), seDoZapis->Value(), false);
}

void TOknoWyborTowaru::SpeedButton1Click(TObject*) {
  OznaczZakres(seOdKasowanie->Value(), seDoKasowanie->Value(), true);
}

void TOknoWyborTowaru::SpeedButton2Click(TObject*) {
  // Every row is cleared, filled or not, and its status cell is emptied outright instead of
  // redrawn from the record.
  for (int r = 1; r <= OstatniWiersz; ++r) {
    sgTowary->setCells(kStatus, r, "");
    PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(r)];
    t.DoSkasowania = false;
    t.Modyfikowany = false;
  }
}

void TOknoWyborTowaru::sbCzyscClick(TObject*) {
  SpeedButton2Click(this);
  sgTowary->setCol(kNazwa);
}

void TOknoWyborTowaru::FormShow(TObject*) {
  sgTowary->setCol(kNazwa);
  sgTowary->setRow(1);
  sgTowary->SetFocus();
}

void TOknoWyborTowaru::PrzejdzDoWiersza(int Wiersz) {
  // Keeps each jump inside rows 1..OstatniWiersz, so PgUp on row 10 lands on row 1.
  sgTowary->setRow(std::clamp(Wiersz, 1, static_cast<int>(OstatniWiersz)));
}

void TOknoWyborTowaru::FormKeyDown(TObject*, uint16_t& Key) {
  // With Ctrl these keys are the grid's own: to the first or last cell, to the top or bottom
  // row of the view.
  if (KeyboardShiftState().Contains(ssCtrl)) return;
  switch (Key) {
    case VK_NEXT:
      // PgDn and PgUp step 25 rows from the current one.
      PrzejdzDoWiersza(sgTowary->Row() + 25);
      break;
    case VK_PRIOR:
      PrzejdzDoWiersza(sgTowary->Row() - 25);
      break;
    case VK_HOME:
      PrzejdzDoWiersza(1);
      break;
    case VK_END:
      // An unset limit of 0 is replaced in the global itself, so End goes to the last row now and
      // on later presses.
      if (MaksymalnaIloscPLUWKasie == 0) MaksymalnaIloscPLUWKasie = OstatniWiersz;
      PrzejdzDoWiersza(MaksymalnaIloscPLUWKasie);
      break;
    default:
      return;
  }
  sgTowary->SetFocus();
}

void TOknoWyborTowaru::FormMouseWheelUp(TObject*, bool& Handled) {
  // Each wheel event moves ten rows whatever its size.
  PrzejdzDoWiersza(sgTowary->Row() - 10);
  Handled = true;
}

void TOknoWyborTowaru::FormMouseWheelDown(TObject*, bool& Handled) {
  PrzejdzDoWiersza(sgTowary->Row() + 10);
  Handled = true;
}

void TOknoWyborTowaru::wheelEvent(QWheelEvent* e) {
  bool Handled = false;
  const int d = e->angleDelta().y();
  if (d > 0) FormMouseWheelUp(this, Handled);
  if (d < 0) FormMouseWheelDown(this, Handled);
  if (Handled)
    e->accept();
  else
    TForm::wheelEvent(e);
}

bool TOknoWyborTowaru::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Wheel && watched == sgTowary->viewport()) {
    wheelEvent(static_cast<QWheelEvent*>(e));
    // Returning true for an accepted event stops the grid from also scrolling for it.
    return e->isAccepted();
  }
  return TForm::eventFilter(watched, e);
}

void TOknoWyborTowaru::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = true;
  if (!DaneTowarowBylyModyfikowane && !DaneWOkienkuBylyModyfikowane) return;
  Dzwiek();
  if (Application->MessageBox("Czy zapisać bazę towarową do pliku?", "Pytanie",
                              MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
    // A save that fails (its error is shown) keeps the window open with the goods typed.
    CanClose = false;
    bZapiszBazeClick(this);
    CanClose = true;
  }
  // Both flags are cleared whatever the answer, so after a No later closes do not ask again until
  // something sets a flag.
  DaneTowarowBylyModyfikowane = false;
  DaneWOkienkuBylyModyfikowane = false;
}

void TOknoWyborTowaru::FormClose(TObject* Sender, TCloseAction&) {
  WyjscieZWyboru(Sender);
}

void TOknoWyborTowaru::WyjscieZWyboru(TObject*) {
  _UstawieniePozostawiacOtwartyPortSzeregowy(true);
}

void TOknoWyborTowaru::KlawEscClick(TObject*) {
  Close();
}

void TOknoWyborTowaru::KlawEdytujClick(TObject*) {}

void TOknoWyborTowaru::bModDoPlikuClick(TObject*) {
  // Nothing is written while FieldsFitDataLines fails for this window.
  if (!FieldsFitDataLines(this)) return;
  uint16_t Ile = 0;
  bool Nazwy = false, Stawki = false;
  ZapiszModyfikacjeBazyTowarowejZPamieciDoPliku("article.mod", Ile, Nazwy, Stawki);
  // The write leaves at least a header even when no good is modified, so an empty result is
  // deleted.
  if (Ile == 0) DeleteFile("article.mod");
}

bool PokazOknoWyboru(bool KasowacPoprzednieDane, uint16_t& IleBlednych) {
  // Key preview lets FormKeyDown see keys before the focused grid does.
  if (OknoWyborTowaru) OknoWyborTowaru->setKeyPreview(true);
  NazwaPlikuZDanymiDoOdczytania = "TOWARY.TXT";
  IleBlednych = 0;
  // IleBlednych starts at 0 and is left as the loader counts it; the result is also kept in
  // WynikLadowania.
  WynikLadowania = LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1(
      NazwaPlikuZDanymiDoOdczytania, KasowacPoprzednieDane, IleBlednych);
  return WynikLadowania;
}
