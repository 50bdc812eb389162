// A grid whose editor is always shown, as a user reaches it with the mouse: the editor takes the
// first click and the keys after it, within the cell's edit mask.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "platform/grids.h"
#include "tests/support/fixture.h"

namespace {

using AlwaysShownEditorTest = MarbolTest;

// A grid whose editor is always shown, in a window with a button after it: the first click on a
// cell puts the caret there, and the digits typed next go in, as many as the cell's mask holds.
TEST_F(AlwaysShownEditorTest, TheFirstClickIntoAnAlwaysShownEditorTakesTheTypedDigits) {
  auto window = std::make_unique<QWidget>();
  window->resize(320, 200);
  auto* before = new QPushButton(QStringLiteral("przed"), window.get());
  before->setGeometry(0, 170, 100, 24);
  auto* grid = new TStringGrid(window.get());
  grid->SetBounds(0, 0, 300, 160);
  grid->setColCount(3);
  grid->setRowCount(6);
  grid->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                goRangeSelect, goEditing, goAlwaysShowEditor});
  grid->OnGetEditMask = [](TObject*, int c, int, std::string& v) {
    if (c > 0) v = "000;1;0";
  };
  for (int r = 1; r < 6; ++r) grid->setCells(1, r, "100");
  auto* after = new QPushButton(QStringLiteral("po"), window.get());
  after->setGeometry(110, 170, 100, 24);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  before->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(before->hasFocus());

  const TRect r = grid->CellRect(1, 3);
  const QPoint at = grid->viewport()->mapTo(window.get(), QPoint(r.Left + 5, r.Top + 5));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(grid->Row(), 3);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
  for (char c : std::string("4x2")) QTest::keyClick(QApplication::focusWidget(), c);
  EXPECT_EQ(grid->InplaceEditor()->Text(), "42");
  QTest::keyClick(QApplication::focusWidget(), '7');
  QTest::keyClick(QApplication::focusWidget(), '9');
  EXPECT_EQ(grid->InplaceEditor()->Text(), "427");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(grid->Cells(1, 3), "427");
  EXPECT_EQ(grid->Cells(1, 4), "100") << "the cell below opens as it was";
  // A click on the current cell puts the caret there; the masked field is typed over.
  const TRect r1 = grid->CellRect(1, 4);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                    grid->viewport()->mapTo(window.get(), QPoint(r1.Left + 2, r1.Top + 5)));
  EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
  QTest::keyClick(QApplication::focusWidget(), '0');
  QTest::keyClick(QApplication::focusWidget(), '7');
  EXPECT_EQ(grid->InplaceEditor()->Text(), "070");
  // A second click, on another cell, as well.
  const TRect r2 = grid->CellRect(2, 2);
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                    grid->viewport()->mapTo(window.get(), QPoint(r2.Left + 5, r2.Top + 5)));
  EXPECT_EQ(QApplication::focusWidget(), grid->InplaceEditor());
  QTest::keyClick(QApplication::focusWidget(), '5');
  EXPECT_EQ(grid->InplaceEditor()->Text(), "5");
}

}  // namespace
