// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of the program's page controls, round from the last
// to the first, whatever control of the page has the focus; the focus goes to the page turned to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "editors/s_e_klaw.h"
#include "mainwindow/serwis_00.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"

namespace {
class StronyKlawiszami : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};

// The first control of the current page that Tab would reach.
QWidget* PierwszyNaStronie(TPageControl* pc) {
  QWidget* strona = pc->ActivePage();
  for (QWidget* w = strona->nextInFocusChain(); w && w != strona; w = w->nextInFocusChain())
    if (strona->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
        w->isEnabled())
      return w;
  return nullptr;
}
}  // namespace

TEST_F(StronyKlawiszami, CtrlTabTurnsThePagesBothWays) {
  struct Okno {
    const char* nazwa;
    TForm* okno;
    TPageControl* strony;
  } okna[] = {{"main", OknoGlowne, OknoGlowne->pcGlowna},
              {"settings", fUstawieniaKestrNowa, fUstawieniaKestrNowa->pcKestrNowa}};
  for (const Okno& o : okna) {
    SCOPED_TRACE(o.nazwa);
    o.okno->show();
    o.okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.okno));
    TPageControl* pc = o.strony;
    std::vector<int> widoczne;
    for (int i = 0; i < pc->PageCount(); ++i)
      if (pc->Pages(i)->TabVisible()) widoczne.push_back(i);
    ASSERT_GE(widoczne.size(), 2u);
    const int n = static_cast<int>(widoczne.size());
    pc->setActivePageIndex(widoczne[0]);
    QApplication::processEvents();
    QWidget* w = PierwszyNaStronie(pc);
    ASSERT_NE(w, nullptr);
    w->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w);
    for (const bool wstecz : {false, true}) {
      SCOPED_TRACE(wstecz ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
      int k = 0;
      for (int krok = 1; krok <= n; ++krok) {
        const Qt::KeyboardModifiers m =
            wstecz ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        QTest::keyClick(QApplication::focusWidget(), wstecz ? Qt::Key_Backtab : Qt::Key_Tab, m);
        QApplication::processEvents();
        k = (k + (wstecz ? n - 1 : 1)) % n;
        ASSERT_EQ(pc->ActivePageIndex(), widoczne[static_cast<size_t>(k)]) << krok;
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f && (pc->ActivePage()->isAncestorOf(f) || f == pc->TabBar())) << krok;
      }
    }
    // From the tabs themselves the focus stays on the tabs.
    pc->TabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pc->TabBar(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pc->ActivePageIndex(), widoczne[1]);
    EXPECT_EQ(QApplication::focusWidget(), pc->TabBar());
    o.okno->hide();
  }
}
