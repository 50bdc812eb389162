// The newer settings window's group grid "Rabaty i narzuty" as a user reaches it with the mouse:
// the first click on a limit cell keeps the focus in the grid's editor, the digits typed next go
// into the cell within its mask "000;1;0", and what the cell took reaches rngrupa.txt.
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "tests/settings/ustawienia_support.h"

namespace {

class RabatyGrupMysz : public UstawieniaTest {
 protected:
  void SetUp() override {
    UstawieniaTest::SetUp();
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    okno->pcKestrNowa->setActivePage(okno->tsRabatyNarzuty);
  }
  void TearDown() override {
    okno->hide();
    UstawieniaTest::TearDown();
  }
  // A click on the cell as the window system gives it.
  void kliknij(int Kol, int Wiersz) {
    TStringGrid* g = okno->sgRabatNarzut;
    const TRect r = g->CellRect(Kol, Wiersz);
    const QPoint p = g->viewport()->mapTo(okno.get(), QPoint(r.Left + 5, r.Top + 5));
    QTest::mouseClick(okno->windowHandle(), Qt::LeftButton, {}, p);
  }
};

TEST_F(RabatyGrupMysz, PierwszeKlikniecieWKomorkeBierzeWpisaneCyfry) {
  struct Przypadek {
    int Wiersz;
    const char* Wpisane;
    const char* WKomorce;
  } przypadki[] = {
      {5, "5x0", "50"},    // a letter is refused
      {6, "007", "007"},   // the mask keeps what was typed
      {7, "1234", "100"},  // three digits at most, then the limit of 100
      {8, "0099", "009"},  // a fourth digit is refused
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.Wpisane);
    // The focus elsewhere, as after a button of the window.
    okno->bDomyslne->setFocus(Qt::OtherFocusReason);
    kliknij(1, p.Wiersz);
    ASSERT_EQ(QApplication::focusWidget(), okno->sgRabatNarzut->InplaceEditor());
    for (char c : std::string(p.Wpisane)) QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(okno->sgRabatNarzut->Cells(1, p.Wiersz), p.WKomorce);
  }
  ASSERT_TRUE(ZapiszRabatNarzutDlaGrupy());
  std::vector<std::string> Linie;
  ASSERT_TRUE(ReadTextLines("rngrupa.txt", Linie));
  ASSERT_GE(Linie.size(), 11u);
  EXPECT_EQ(Linie[3 + 4], "$05\t50\t100");
  EXPECT_EQ(Linie[3 + 5], "$06\t007\t100");
  EXPECT_EQ(Linie[3 + 6], "$07\t100\t100");
  EXPECT_EQ(Linie[3 + 7], "$08\t009\t100");
}

}  // namespace
