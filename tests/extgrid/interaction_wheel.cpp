// The window procedure's own messages: the edit-done message, the combo editor's notifications,
// the mouse wheel with its zoom, and wheel panning.
#include <QWheelEvent>
#include <string>
#include <vector>

#include "extgrid/interaction/grid_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// WheelTest gives the grid 40 rows and turns editing off, so wheel turns move or scroll the grid
// instead of starting an edit.
class WheelTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->SetRowCountEx(40);
    TGridOptions o = grid->Options();
    o.Exclude(goEditing);
    grid->setOptions(o);
  }
  // One notch of the wheel over the grid; down is towards the user.
  void wheel(bool down, Qt::KeyboardModifiers m = Qt::NoModifier) {
    const QPoint local = centre(2, 2);
    // One notch is an angle delta of 120, and a negative delta means down. sendEvent delivers the
    // event at once, so the next check already sees its effect.
    QWheelEvent e(local, grid->viewport()->mapToGlobal(local), QPoint(),
                  QPoint(0, down ? -120 : 120), Qt::NoButton, m, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &e);
  }
};

// With an increment of 2, the first notch down moves row 1 to row 3. The first notch up returns to
// row 1, and the second notch up cannot pass it.
TEST_F(WheelTest, WheelMovesTheCurrentRowByTheIncrementWithinTheRows) {
  grid->MouseActions.WheelIncrement = 2;
  setCur(1, 1);
  wheel(true);
  EXPECT_EQ(cur(), (TGridCoord{1, 3}));
  wheel(false);
  wheel(false);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
}

// waScroll moves TopRow by the increment (1 to 4 and back) and leaves the current cell where it
// is.
TEST_F(WheelTest, ScrollActionMovesTheTopRowAndLeavesTheCurrentRow) {
  grid->MouseActions.SetWheelAction(waScroll);
  grid->MouseActions.WheelIncrement = 3;
  setCur(1, 1);
  wheel(true);
  EXPECT_EQ(grid->TopRow(), 4);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  wheel(false);
  EXPECT_EQ(grid->TopRow(), 1);
  // A turn up that would pass the fixed rows does nothing.
  wheel(false);
  EXPECT_EQ(grid->TopRow(), 1);
}

// Each Ctrl notch raises ZoomFactor, every column width and every row height by WheelScrl. Further
// notches stop the factor at or below 10, within one step of it.
TEST_F(WheelTest, CtrlWheelZoomsColumnsRowsAndTextWithinTenSteps) {
  const int w = grid->ColWidths(1);
  const int h = grid->RowHeights(1);
  wheel(true, Qt::ControlModifier);
  EXPECT_EQ(grid->ZoomFactor, grid->WheelScrl);
  EXPECT_EQ(grid->ColWidths(1), w + grid->WheelScrl);
  EXPECT_EQ(grid->RowHeights(1), h + grid->WheelScrl);
  for (int i = 0; i < 10; ++i) wheel(true, Qt::ControlModifier);
  EXPECT_LE(grid->ZoomFactor, 10);
  EXPECT_GT(grid->ZoomFactor, 10 - grid->WheelScrl);
}

// A middle press starts panning, and Escape ends it. With IntelliPan set to ipNone, the same press
// never starts panning.
TEST_F(WheelTest, MiddleButtonPansUntilTheNextPressOrKey) {
  setCur(1, 1);
  QTest::mousePress(grid->viewport(), Qt::MiddleButton, {}, centre(1, 1));
  ASSERT_TRUE(grid->WheelPanning());
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->WheelPanning());
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, centre(1, 1));
  // With panning switched off the middle button pans nothing.
  grid->IntelliPan = ipNone;
  QTest::mousePress(grid->viewport(), Qt::MiddleButton, {}, centre(1, 1));
  EXPECT_FALSE(grid->WheelPanning());
  QTest::mouseRelease(grid->viewport(), Qt::MiddleButton, {}, centre(1, 1));
}

TEST_F(WheelTest, EditDoneMessageReportsColumnAndRow) {
  std::vector<std::pair<int, int>> seen;
  grid->OnEditCellDone = [&](TObject*, int c, int r) { seen.emplace_back(c, r); };
  // The message carries the column in wParam and the row in lParam. It is only posted, so the
  // queue must be processed before the handler has run.
  PostMessage(grid->Handle(), WM_GRIDEDITDONE, 3, 5);
  postedMessages();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 5}}));
}

// Every cell gets a drop-down list editor holding "01" to "03". Cell (2, 2) is set to "02", and F2
// opens the editor on it.
class ComboNotifyTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edComboList; };
    grid->ClearComboString();
    for (const char* s : {"01", "02", "03"}) grid->AddComboString(s);
    grid->setCells(2, 2, "02");
    setCur(2, 2);
    key(Qt::Key_F2);
  }
};

TEST_F(ComboNotifyTest, SelectionChangeReportsRealColumnIndexAndText) {
  ASSERT_TRUE(grid->Combobox()->isVisible());
  std::vector<std::string> seen;
  // The notification reports the real column and row, the item index, and that item's text: index
  // 2 is "03".
  grid->OnComboChange = [&](TObject*, int c, int r, int i, const std::string& s) {
    seen.push_back(std::to_string(c) + "," + std::to_string(r) + "," + std::to_string(i) + "," + s);
  };
  grid->Combobox()->setItemIndex(2);
  grid->ComboNotification(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"2,2,2,03"}));
}

TEST_F(ComboNotifyTest, DirectCloseWritesTheChosenItemAndEndsTheEdit) {
  ASSERT_TRUE(grid->Combobox()->isVisible());
  std::vector<std::string> order;
  grid->OnComboCloseUp = [&](TObject*, int r, int c) {
    order.push_back("closeup " + std::to_string(r) + "," + std::to_string(c));
  };
  grid->OnEditingDone = [&](TObject*) { order.push_back("done"); };
  grid->MouseActions.DirectComboClose = true;
  grid->Combobox()->setItemIndex(0);
  // With DirectComboClose, this notification writes item 0 into the cell, hides the list, and
  // fires close-up before editing-done.
  grid->ComboNotification(8);
  EXPECT_EQ(grid->Cells(2, 2), "01");
  EXPECT_FALSE(grid->Combobox()->isVisible());
  EXPECT_EQ(order, (std::vector<std::string>{"closeup 2,2", "done"}));
  // Drains the message queue before the fixture is torn down.
  postedMessages();
}

}  // namespace
