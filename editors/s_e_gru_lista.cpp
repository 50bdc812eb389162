/*
 * Gives the list editors their shared parts: the grid layout with headers fitted to their titles,
 * button locking while work runs, loading a list file into grid rows, building the lines a save
 * writes, and moving a file to and from the register. A load puts each line into the row its
 * number names. A save takes rows 1..N back out through LinieListy. A register read goes in a set
 * order: target check, input file, backup copy, the transfer itself, and the backup restored if
 * the transfer fails.
 */
#include "editors/s_e_gru_lista.h"

#include <algorithm>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/pomocnicze.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "editors/edytory_pliki.h"
#include "gridbase/ColStringGridEditors.h"
#include "platform/application.h"
#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/keyboard.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
// Cuts or pads with spaces to exactly Dlugosc characters, so with 4, "ab" becomes "ab  " and
// "abcdef" becomes "abcd".
std::string DoDlugosci(std::string Tekst, int Dlugosc) {
  Tekst.resize(static_cast<size_t>(Dlugosc), ' ');
  return Tekst;
}

// The widths were chosen for a narrower face than the screen's: a title that does not fit widens
// its column to its longest word, taking the width from a column with room to spare so the grid
// needs no scroll bar, and the header row grows to hold the lines the titles wrap to.
void DopasujNaglowki(TColStringGrid* Siatka) {
  // The cell keeps its text 2 pixels off each edge; a glyph may reach a pixel past its advance.
  constexpr int Margines = 5;
  TCanvas* cv = Siatka->Canvas();
  const int n = Siatka->ColCount();
  // najwezsza keeps each column's lowest width that still holds its longest title word; brakuje
  // adds up the pixels the columns were widened by.
  std::vector<int> najwezsza(static_cast<size_t>(n));
  int brakuje = 0;
  for (int i = 0; i < n; ++i) {
    TColStringColumnItem* c = Siatka->Columns()[i];
    cv->setFont(c->HeaderFont());
    const std::string tytul = c->Caption();
    int slowo = 0;
    // Splits the title at spaces: "Numer jednostki" measures "Numer" and "jednostki" apart. The
    // min turns a missing space (npos) into the end of the title, and two spaces in a row give an
    // empty word of width 0.
    for (size_t p = 0; p < tytul.size();) {
      const size_t koniec = std::min(tytul.find(' ', p), tytul.size());
      slowo = std::max(slowo, cv->TextWidth(tytul.substr(p, koniec - p)));
      p = koniec + 1;
    }
    najwezsza[static_cast<size_t>(i)] = slowo + Margines;
    // Columns only ever widen here. For example, width 38 with a 40-pixel word needs 45, so the
    // column becomes 45 and brakuje grows by 7.
    if (c->Width() < slowo + Margines) {
      brakuje += slowo + Margines - c->Width();
      c->setWidth(slowo + Margines);
    }
  }
  // Width is taken back from columns left to right, each only down to its own najwezsza, so no
  // title word is cut. If no column has room, the grid stays wider by what is left.
  for (int i = 0; i < n && brakuje > 0; ++i) {
    TColStringColumnItem* c = Siatka->Columns()[i];
    const int oddaje = std::min(brakuje, c->Width() - najwezsza[static_cast<size_t>(i)]);
    if (oddaje <= 0) continue;
    c->setWidth(c->Width() - oddaje);
    brakuje -= oddaje;
  }
  // The header only grows: it starts from its current height.
  int wysokosc = Siatka->RowHeights(0);
  for (int i = 0; i < n; ++i) {
    TColStringColumnItem* c = Siatka->Columns()[i];
    cv->setFont(c->HeaderFont());
    // The rectangle is the column's text width. DrawText with DT_CALCRECT gives the height of the
    // wrapped title without drawing it.
    TRect r{0, 0, c->Width() - Margines, 0};
    wysokosc =
        std::max(wysokosc, cv->DrawText(c->Caption(), r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX) +
                               Margines);
  }
  Siatka->setRowHeights(0, wysokosc);
}

}  // namespace

void UstawSiatkeListy(TColStringGrid* Siatka, std::initializer_list<KolumnaListy> Kolumny) {
  Siatka->setColCount(static_cast<int>(Kolumny.size()));
  Siatka->setFixedCols(0);
  Siatka->setFixedRows(1);
  Siatka->setDefaultRowHeight(16);
  Siatka->setFixedLineColor(clBlack);
  Siatka->setImmediateEditMode(true);
  Siatka->setMultiLine(true);
  TGridOptions o = Siatka->Options();
  for (TGridOption x : {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goTabs,
                        goAlwaysShowEditor})
    o.Include(x);
  Siatka->setOptions(o);
  int i = 0;
  for (const KolumnaListy& k : Kolumny) {
    TColStringColumnItem* c = Siatka->Columns()[i++];
    c->setCaption(k.Naglowek);
    c->setWidth(k.Szerokosc);
    c->setHeaderColor(clLime);
    c->setEditor(k.Edytor);
    if (auto* m = dynamic_cast<TMetaCellEditor*>(k.Edytor)) m->Loaded();
  }
  // This runs last, because it measures the captions, fonts and widths that the loop above has
  // just set.
  DopasujNaglowki(Siatka);
}

