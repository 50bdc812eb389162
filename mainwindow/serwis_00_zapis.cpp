// Parallel goods write page: the grid of up to four registers, the write and the port probe.
#include <array>

#include "devicelink/D2BCKonw.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "devicelink/zapis_rownolegly.h"
#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "mainwindow/serwis_00.h"
#include "platform/application.h"
#include "platform/sysutils.h"

namespace {

// Column indexes of the write grid, from left to right; row 0 holds the headings.
constexpr int KolTyp = 0, KolNr = 1, KolPort = 2, KolSzybkosc = 3, KolPlik = 4, KolZapis = 5,
              KolStan = 6;

// The p of a "PORT" cell that reads exactly "COM" + p, p from 1 to 255; -1 otherwise.
int PortWiersza(const std::string& Tekst) {
  // Example: "COM7" gives 7, while "COM07", " COM7" or an empty cell give -1.
  for (int p = 1; p <= 255; ++p)
    if (Tekst == "COM" + IntToStr(p)) return p;
  return -1;
}

// While a write or a probe runs, its buttons and the window's other pages are off, so that no
// other device operation starts; everything comes back on every way out.
class BlokadaOkna {
 public:
  explicit BlokadaOkna(TOknoGlowne& o) : o_(o) { Ustaw(false); }
  ~BlokadaOkna() { Ustaw(true); }
  // Copying is deleted, so only one object re-enables the controls.
  BlokadaOkna(const BlokadaOkna&) = delete;
  BlokadaOkna& operator=(const BlokadaOkna&) = delete;

 private:
  void Ustaw(bool Wlaczone) {
    o_.bZapisz->setEnabled(Wlaczone);
    o_.bWykryj->setEnabled(Wlaczone);
    for (TTabSheet* ts : {o_.tsKomunikacja, o_.tsStatus, o_.tsDane, o_.tsEdycja})
      ts->setEnabled(Wlaczone);
  }
  TOknoGlowne& o_;
};

}  // namespace

// Builds the grid, the two buttons and the status memo at fixed positions on the page. It also
// stores a callback that sets a row's pie in the status column to a value.
void TOknoGlowne::UtworzStroneZapisuRownoleglego() {
  TExtStringGrid* g = esgZapis = new TExtStringGrid(tsZapisRownolegly);
  g->setName("esgZapis");
  g->SetBounds(8, 8, 560, 162);
  g->setColCount(7);
  // One heading row plus IloscWierszyZapisu register rows.
  g->setRowCount(IloscWierszyZapisu + 1);
  g->setFixedRows(1);
  g->setFixedCols(0);
  // Two lines of a heading or a model text show whole in the narrow columns.
  g->setDefaultRowHeight(30);
  TGridOptions o = g->Options();
  o.Include(goEditing);
  g->setOptions(o);
  g->Navigation.AlwaysEdit = true;
  g->MouseActions.DirectEdit = true;
  g->OnGetEditorType = [this](TObject* s, int c, int r, TEditorType& e) {
    esgZapisGetEditorType(s, c, r, e);
  };

  bZapisz = new TButton(tsZapisRownolegly);
  bZapisz->setName("bZapisz");
  bZapisz->setCaption("Wykonaj");
  bZapisz->SetBounds(584, 8, 150, 30);
  bZapisz->OnClick = [this](TObject* s) { bZapiszClick(s); };

  bWykryj = new TButton(tsZapisRownolegly);
  bWykryj->setName("bWykryj");
  bWykryj->setCaption("WYKRYJ KASY");
  bWykryj->SetBounds(584, 48, 150, 30);
  bWykryj->OnClick = [this](TObject* s) { bWykryjClick(s); };

  mStan = new TMemo(tsZapisRownolegly);
  mStan->setName("mStan");
  mStan->setReadOnly(true);
  mStan->SetBounds(8, 178, 726, 290);

  UstawKolkoZapisuRownoleglego = [this](int Wiersz, int Wartosc) {
    esgZapis->SetProgressPie(KolStan, Wiersz, Wartosc);
  };
}

// Writes the seven headings and their widths, then turns the CZY ZAPIS column into check boxes.
void TOknoGlowne::UstawSiatkeZapisu() {
  const char* naglowki[] = {"TYP KASY",    "NR KASY",   "PORT",           "SZYBKOŚĆ",
                            "NAZWA PLIKU", "CZY ZAPIS", "STATUS OPERACJI"};
  const int szerokosci[] = {100, 50, 60, 80, 100, 50, 100};
  for (int c = 0; c < 7; ++c) {
    esgZapis->SetCellEx(c, 0, naglowki[c]);
    esgZapis->setColWidths(c, szerokosci[c]);
  }
  esgZapis->AddCheckBoxColumn(KolZapis, false, false);
}

// Picks the editor for each column. The register number gets a spin edit from 1 to 99, the port a
// list from COM1 to COM99, and the speed a list of three speeds. The file and status columns get
// no editor, and the other columns keep the grid default.
void TOknoGlowne::esgZapisGetEditorType(TObject*, int ACol, int, TEditorType& AEditor) {
  switch (ACol) {
    case KolNr:
      AEditor = edSpinEdit;
      esgZapis->SpinEdit()->setMinValue(1);
      esgZapis->SpinEdit()->setMaxValue(99);
      esgZapis->SpinEdit()->setIncrement(1);
      break;
    case KolPort:
      AEditor = edComboList;
      esgZapis->ClearComboString();
      for (int p = 1; p <= 99; ++p) esgZapis->AddComboString("COM" + IntToStr(p));
      break;
    case KolSzybkosc:
      AEditor = edComboList;
      esgZapis->ClearComboString();
      for (const char* s : {" 9600", "19200", "28800"}) esgZapis->AddComboString(s);
      break;
    case KolPlik:
    case KolStan:
      AEditor = edNone;
      break;
    default:
      break;
  }
}

