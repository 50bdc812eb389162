/*
 * Checks that TOknoWyborTowaru's sibling window TOknoZakresTowarow closes with mrOk on Return in
 * seOd and mrCancel on Escape, that bOK and bCofnij set those results, and that a fresh window has
 * an empty caption, seOd at 1 and seDo's minimum at 0.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "editors/s_e_zakres.h"
#include "tests/support/fixture.h"

using ZakresTest = MarbolTest;

TEST_F(ZakresTest, EnterInTheFromFieldAcceptsAndEscapeCancels) {
  struct Case {
    Qt::Key key;
    int result;
  };
  for (const Case c : {Case{Qt::Key_Return, mrOk}, Case{Qt::Key_Escape, mrCancel}}) {
    TOknoZakresTowarow okno;
    okno.Show();
    okno.seOd->setFocus();
    QTest::keyClick(okno.seOd, c.key);
    EXPECT_EQ(okno.ModalResult(), c.result);
  }
}

TEST_F(ZakresTest, ButtonsCloseWithTheirResults) {
  TOknoZakresTowarow okno;
  EXPECT_EQ(okno.Caption(), "");
  EXPECT_EQ(okno.seOd->Value(), 1);
  EXPECT_EQ(okno.seDo->MinValue(), 0);
  okno.bOK->Click();
  EXPECT_EQ(okno.ModalResult(), mrOk);
  okno.bCofnij->Click();
  EXPECT_EQ(okno.ModalResult(), mrCancel);
}
