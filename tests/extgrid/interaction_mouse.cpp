// The left press: the click question, check boxes, direct editing and clicks on fixed cells.
#include <string>
#include <vector>

#include "tests/extgrid/interaction_support.h"

namespace {

class MouseTest : public ExtGridInputTest {};

TEST_F(MouseTest, RefusedClickDoesNothingAtAll) {
  int mouseDowns = 0;
  int clicks = 0;
  grid->OnCanClickCell = [](TObject*, int, int, bool& a) { a = false; };
  grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
  grid->OnClickCell = [&](TObject*, int, int) { ++clicks; };
  setCur(1, 1);
  click(3, 3);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  EXPECT_EQ(mouseDowns, 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(MouseTest, ClickMovesTheCurrentCellAndReportsRowThenColumn) {
  std::vector<std::pair<int, int>> clicks;
  grid->OnCanClickCell = [](TObject*, int r, int c, bool&) {
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 3);
  };
  grid->OnClickCell = [&](TObject*, int r, int c) { clicks.emplace_back(r, c); };
  setCur(1, 1);
  click(3, 2);
  EXPECT_EQ(cur(), (TGridCoord{3, 2}));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_FALSE(editorShown());
}

TEST_F(MouseTest, ClickOnACheckBoxTogglesItAndMakesTheCellCurrent) {
  grid->AddCheckBox(2, 3, false, false);
  std::vector<bool> states;
  grid->OnCheckBoxClick = [&](TObject*, int, int, bool s) { states.push_back(s); };
  setCur(1, 1);
  const QPoint p = onCheckBox(2, 3);
  ASSERT_GE(p.x(), 0);
  clickAt(p);
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
  clickAt(p);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  bool state = true;
  grid->GetCheckBoxState(2, 3, state);
  EXPECT_FALSE(state);
}

TEST_F(MouseTest, DirectEditOpensTheEditorWithOneClickButNotOnABorder) {
  grid->MouseActions.DirectEdit = true;
  setCur(1, 1);
  click(2, 2);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(editorText(), "b2");
  key(Qt::Key_Escape);
  const TRect r = grid->CellRect(3, 3);
  clickAt(QPoint(r.Left + 2, (r.Top + r.Bottom) / 2));
  EXPECT_EQ(cur(), (TGridCoord{3, 3}));
  EXPECT_FALSE(editorShown());
}

TEST_F(MouseTest, SecondClickOnTheCurrentCellOpensTheEditor) {
  setCur(1, 1);
  click(2, 1);
  EXPECT_FALSE(editorShown());
  click(2, 1);
  EXPECT_TRUE(editorShown());
}

TEST_F(MouseTest, ClickOnAnotherCellEndsTheEditAndStoresTheText) {
  setCur(1, 1);
  type("new");
  ASSERT_TRUE(editorShown());
  click(3, 3);
  EXPECT_EQ(grid->Cells(1, 1), "new");
  EXPECT_EQ(cur(), (TGridCoord{3, 3}));
}

TEST_F(MouseTest, ClickOnACellTheGridCallsFixedOnlyReportsTheClick) {
  grid->OnIsFixedCell = [](TObject*, int r, int c, bool& f) { f = c == 3 && r == 3; };
  int clicks = 0;
  grid->OnClickCell = [&](TObject*, int, int) { ++clicks; };
  setCur(1, 1);
  click(3, 3);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
