// Focus, the painting lock, the grid timer and the scroll follow-up of the editors.
#include <QLineEdit>
#include <memory>
#include <string>

#include "extgrid/interaction/grid_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class FocusTest : public ExtGridInputTest {
 protected:
  // Delivers one timer message straight to the grid, carrying the grid's own timer id, as the
  // timer itself would.
  void tick() { grid->Perform(WM_TIMER, static_cast<WPARAM>(grid->GridTimerID()), 0); }
};

TEST_F(FocusTest, AlwaysEditOpensTheEditorWhenTheFocusComesBack) {
  // A second focusable widget in the host lets the grid lose the focus and get it back.
  auto* other = new QLineEdit(host.get());
  other->move(0, 320);
  other->show();
  // The editor exists once an edit was opened and closed.
  key(Qt::Key_F2);
  key(Qt::Key_Escape);
  grid->Navigation.AlwaysEdit = true;
  setCur(2, 2);
  // With AlwaysEdit on, losing the focus shows no editor; getting it back opens the editor on
  // (2,2) with "b2".
  other->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(editorShown());
  grid->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "b2");
}

TEST_F(FocusTest, GridWithOnlyItsFixedRowHidesTheSelectionOnFocus) {
  auto* other = new QLineEdit(host.get());
  other->show();
  grid->FixedRowAlways = true;
  // With FixedRowAlways and a row count of one, only the fixed row is left; the test expects the
  // focus to hide the selection.
  grid->SetRowCountEx(1);
  other->setFocus();
  QApplication::processEvents();
  grid->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(grid->SelHidden());
}

TEST_F(FocusTest, IncrementalSearchTextIsForgottenAfterFourTicks) {
  ASSERT_NE(grid->GridTimerID(), 0);
  grid->Navigation.AutoGotoIncremental = true;
  grid->SearchInc = "ab";
  // Counting from SearchTics 0, the search text survives three ticks and is cleared on the fourth.
  grid->SearchTics = 0;
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(grid->SearchInc, "ab");
  tick();
  EXPECT_EQ(grid->SearchInc, "");
  EXPECT_GE(grid->TimerTicks(), 4);
}

TEST_F(FocusTest, BlinkPhaseFlipsOnEveryTickWhileBlinking) {
  const bool before = grid->GridBlink();
  tick();
  // Without EnableBlink a tick leaves the phase as it is; with it, each tick flips the phase.
  EXPECT_EQ(grid->GridBlink(), before);
  grid->EnableBlink = true;
  tick();
  EXPECT_NE(grid->GridBlink(), before);
  tick();
  EXPECT_EQ(grid->GridBlink(), before);
}

TEST_F(FocusTest, PaintingLockCountsAndEndUpdateNeverGoesBelowZero) {
  int paints = 0;
  grid->OnPainted = [&](TObject*) { ++paints; };
  // Two BeginUpdate calls give a count of 2, and repaints while the lock is held do not reach
  // OnPainted.
  grid->BeginUpdate();
  grid->BeginUpdate();
  EXPECT_EQ(grid->UpdateCount(), 2);
  grid->InvalidateGrid();
  grid->viewport()->repaint();
  EXPECT_EQ(paints, 0);
  grid->EndUpdate();
  grid->EndUpdate();
  // The third EndUpdate finds the count at zero and leaves it there.
  grid->EndUpdate();
  EXPECT_EQ(grid->UpdateCount(), 0);
  grid->viewport()->repaint();
  EXPECT_GE(paints, 1);
  // ResetUpdate brings the count back to 0 after StartUpdate.
  grid->StartUpdate();
  grid->ResetUpdate();
  EXPECT_EQ(grid->UpdateCount(), 0);
}

class ScrollFollowTest : public ExtGridInputTest {
 protected:
  // Forty rows, with "5" in column 2 of rows 1 to 39, give the grid room to scroll.
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->SetRowCountEx(40);
    for (int r = 1; r < 40; ++r) grid->setCells(2, r, "5");
  }
};

TEST_F(ScrollFollowTest, ScrollingClosesTheSpinEditorAndWritesItsValue) {
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edSpinEdit; };
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->SpinEdit()->isVisible());
  grid->SpinEdit()->setValue(7);
  // Scrolling is expected to close the spin editor and write its 7 into the cell; postedMessages
  // then delivers the queued end-of-edit messages.
  grid->setTopRow(10);
  EXPECT_FALSE(grid->SpinEdit()->isVisible());
  EXPECT_FALSE(grid->EditMode());
  EXPECT_EQ(grid->Cells(2, 2), "7");
  postedMessages();
}

TEST_F(ScrollFollowTest, ScrollingKeepsTheTextEditorOpen) {
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  // Scrolling with the text editor open is expected to leave it shown.
  grid->setTopRow(2);
  EXPECT_TRUE(editorShown());
}

}  // namespace
