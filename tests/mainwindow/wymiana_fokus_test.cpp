// The keyboard focus after a run of the data page: back on the control the user started the run
// from, also when the run showed the goods range window and disabled the page's controls while
// that window was active.
#include <QApplication>
#include <QTest>

#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace {
class WymianaFokus : public WymianaTest {
 protected:
  void SetUp() override {
    WymianaTest::SetUp();
    W->pcGlowna->setActivePage(W->tsDane);
    W->show();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
  }
  void TearDown() override {
    W->hide();
    WymianaTest::TearDown();
  }
  // The range window shown over the main window and confirmed by Enter, as the user does.
  void zakresKlawiszem() {
    modalAnswers.push_back([](TForm& f) {
      f.show();
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      const int wynik = f.ModalResult();
      f.hide();
      return wynik;
    });
  }
};
}  // namespace

TEST_F(WymianaFokus, AfterARunTheFocusIsBackOnTheButtonThatStartedIt) {
  struct Przypadek {
    const char* nazwa;
    std::initializer_list<int> wiersze;
    bool zakresOkna;
    Qt::Key klawisz;
  } przypadki[] = {
      {"goods with the range window, Space", {1}, true, Qt::Key_Space},
      {"goods with the range window, Enter", {1, 2}, true, Qt::Key_Return},
      {"groups, Space", {2}, false, Qt::Key_Space},
  };
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "SOL"), GoodsLine(2, "CUKIER")}));
  W->rgOperacja->setItemIndex(Odczyt);
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    boxes.clear();
    modals.clear();
    tylko(p.wiersze);
    if (p.zakresOkna) zakresKlawiszem();
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
    W->KlawOZK->setFocus(Qt::TabFocusReason);
    QTest::keyClick(W->KlawOZK, p.klawisz);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.rfind("Zakończono odczyt danych", 0), 0u) << boxes.back().text;
    EXPECT_EQ(modals.size(), p.zakresOkna ? 1u : 0u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
    EXPECT_EQ(QApplication::focusWidget(), W->KlawOZK)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("no control"));
  }
}
