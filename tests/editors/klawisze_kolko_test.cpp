// The key-definition window and the mouse's middle button and wheel: the keyboard grids lie over
// a drawing of the keys, so the wheel neither pans nor zooms them; and a grid that does pan lets
// go of the mouse at a press on the definition grid without that press choosing anything.
#include <QCursor>
#include <QWheelEvent>

#include "editors/s_e_klaw_rysunki.h"
#include "tests/editors/klawisze_okno_support.h"

namespace {

class KlawiszeKolkoTest : public KlawiszeOknoTestBase,
                          public ::testing::WithParamInterface<RodzinaOkna> {
 protected:
  // The mouse held away from the press, then the beats the panning timer would give.
  static void przesunSrodkowym(TExtStringGrid* g, QPoint z, QPoint o) {
    QCursor::setPos(g->viewport()->mapToGlobal(z + o));
    QTest::mouseMove(g->viewport(), z + o);
    for (int i = 0; i < 5; ++i) g->Perform(WM_TIMER, 999, 0);
    QApplication::processEvents();
  }
  static void kolko(TExtStringGrid* g, QPoint p, Qt::KeyboardModifiers m) {
    QWheelEvent e(p, g->viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, m,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(g->viewport(), &e);
    QApplication::processEvents();
  }
  // What the user sees chosen: the key cell, the level in the definition grid, and a list
  // dropped down.
  std::string wybrane(RodzinaKlawiatury r) const {
    TExtStringGrid* k = klawisze(r);
    auto lista = [](TExtStringGrid* g) { return g->Combobox()->view()->isVisible(); };
    return std::to_string(k->Col()) + "," + std::to_string(k->Row()) + " " +
           definicja(r)->Cells(1, 0) + (lista(k) || lista(definicja(r)) ? " lista" : "");
  }
};

}  // namespace

TEST_P(KlawiszeKolkoTest, MiddleDragOverTheKeysChangesNothing) {
  const RodzinaOkna& p = GetParam();
  otworz(p.r);
  wybierzKlawisz(p.r, p.kolA, p.wierszA);
  TExtStringGrid* k = klawisze(p.r);
  const std::string przed = wybrane(p.r);
  const QPoint z = srodek(k, p.kolA, p.wierszA);
  QTest::mousePress(k->viewport(), Qt::MiddleButton, {}, z);
  EXPECT_FALSE(k->WheelPanning());
  const int bok = RozmiarKomorkiKlawisza(p.r);
  przesunSrodkowym(k, z, QPoint(0, bok * 3 / 2));
  przesunSrodkowym(k, z, QPoint(bok * 3 / 2, 0));
  QTest::mouseRelease(k->viewport(), Qt::MiddleButton, {}, z);
  QApplication::processEvents();
  EXPECT_EQ(wybrane(p.r), przed);
  EXPECT_FALSE(k->WheelPanning());
}

TEST_P(KlawiszeKolkoTest, CtrlWheelKeepsTheCellsOverTheDrawing) {
  const RodzinaOkna& p = GetParam();
  otworz(p.r);
  TExtStringGrid* k = klawisze(p.r);
  const int bok = RozmiarKomorkiKlawisza(p.r);
  const QPoint z = srodek(k, p.kolA, p.wierszA);
  kolko(k, z, Qt::ControlModifier);
  kolko(k, z, Qt::ControlModifier);
  EXPECT_EQ(k->ZoomFactor, 0);
  for (int c = 0; c < k->ColCount(); ++c) EXPECT_EQ(k->ColWidths(c), bok) << c;
  for (int w = 0; w < k->RowCount(); ++w) EXPECT_EQ(k->RowHeights(w), bok) << w;
}

// A keyboard grid made to pan as other grids do: the click on the definition grid's kind ends
// panning and does not reach the kind's cell, and the key chosen stays.
TEST_P(KlawiszeKolkoTest, AClickOnTheKindEndsPanningAndChoosesNothing) {
  const RodzinaOkna& p = GetParam();
  otworz(p.r);
  wybierzKlawisz(p.r, p.kolA, p.wierszA);
  TExtStringGrid* k = klawisze(p.r);
  k->IntelliPan = ipVertical;
  const std::string przed = wybrane(p.r);
  const QPoint z = srodek(k, p.kolA, p.wierszA);
  QTest::mousePress(k->viewport(), Qt::MiddleButton, {}, z);
  ASSERT_TRUE(k->WheelPanning());
  QTest::mouseRelease(k->viewport(), Qt::MiddleButton, {}, z);
  // On the way to the kind's cell the mouse leaves the keys.
  TExtStringGrid* d = definicja(p.r);
  const QPoint typ = srodek(d, 1, 1);
  QCursor::setPos(d->viewport()->mapToGlobal(typ));
  QTest::mouseMove(d->viewport(), typ);
  for (int i = 0; i < 5; ++i) k->Perform(WM_TIMER, 999, 0);
  QTest::mouseClick(d->viewport(), Qt::LeftButton, {}, typ);
  QApplication::processEvents();
  EXPECT_FALSE(k->WheelPanning());
  EXPECT_EQ(wybrane(p.r), przed);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rodziny, KlawiszeKolkoTest, ::testing::ValuesIn(kRodzinyOkna),
                         NazwaRodziny);