// Refuses while a data exchange or a worker thread is busy. Otherwise it locks the window, copies
// each grid row into a TWierszZapisu, and hands the rows with two display callbacks to
// WykonajZapisRownolegly.
void TOknoGlowne::bZapiszClick(TObject*) {
  if (WymianaDanychTrwa || WatekWTrakcieObslugi) {
    PokazTrwaInnaOperacja();
    return;
  }
  BlokadaOkna blokada(*this);
  std::array<TWierszZapisu, IloscWierszyZapisu> wiersze;
  for (int r = 1; r <= IloscWierszyZapisu; ++r) {
    TWierszZapisu& w = wiersze[static_cast<size_t>(r - 1)];
    // A port cell that does not match gives -1.
    w.Port = PortWiersza(esgZapis->GetCellEx(KolPort, r));
    w.NrKasy = esgZapis->GetCellEx(KolNr, r);
    w.Szybkosc = esgZapis->GetCellEx(KolSzybkosc, r);
    bool zaznaczony = false;
    // A row writes goods only if its check box state could be read and is checked.
    w.ZapisTowarow = esgZapis->GetCheckBoxState(KolZapis, r, zaznaczony) && zaznaczony;
  }
  TWidokZapisu widok;
  widok.Dopisz = [this](const std::string& Linia) { mStan->Lines().Add(Linia); };
  widok.UstawStan = [this](int Wiersz, const std::string& Tekst) {
    esgZapis->SetCellEx(KolStan, Wiersz, Tekst);
  };
  // The window stays locked until this call returns, because blokada lives until the end of the
  // method.
  WykonajZapisRownolegly(wiersze, widok);
}

// The button probes with progress pies.
void TOknoGlowne::bWykryjClick(TObject*) {
  WykryjKasy(true);
}

// The automatic detection check box probes without pies.
void TOknoGlowne::cbAutowykrywanieClick(TObject*) {
  WykryjKasy(false);
}

// Probes COM1 to COM99, first at 19200, then at 9600, 28800 and 57600 until a register answers.
// Each register found fills the next grid row from the top.
void TOknoGlowne::WykryjKasy(bool ZKolkami) {
  if (WymianaDanychTrwa) {
    PokazTrwaInnaOperacja();
    return;
  }
  // TZajecieOperacji must be taken; if another operation holds it, the probe is refused.
  TZajecieOperacji zajecie;
  if (!zajecie.Zajete()) {
    PokazTrwaInnaOperacja();
    return;
  }
  BlokadaOkna blokada(*this);
  // Old pies are removed before the probe when pies are wanted.
  if (ZKolkami)
    for (int r = 1; r <= IloscWierszyZapisu; ++r) esgZapis->RemoveProgressPie(KolStan, r);
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  int wiersz = 0;
  // The grid has four rows: the probe ends when they are full.
  for (int p = 1; p <= 99 && wiersz < IloscWierszyZapisu; ++p) {
    const uint8_t port = static_cast<uint8_t>(p);
    uint8_t typ = 0;
    std::string nr;
    uint32_t szybkosc = 19200;
    // A port that cannot be opened is skipped.
    if (!OtworzPort(port, 19200)) continue;
    uint8_t wynik = OdczytajTypINrKasy(typ, nr);
    UnInitializePort();
    // A result of 20 from the first try skips the other speeds for this port.
    if (wynik == 20) continue;
    // Each other speed is tried only while the answer is still nonzero, and szybkosc takes each
    // speed whose port opened. For example, a register silent at 19200 and 9600 that answers at
    // 28800 ends the loop with 28800 recorded.
    for (uint32_t s : {9600u, 28800u, 57600u}) {
      if (wynik == 0) break;
      if (!OtworzPort(port, static_cast<uint16_t>(s))) continue;
      wynik = OdczytajTypINrKasy(typ, nr);
      UnInitializePort();
      szybkosc = s;
    }
    // A silent port takes a moment at each speed: the window stays alive meanwhile.
    Application->ProcessMessages();
    // Only a port that answered with 0 takes a row, so registers fill rows 1 to 4 in port order.
    if (wynik != 0) continue;
    ++wiersz;
    const std::string model = ZamienNumerNaTypKasy(typ);
    esgZapis->SetCellEx(KolTyp, wiersz, model);
    esgZapis->SetCellEx(KolNr, wiersz, nr);
    esgZapis->SetCellEx(KolPort, wiersz, "COM" + IntToStr(p));
    esgZapis->SetCellEx(KolSzybkosc, wiersz, IntToStr(szybkosc));
    // A file name already typed in is kept; an empty or all-space cell gets TOWARY.TXT.
    if (esgZapis->GetCellEx(KolPlik, wiersz).find_first_not_of(' ') == std::string::npos)
      esgZapis->SetCellEx(KolPlik, wiersz, "TOWARY.TXT");
    esgZapis->SetCheckBoxState(KolZapis, wiersz, true);
    // With pies on, each row found gets a green pie that starts at 0.
    if (ZKolkami) esgZapis->AddProgressPie(KolStan, wiersz, RGB(0, 255, 0), 0);
    mStan->Lines().Add("COM" + IntToStr(p) + ", " + IntToStr(szybkosc) + ": " + model +
                       ", nr: " + nr);
  }
}
