// "ODCZYT z pliku" while a cell editor is open on a name that the file on disk now holds anew: the
// window shows what it read, editor included; a move after it hands back no old text, and the save
// writes the file it read, byte for byte, without a change of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_ozk.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_wyb.h"
#include "platform/sysutils.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {

void klikPod(QWidget* w, QPoint p) {
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  QApplication::processEvents();
}
void klikKomorkiPod(TColStringGrid* g, int col, int row) {
  const TRect r = g->CellRect(col, row);
  klikPod(g->viewport(), QPoint(r.Left + 4, r.Top + 4));
}
void klikPrzyciskuPod(QWidget* b) {
  klikPod(b, b->rect().center());
}
void klawiszPod(Qt::Key k) {
  QTest::keyClick(QApplication::focusWidget(), k);
  QApplication::processEvents();
}
// The text the open editor of the grid shows, empty when none is open.
std::string tekstWEdytorze(TColStringGrid* g) {
  auto* m = dynamic_cast<TMaskEditCellEditor*>(g->CellEditor());
  return m && m->MaskEdit()->isVisible() ? m->MaskEdit()->Text() : std::string();
}
std::string zamienWPliku(std::string s, const std::string& co, const std::string& na) {
  const auto p = s.find(co);
  EXPECT_NE(p, std::string::npos) << co;
  if (p != std::string::npos) s.replace(p, co.size(), na);
  return s;
}

// One list window (groups, units): its grid, its buttons, its file and the box of its save.
struct OknoListy {
  const char* opis;
  std::function<TForm*()> okno;
  std::function<TColStringGrid*()> siatka;
  std::function<TButton*()> odczyt, zapis;
  std::function<std::string()> plik;
  const char* zapisano;
  // The names of rows 1 and 2 as they are saved, and as the file then holds them anew.
  const char* stare[2];
  const char* nowe[2];
};

std::vector<OknoListy> OknaListy() {
  return {
      {"groups",
       [] { return OknoEdGrup; },
       [] { return OknoEdGrup->sgGrupy; },
       [] { return OknoEdGrup->bOdczytajZPliku; },
       [] { return OknoEdGrup->KlawZapisz; },
       [] { return NazwyPlikow[4]; },
       "Zapisano 16 grup towarowych do pliku.",
       {"PIECZYWO OLD", "NABIAŁ OLD"},
       {"PIECZYWO NEW", "NABIAŁ NEW"}},
      {"units",
       [] { return OknoEdJednost; },
       [] { return OknoEdJednost->sgJedn; },
       [] { return OknoEdJednost->bOdczytajZPliku; },
       [] { return OknoEdJednost->KlawZapisz; },
       [] { return NazwyPlikow[5]; },
       "Zapisano jednostki  do pliku.",
       {"SZT.", "KG"},
       {"OPK.", "LT"}},
  };
}

class OdczytPodEdytoremTest : public GoodsTransferTest {};

}  // namespace

TEST_F(OdczytPodEdytoremTest, AListWindowShowsWhatItReadAndSavesItByteForByte) {
  TypINrKasy[1] = 0;
  for (const OknoListy& w : OknaListy()) {
    SCOPED_TRACE(w.opis);
    TForm* o = w.okno();
    TColStringGrid* g = w.siatka();
    o->Show();
    o->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
    // The file as the window saves it, then changed on disk by another program.
    g->setCells(1, 1, w.stare[0]);
    g->setCells(1, 2, w.stare[1]);
    klikPrzyciskuPod(w.zapis());
    ASSERT_EQ(boxTexts(), std::vector<std::string>{w.zapisano});
    boxes.clear();
    const std::string przed = readFile(w.plik());
    std::string po = przed;
    for (int i = 0; i < 2; ++i)
      po = zamienWPliku(po, PrzerobNapisNaLatin2(w.stare[i]), PrzerobNapisNaLatin2(w.nowe[i]));
    ASSERT_NE(po, przed);
    writeFile(w.plik(), po);

    klikKomorkiPod(g, 1, 1);
    ASSERT_NE(g->CellEditor(), nullptr);
    EXPECT_EQ(Trim(tekstWEdytorze(g)), w.stare[0]);
    klikPrzyciskuPod(w.odczyt());
    EXPECT_EQ(Trim(g->Cells(1, 1)), w.nowe[0]);
    EXPECT_EQ(Trim(g->Cells(1, 2)), w.nowe[1]);
    if (g->CellEditor()) {
      EXPECT_EQ(tekstWEdytorze(g), g->Cells(1, 1)) << "the open editor shows the cell";
    }
    klawiszPod(Qt::Key_Down);
    EXPECT_EQ(Trim(g->Cells(1, 1)), w.nowe[0]);
    klikPrzyciskuPod(w.zapis());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{w.zapisano}) << "no question before it";
    boxes.clear();
    EXPECT_EQ(readFile(w.plik()), po);
    o->Hide();
  }
}

// The goods window opens with the editor on PLU 1's name; TOWARY.TXT is changed on disk and read
// again: the editor shows the new name, and Down and a save write the file as it was read.
TEST_F(OdczytPodEdytoremTest, TheGoodsWindowShowsWhatItReadAndSavesItByteForByte) {
  slot(1) = towar(1, "CHLEB OLD");
  slot(2) = towar(2, "BULKA OLD");
  answers = {IDYES};
  okno->ZapiszBazeDoPliku(false);
  const std::string przed = readFile("TOWARY.TXT");
  const std::string po =
      zamienWPliku(zamienWPliku(przed, "CHLEB OLD", "CHLEB NEW"), "BULKA OLD", "BULKA NEW");
  writeFile("TOWARY.TXT", po);
  answers.clear();
  boxes.clear();

  okno->WypelnijStringGridTowarami(1, 26);
  okno->show();
  okno->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  okno->FormShow(nullptr);
  QApplication::processEvents();
  TColStringGrid* g = okno->sgTowary;
  ASSERT_EQ(g->CellEditor(), okno->eTowar);
  EXPECT_EQ(Trim(tekstWEdytorze(g)), "CHLEB OLD");

  klikPrzyciskuPod(okno->bOdczytajBaze);
  EXPECT_EQ(Trim(g->Cells(K::kNazwa, 1)), "CHLEB NEW");
  if (g->CellEditor()) {
    EXPECT_EQ(tekstWEdytorze(g), g->Cells(g->Col(), g->Row()));
  }
  klawiszPod(Qt::Key_Down);
  EXPECT_EQ(Trim(g->Cells(K::kNazwa, 1)), "CHLEB NEW");
  EXPECT_EQ(Trim(g->Cells(K::kStatus, 1)), "") << "no change the user did not type";
  EXPECT_FALSE(slot(1).Modyfikowany);
  EXPECT_FALSE(DaneWOkienkuBylyModyfikowane);

  boxes.clear();
  answers = {IDYES};
  klikPrzyciskuPod(okno->bZapiszBaze);
  EXPECT_EQ(readFile("TOWARY.TXT"), po);
  okno->hide();
}
