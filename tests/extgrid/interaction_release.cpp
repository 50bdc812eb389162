// The left release, the double click and the right button.
#include <string>
#include <vector>

#include "tests/extgrid/interaction_support.h"

namespace {

// ReleaseTest drives the left button with a separate press and release, so a test can check what
// happens between them. It can also place a button inside a cell and find that button on screen.
class ReleaseTest : public ExtGridInputTest {
 protected:
  void press(QPoint p) { QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p); }
  void release(QPoint p) { QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p); }
  // Asks the grid for the button's rectangle and returns its middle, rounding down with integer
  // division; for example, Left 10 and Right 41 give x = 25.
  QPoint onButton(int c, int r) {
    TRect br;
    grid->ButtonRect(c, r, br);
    return QPoint((br.Left + br.Right) / 2, (br.Top + br.Bottom) / 2);
  }
  void addButton(int c, int r) {
    TCellGraphic* g = grid->CreateCellGraphic(c, r);
    g->CellType = ctButton;
    // The two sizes share one int: one in the high 16 bits and one in the low 16, so each must
    // stay below 65536 or it spills into the other half.
    g->CellIndex = (12 << 16) | 30;  // 30 wide, 12 high
    // The offset is packed the same way, with y in the high half and x in the low half.
    g->CellValue = (3 << 16) | 5;    // at (5, 3) in the cell
  }
};

TEST_F(ReleaseTest, CellButtonIsPushedOnPressAndClickedOnRelease) {
  addButton(2, 2);
  std::vector<std::pair<int, int>> clicked;
  grid->OnButtonClick = [&](TObject*, int c, int r) { clicked.emplace_back(c, r); };
  setCur(1, 1);
  const QPoint p = onButton(2, 2);
  press(p);
  // A press only pushes the button: no click is reported yet, and the current cell stays at (1,
  // 1).
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  // The release over another cell still clicks the pushed button.
  release(centre(3, 3));
  EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 2}}));
  // A second release without a press clicks nothing.
  release(p);
  // The release clears the pushed state, so a later release reports nothing until a new press
  // pushes the button again.
  EXPECT_EQ(clicked.size(), 1u);
}

// When editing is off and OnCanEditCell refuses, a click on the button is ignored. Setting
// NoDisabledButtonLook makes the same button clickable again.
TEST_F(ReleaseTest, ButtonOfACellThatCannotBeEditedIsNotClicked) {
  addButton(2, 2);
  TGridOptions o = grid->Options();
  o.Exclude(goEditing);
  grid->setOptions(o);
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  int clicks = 0;
  grid->OnButtonClick = [&](TObject*, int, int) { ++clicks; };
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onButton(2, 2));
  EXPECT_EQ(clicks, 0);
  grid->ControlLook.NoDisabledButtonLook = true;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, onButton(2, 2));
  EXPECT_EQ(clicks, 1);
}

// Editing is turned off, and OnClick fires exactly once per release, both on a normal cell and on
// a fixed header cell in row 0.
TEST_F(ReleaseTest, EachReleaseClicksOnceOnNormalAndFixedCells) {
  int clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  TGridOptions o = grid->Options();
  o.Exclude(goEditing);
  grid->setOptions(o);
  click(2, 2);
  EXPECT_EQ(clicks, 1);
  click(2, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ReleaseTest, DoubleClickReportsTheCellRowFirst) {
  std::vector<std::pair<int, int>> seen;
  // The handler receives the row first and the column second, so a double click at column 3, row 2
  // is recorded as {2, 3}.
  grid->OnDblClickCell = [&](TObject*, int r, int c) { seen.emplace_back(r, c); };
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(3, 2));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}}));
}

TEST_F(ReleaseTest, DoubleClickOnAHeaderBorderSizesTheColumnAndTheReleaseDoesNotSort) {
  TGridOptions o = grid->Options();
  o.Include(goColSizing);
  grid->setOptions(o);
  grid->SortSettings.Show = true;
  grid->setCells(2, 2, "a much longer text than the column is wide");
  std::vector<int> sized;
  int sorts = 0;
  grid->OnEndColumnSize = [&](TObject*, int c) { sized.push_back(c); };
  grid->OnClickSort = [&](TObject*, int) { ++sorts; };
  const int before = grid->ColWidths(2);
  const TRect r = grid->CellRect(2, 0);
  // The point lies 2 pixels inside the header cell's right edge, which is where column sizing
  // picks up the border.
  const QPoint border(r.Right - 2, (r.Top + r.Bottom) / 2);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, border);
  // The double click sizes column 2 to fit its long text and reports column 2 once. The release
  // that ends the double click starts no sort.
  EXPECT_EQ(sized, (std::vector<int>{2}));
  EXPECT_GT(grid->ColWidths(2), before);
  EXPECT_EQ(sorts, 0);
}

TEST_F(ReleaseTest, ReleaseOnTheSortRowAsksAndAnnouncesTheSort) {
  grid->SortSettings.Show = true;
  std::vector<int> asked;
  std::vector<int> sorted;
  bool allow = false;
  // OnCanSort is asked about every click on the sort row, and its flag decides the outcome: the
  // first click, with allow false, is asked about but not sorted.
  grid->OnCanSort = [&](TObject*, int c, bool& d) {
    asked.push_back(c);
    d = allow;
  };
  grid->OnClickSort = [&](TObject*, int c) { sorted.push_back(c); };
  click(2, 0);
  allow = true;
  click(3, 0);
  EXPECT_EQ(asked, (std::vector<int>{2, 3}));
  EXPECT_EQ(sorted, (std::vector<int>{3}));
}

TEST_F(ReleaseTest, RightClickSelectsTheCellWhenAskedAndReportsIt) {
  std::vector<std::pair<int, int>> seen;
  // The right-click handler also takes the row first. Both right clicks are reported, whether or
  // not they select the cell.
  grid->OnRightClickCell = [&](TObject*, int r, int c) { seen.emplace_back(r, c); };
  setCur(1, 1);
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, centre(3, 2));
  // Without SelectOnRightClick, the current cell stays put; with it, the current cell moves to the
  // clicked cell.
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  grid->MouseActions.SelectOnRightClick = true;
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, centre(3, 2));
  EXPECT_EQ(cur(), (TGridCoord{3, 2}));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}, {2, 3}}));
}

TEST_F(ReleaseTest, CheckBoxReleaseReportsTheState) {
  // The check box starts unchecked, so the release reports the new state, true.
  grid->AddCheckBox(2, 3, false, false);
  std::vector<bool> ups;
  grid->OnCheckBoxMouseUp = [&](TObject*, int, int, bool s) { ups.push_back(s); };
  const QPoint p = onCheckBox(2, 3);
  // onCheckBox returns (-1, -1) when no pixel of the cell hits the box, and this assertion stops
  // the test before it clicks there.
  ASSERT_GE(p.x(), 0);
  clickAt(p);
  EXPECT_EQ(ups, (std::vector<bool>{true}));
}

}  // namespace