TButton* NowyPrzyciskListy(QWidget* Okno, const std::string& Nazwa, const std::string& Tekst, int x,
                           int y) {
  auto* b = new TButton(Okno);
  b->setName(Nazwa);
  b->setCaption(Tekst);
  b->SetBounds(x, y, 160, 32);
  return b;
}

void UstawKlawiszeListy(QWidget* Okno, TColStringGrid* Siatka,
                        std::initializer_list<QWidget*> Klawisze, bool Wlaczone) {
  // The cast lets the window and its grid share one list, so both get the same cursor.
  for (QWidget* w : {Okno, static_cast<QWidget*>(Siatka)}) {
    if (Wlaczone)
      w->unsetCursor();
    else
      w->setCursor(Qt::WaitCursor);
  }
  for (QWidget* k : Klawisze) k->setEnabled(Wlaczone);
}

bool WczytajListeDoSiatki(const std::string& Nazwa, TColStringGrid* Siatka, int N, int Dlugosc,
                          bool NumerPonadNToBlad, const std::string& PowodPominiecia) {
  TextFileReader Plik;
  // Only a file that opened is read; a missing file gives true and any other failure gives false,
  // with the grid untouched in both cases.
  if (const OtwarciePliku o = OtworzPlikDoWczytania(Plik, Nazwa); o != OtwarciePliku::Otwarty)
    return o == OtwarciePliku::Brak;
  OdczytajNaglowekTxt(Plik);
  std::string Linia;
  while (LiniaDanych(Plik, Linia)) {
    std::string Numer, Nazwa2;
    int n = -1;
    const bool Pola = PoleLinii(Linia, 1, Numer) && PoleLinii(Linia, 2, Nazwa2);
    const bool Liczba = Pola && LiczbaTypuByte(Numer, n);
    // Missing fields are always a format error. A byte number above N is one only with
    // NumerPonadNToBlad; a number that is not a byte goes on to be skipped.
    if (!Pola || (NumerPonadNToBlad && Liczba && n > N)) {
      NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
      ObslugaNumeruBleduWPliku(Nazwa, Plik.LineNo());
      return false;
    }
    // A number that names no row of the list is left out, and a save asks before it drops it.
    if (!Liczba || n < 1 || n > N || n >= Siatka->RowCount()) {
      Plik.Reject(PowodPominiecia.empty() ? NumerSpozaListy : PowodPominiecia);
      continue;
    }
    // A longer name, or a third field, would not be written back.
    std::string Trzecie;
    // The row is filled whatever happens here, with a too-long name cut by DoDlugosci. Only a name
    // that fits, on a line without a third field, is passed to Take.
    if (static_cast<int>(Nazwa2.size()) > Dlugosc)
      Plik.Reject(NazwaZaDluga);
    else if (!PoleLinii(Linia, 3, Trzecie))
      Plik.Take(static_cast<std::size_t>(n));
    Siatka->setCells(0, n, IntToStr(n));
    Siatka->setCells(1, n, PrzerobNapisZLatin2(DoDlugosci(Nazwa2, Dlugosc)));
  }
  return true;
}

// Also sets the global NrKasy. Rows the grid lacks give an empty name. Names are padded but never
// cut here: with Dlugosc 4, row 3 holding "kg" gives "$" + "3\tkg  ".
std::vector<std::string> LinieListy(TColStringGrid* Siatka, int N, int Dlugosc) {
  NrKasy = NrKasyDoNaglowka();
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasy);
  for (int i = 1; i <= N; ++i) {
    std::string Nazwa = i < Siatka->RowCount() ? BezZnakowPodzialu(Siatka->Cells(1, i)) : "";
    if (static_cast<int>(Nazwa.size()) < Dlugosc) Nazwa = DoDlugosci(Nazwa, Dlugosc);
    Linie.push_back("$" + PrzerobNapisNaLatin2(IntToStr(i) + "\t" + Nazwa));
  }
  return Linie;
}

bool OdczytajListeZKasy(OdczytZKasy Funkcja, const std::string& Plik) {
  // A register that did not tell its number has had its box: nothing goes out without one.
  TCelCzynnosci Cel;
  // Leaves before anything on disk changes.
  if (!Cel) return false;
  if (!TworzeniePlikuWejsciowegoDlaOZK(1, NazwyPlikow[1])) {
    PokazBladZapisuPliku(NazwyPlikow[1]);
    return false;
  }
  TKopiaOdczytu Kopia;
  if (!Kopia.Zrob(Plik)) {
    Application->MessageBox("Nie można utworzyć kopii zapasowej pliku " + Plik, "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  }
  // The transfer functions take char*, so the names go into buffers that live until the call
  // returns.
  TypBCString in = String2BCString(NazwyPlikow[1]), dane = String2BCString(Plik);
  NumerBledu = Funkcja(in.data(), dane.data());
  if (NumerBledu == 0) return true;
  Kopia.Przywroc();
  ObslugaNumeruBledu(NazwyPlikow[1], Plik, true);
  return false;
}

bool ZapiszListeDoKasy(ZapisDoKasy Funkcja, const std::string& Plik) {
  // If the number cannot be put into the header, nothing is sent.
  if (!ZmienNumerKasyWPliku(Plik, NrKasyDoWywolania())) return false;
  TypBCString dane = String2BCString(Plik);
  NumerBledu = Funkcja(dane.data());
  if (NumerBledu == 0) return true;
  ObslugaNumeruBledu(Plik, "", true);
  return false;
}
