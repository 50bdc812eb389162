#pragma once
// The key-definition window shown and active, driven by clicks and keys as a user drives it.
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>

#include "devicelink/s_komunik.h"
#include "editors/s_e_klaw.h"
#include "extgrid/interaction/grid_editors.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

// One keyboard family with the cells of two of its keys.
struct RodzinaOkna {
  const char* nazwa;
  RodzinaKlawiatury r;
  int kolA, wierszA;  // the key "A" (code 65)
  int kolB, wierszB;  // the key "B" (code 66)
  int maxPlu;
  friend void PrintTo(const RodzinaOkna& p, std::ostream* os) { *os << p.nazwa; }
};

inline const RodzinaOkna kRodzinyOkna[] = {
    {"Xeq", RodzinaKlawiatury::Xeq, 0, 2, 1, 2, 6143},
    {"Kestr", RodzinaKlawiatury::Kestr, 0, 2, 4, 3, 65279},
    {"Nuvo", RodzinaKlawiatury::Nuvo, 0, 4, 4, 5, 16384},
};

inline std::string NazwaRodziny(const ::testing::TestParamInfo<RodzinaOkna>& i) {
  return i.param.nazwa;
}

class KlawiszeOknoTestBase : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoEdKlawTow;
    TypINrKasy[2] = 3;
    writeFile("KONFIG.TXT", "$3\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    ASSERT_TRUE(zorpisim::SetRegister(140, 3));
  }
  void TearDown() override {
    if (o->isVisible()) o->Hide();
    QApplication::processEvents();
    ProgramTest::TearDown();
  }
  // Shows the window on the family's page, as the key button does after reading the file.
  void otworz(RodzinaKlawiatury r = RodzinaKlawiatury::Xeq) {
    o->pcMain->setActivePageIndex(static_cast<int>(r));
    o->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
    QApplication::processEvents();
  }
  TExtStringGrid* klawisze(RodzinaKlawiatury r) const { return o->SiatkaKlawiszy(r); }
  TExtStringGrid* definicja(RodzinaKlawiatury r) const { return o->SiatkaDefinicji(r); }
  static QPoint srodek(TExtStringGrid* g, int c, int w) {
    const TRect rc = g->CellRect(c, w);
    return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  void kliknij(TExtStringGrid* g, int c, int w) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, srodek(g, c, w));
    QApplication::processEvents();
  }
  void klawisz(Qt::Key k) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k);
    QApplication::processEvents();
  }
  void pisz(const char* s) {
    QTest::keyClicks(QApplication::focusWidget(), s);
    QApplication::processEvents();
  }
  // Picks the item of the open list editor of the grid with the arrow keys and Enter, in its
  // dropped list when the list is down.
  void wybierz(TExtStringGrid* g, const std::string& pozycja) {
    TGridCombo* c = g->Combobox();
    ASSERT_TRUE(c->isVisible());
    const int cel = c->Items().IndexOf(pozycja);
    ASSERT_GE(cel, 0) << pozycja;
    QAbstractItemView* lista = c->view();
    auto biezaca = [&] {
      return lista->isVisible() ? lista->currentIndex().row() : c->ItemIndex();
    };
    for (int i = 0; i < 100 && biezaca() != cel; ++i)
      klawisz(biezaca() < cel ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(biezaca(), cel);
    klawisz(Qt::Key_Return);
  }
  // Chooses a key cell, then one of its levels from the cell's list.
  void wybierzKlawisz(RodzinaKlawiatury r, int c, int w) { kliknij(klawisze(r), c, w); }
  // Chooses the kind of the shown level in the definition grid.
  void wybierzRodzaj(RodzinaKlawiatury r, TypDefinicji k) {
    kliknij(definicja(r), 1, 1);
    wybierz(definicja(r), TablicaTypow[k]);
  }
  std::vector<std::string> wiersze(RodzinaKlawiatury r) const {
    std::vector<std::string> w;
    TExtStringGrid* d = definicja(r);
    for (int i = 0; i < d->RowCount(); ++i) w.push_back(d->Cells(0, i) + "=" + d->Cells(1, i));
    return w;
  }
  TOknoEdKlawTow* o = nullptr;
};
