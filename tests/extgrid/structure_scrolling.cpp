// Column stretching fills the client width with one column.
#include "extgrid/display/HintWindow.h"
#include "tests/extgrid/support.h"

namespace {

class StretchTest : public ExtGridTest {
 protected:
  // A fixed client area, so the expected widths can be derived from ClientWidth.
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 400, 200);
  }
};

TEST_F(StretchTest, OneColumnTakesTheWholeClientWidth) {
  grid->SetColCountEx(1);
  grid->setFixedCols(0);
  grid->ColumnSize.Stretch = true;
  // With no fixed column, the single column gets the whole client width.
  grid->StretchColumn(-1);
  EXPECT_EQ(grid->ColWidths(0), grid->ClientWidth());
}

TEST_F(StretchTest, TheStretchedColumnEndsOnePixelShort) {
  grid->SetColCountEx(3);
  for (int c = 0; c < 3; ++c) grid->setColWidths(c, 20);
  grid->ColumnSize.Stretch = true;
  grid->StretchColumn(-1);
  // Three columns of 20: the last gets the client width less the other 40, and 1 less again.
  EXPECT_EQ(grid->ColWidths(2), grid->ClientWidth() - 40 - 1);
  EXPECT_TRUE(grid->ColumnStretched());
}

TEST_F(StretchTest, WideOtherColumnsFallBackToTheDefaultWidth) {
  grid->SetColCountEx(3);
  grid->setColWidths(0, 50);
  grid->setColWidths(1, grid->ClientWidth());
  grid->ColumnSize.Stretch = true;
  // Column 1 already fills the client width, leaving no room, so column 2 falls back to
  // DefaultColWidth.
  grid->StretchColumn(2);
  EXPECT_EQ(grid->ColWidths(2), grid->DefaultColWidth());
}

TEST_F(StretchTest, AColumnPastTheEndIsLeftAlone) {
  grid->ColumnSize.Stretch = true;
  const int w = grid->ColWidths(grid->ColCount() - 1);
  // An index one past the last column throws nothing and changes no width.
  EXPECT_NO_THROW(grid->StretchColumn(grid->ColCount()));
  EXPECT_EQ(grid->ColWidths(grid->ColCount() - 1), w);
}

}  // namespace

// ---- sizing by the mouse, scroll hints and scrolling while dragging ----

namespace {

// Exposes the grabbed column and row as the mouse handling leaves them.
class SizingGrid : public TExtStringGrid {
 public:
  using TExtStringGrid::Colclicked;
  using TExtStringGrid::Colclickedsize;
  using TExtStringGrid::Rowclicked;
  using TExtStringGrid::Rowclickedsize;
  using TExtStringGrid::TExtStringGrid;
};

class MouseSizingTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    // A second grid with host as its parent, so the protected sizing fields can be set directly.
    sized = new SizingGrid(host.get());
    sized->SetBounds(0, 0, 500, 300);
    sized->SetColCountEx(4);
    for (int c = 0; c < 4; ++c) sized->setColWidths(c, 50);
  }
  // A column border grabbed at Width and let go at the new width.
  void sizeColumn(int ACol, int NewWidth) {
    // Sets the fields that the mouse handling leaves; the setColWidths call that follows then ends
    // the sizing.
    sized->Colclicked = ACol;
    sized->Colclickedsize = sized->ColWidths(ACol);
    sized->ColSized = true;
    sized->setColWidths(ACol, NewWidth);
  }
  SizingGrid* sized = nullptr;
};

TEST_F(MouseSizingTest, AllColumnSizeScalesTheOtherNormalColumns) {
  sized->setColWidths(3, 31);
  sized->MouseActions.AllColumnSize = true;
  sizeColumn(1, 100);
  // Column 0 is fixed and keeps 50. Column 1 grew from 50 to 100, a factor of 2, so column 2 goes
  // from 50 to 100 and column 3 from 31 to 62.
  EXPECT_EQ(sized->ColWidths(0), 50);
  EXPECT_EQ(sized->ColWidths(1), 100);
  EXPECT_EQ(sized->ColWidths(2), 100);
  EXPECT_EQ(sized->ColWidths(3), 62);
  // Ending the sizing clears the grabbed column to -1.
  EXPECT_EQ(sized->Colclicked, -1);
}

TEST_F(MouseSizingTest, WithoutAllColumnSizeOnlyTheGrabbedColumnChanges) {
  sizeColumn(1, 100);
  EXPECT_EQ(sized->ColWidths(2), 50);
}

TEST_F(MouseSizingTest, TheOwnerMayCorrectTheWidthAndIsToldTheSizingEnded) {
  sized->MouseActions.AllColumnSize = true;
  std::vector<int> ended;
  sized->OnEndColumnSize = [&](TObject*, int ACol) { ended.push_back(ACol); };
  // The handler forces width 80 for the grabbed column; OnEndColumnSize is expected to fire once,
  // with column 1.
  sized->OnUpdateColumnSize = [](TObject*, int, int& AWidth) { AWidth = 80; };
  sizeColumn(1, 100);
  EXPECT_EQ(sized->ColWidths(1), 80);
  // Scaled once, by the width the mouse gave, not again by the corrected one.
  EXPECT_EQ(sized->ColWidths(2), 100);
  EXPECT_EQ(ended, (std::vector<int>{1}));
}

