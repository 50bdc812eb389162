// The goods window's grid under Ctrl with Home, End, Page Up and Page Down, pressed as a user
// does in a cell of each kind of editor: the grid's own keys, not the window's page keys.
#include <QApplication>
#include <QTest>

#include "devicelink/D2BCKonw.h"
#include "tests/editors/okno_towarow_support.h"

namespace {
class GoodsWindowCtrlKeysTest : public GoodsWindowTest {
 protected:
  void SetUp() override {
    GoodsWindowTest::SetUp();
    MaksymalnaIloscPLUWKasie = 0;
    okno->WypelnijStringGridTowarami(1, 26);
    okno->setKeyPreview(true);
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    okno->FormShow(nullptr);
    QApplication::processEvents();
  }
  // Ctrl is pressed first and let go last, as a user's hand does.
  void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyPress(f ? f : okno->sgTowary, k, m);
    f = QApplication::focusWidget();
    QTest::keyRelease(f ? f : okno->sgTowary, k, m);
    QApplication::processEvents();
  }
  void goTo(int col, int row) {
    g()->setRow(row);
    g()->setCol(col);
    g()->SetFocus();
    QApplication::processEvents();
  }
  TColStringGrid* g() { return okno->sgTowary; }
};
}  // namespace

TEST_F(GoodsWindowCtrlKeysTest, CtrlKeysAreTheGridsOwnInEveryColumn) {
  struct Column {
    const char* what;
    int col;
  };
  for (const Column c : {Column{"name (edit)", K::kNazwa}, Column{"price (edit)", K::kCena},
                         Column{"group (list)", K::kGrupa}, Column{"PLU (no editor)", K::kPLU}}) {
    SCOPED_TRACE(c.what);
    goTo(c.col, 100);
    press(Qt::Key_End);
    EXPECT_EQ(g()->Row(), g()->RowCount() - 1);
    EXPECT_EQ(g()->Col(), g()->ColCount() - 1);

    goTo(c.col, 100);
    press(Qt::Key_Home);
    EXPECT_EQ(g()->Row(), 1);
    EXPECT_EQ(g()->Col(), 0);

    goTo(c.col, 100);
    const int top = g()->TopRow();
    press(Qt::Key_PageDown);
    EXPECT_EQ(g()->TopRow(), top);
    EXPECT_EQ(g()->Row(), top + g()->VisibleRowCount() - 1);
    press(Qt::Key_PageUp);
    EXPECT_EQ(g()->TopRow(), top);
    EXPECT_EQ(g()->Row(), top);
  }
}

TEST_F(GoodsWindowCtrlKeysTest, WithoutCtrlTheWindowsPageKeysStay) {
  goTo(K::kNazwa, 100);
  press(Qt::Key_End, Qt::NoModifier);
  EXPECT_EQ(g()->Row(), 65535);
  EXPECT_EQ(g()->Col(), K::kNazwa);
  press(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(g()->Row(), 1);
  press(Qt::Key_PageDown, Qt::NoModifier);
  EXPECT_EQ(g()->Row(), 26);
}
