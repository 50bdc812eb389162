// The header window's accelerator of a choice in its later openings: it puts the focus on the item
// chosen, not on the item the focus left last time.
#include <QApplication>
#include <QTest>
#include <functional>

#include "mainwindow/serwis_00.h"
#include "platform/stdctrls.h"
#include "tests/editors/naglowek_support.h"

namespace {
class NaglowekSkrot : public NaglowekTest {
 protected:
  // The window opened from the main window's button, as the user opens it, and closed after the
  // keys and clicks given.
  void otworz(const std::function<void()>& wOknie) {
    OknoGlowne->show();
    OknoGlowne->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(OknoGlowne));
    modalAnswers.push_back([this, wOknie](TForm& f) {
      f.show();
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      wOknie();
      f.hide();
      return mrCancel;
    });
    OknoGlowne->bNaglowek->Click();
    ASSERT_TRUE(modalAnswers.empty());
  }
  void TearDown() override {
    OknoGlowne->hide();
    NaglowekTest::TearDown();
  }
};
}  // namespace

// "kasa" clicked in one opening; the next opening chooses "plik", and Alt+C goes to "plik".
TEST_F(NaglowekSkrot, AltCFocusesTheChosenItemInALaterOpening) {
  TRadioGroup* g = o->RadioGroupOZ;
  otworz([g] {
    QTest::mouseClick(g->Button(1), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(QApplication::focusWidget(), g->Button(1));
  });
  otworz([this, g] {
    ASSERT_EQ(g->ItemIndex(), 0);
    ASSERT_EQ(QApplication::focusWidget(), o->EditNag[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), g->Button(0));
    // Chosen by the arrows, the accelerator follows the choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(g->ItemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_FALSE(g->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), g->Button(1));
  });
}