TEST_F(MouseSizingTest, AllRowSizeScalesTheOtherNormalRows) {
  sized->SetRowCountEx(4);
  for (int r = 0; r < 4; ++r) sized->setRowHeights(r, 20);
  sized->MouseActions.AllRowSize = true;
  sized->Rowclicked = 2;
  sized->Rowclickedsize = 20;
  sized->Rowsized = true;
  sized->setRowHeights(2, 30);
  // Row 0 is fixed and keeps 20. Row 2 went from 20 to 30, so rows 1 and 3 also go to 30.
  EXPECT_EQ(sized->RowHeights(0), 20);
  EXPECT_EQ(sized->RowHeights(1), 30);
  EXPECT_EQ(sized->RowHeights(3), 30);
}

class ScrollTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 400, 200);
    grid->SetRowCountEx(100);
    grid->SetColCountEx(30);
    // The grid is shown before any scroll message is sent.
    host->show();
  }
  // Builds the message and passes it straight to WMVScroll.
  void vscroll(int code, int pos) {
    TWMScroll s;
    s.Msg = WM_VSCROLL;
    s.ScrollCode = code;
    s.Pos = pos;
    grid->WMVScroll(s);
  }
};

TEST_F(ScrollTest, VerticalThumbShowsTheRowHintUntilTheEndOfScrolling) {
  grid->ScrollHints = shVertical;
  std::string asked;
  // The handler sees the default hint first and replaces it only for row 5. Thumb position 0 gives
  // "Row : 1" and position 4 gives row 5, so the row is the position plus 1.
  grid->OnScrollHint = [&](TObject*, int ARow, std::string& hint) {
    asked = hint;
    if (ARow == 5) hint = "Wiersz 5";
  };
  vscroll(SB_THUMBTRACK, 0);
  EXPECT_EQ(asked, "Row : 1");
  ASSERT_TRUE(grid->ScrollHintShowing());
  EXPECT_EQ(grid->ScrollHintWindow()->Caption(), "Row : 1");
  vscroll(SB_THUMBTRACK, 4);
  EXPECT_EQ(grid->ScrollHintWindow()->Caption(), "Wiersz 5");
  vscroll(SB_ENDSCROLL, 0);
  EXPECT_FALSE(grid->ScrollHintShowing());
  EXPECT_FALSE(grid->ScrollHintWindow()->isVisible());
}

TEST_F(ScrollTest, WithScrollSynchTheGridFollowsTheThumbWhileDragged) {
  vscroll(SB_THUMBTRACK, 20);
  const int without = grid->TopRow();
  grid->ScrollSynch = true;
  // With ScrollSynch, thumb position 20 makes row 21 the top row at once; without it, the top row
  // is not 21.
  vscroll(SB_THUMBTRACK, 20);
  EXPECT_EQ(grid->TopRow(), 21);
  EXPECT_NE(without, 21);
}

TEST_F(ScrollTest, DraggingNearTheTopScrollsUpOneRowPerTick) {
  grid->setTopRow(3);
  grid->DragScrollOptions.Active = true;
  // y = 10 falls in the top margin; each DragTimerProc tick then scrolls up one row.
  grid->DragOverScroll(100, 10, false);
  grid->DragTimerProc();
  EXPECT_EQ(grid->TopRow(), 2);
  grid->DragTimerProc();
  grid->DragTimerProc();
  // From 2, the two further ticks bring the top row only to 1; the second tick does not move it.
  EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(ScrollTest, ADragScrollHandlerCanHoldTheGridStill) {
  grid->setTopRow(3);
  grid->setLeftCol(3);
  grid->DragScrollOptions.Active = true;
  int calls = 0;
  grid->OnDragScroll = [&](TObject*, int, int, int& Dir, bool& CanScroll) {
    ++calls;
    // The first call refuses to scroll, so nothing moves. The second allows it and turns the
    // direction to the left, so LeftCol goes from 3 to 2 while TopRow stays 3.
    CanScroll = calls > 1;
    Dir = TExtStringGrid::dsdLeft;
  };
  grid->DragOverScroll(100, 10, false);
  grid->DragTimerProc();
  EXPECT_EQ(grid->TopRow(), 3);
  EXPECT_EQ(grid->LeftCol(), 3);
  grid->DragTimerProc();
  EXPECT_EQ(grid->TopRow(), 3);
  EXPECT_EQ(grid->LeftCol(), 2);
}

TEST_F(ScrollTest, NoDragScrollingOutsideTheMarginsOrWhenSwitchedOff) {
  grid->setTopRow(3);
  grid->DragOverScroll(200, 100, false);
  grid->DragScrollOptions.Active = true;
  // y = 100 is mid height and outside the margins; the first call is made before Active is set,
  // and the last one passes true as its third argument. None of the three calls scrolls.
  grid->DragOverScroll(200, 100, false);
  grid->DragOverScroll(200, 10, true);
  EXPECT_EQ(grid->TopRow(), 3);
}

}  // namespace
