// Advancing to the next editable cell after an edit.
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/extgrid/interaction_support.h"

namespace {

// Fixture for every test in this file: a 3 by 3 grid whose row 0 and column 0 the walks below
// never land on, so they move only among the four cells 1..2 by 1..2, with advancing on Enter
// switched on.
class AdvanceTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->SetColCountEx(3);
    grid->SetRowCountEx(3);
    grid->Navigation.AdvanceOnEnter = true;
  }
};

// One walk case. The start and expected end are given as X (column) and Y (row), as setCur and cur
// use them.
struct AdvanceCase {
  TAdvanceDirection dir;
  bool forward;
  TGridCoord from;
  TGridCoord to;
};

// "LeftRightForwardFrom2x1": the walk and the cell it starts from.
std::string WalkName(const AdvanceCase& c) {
  // Builds the gtest name of a case from its walk, its direction and its start cell. The start
  // cells of the eight cases are distinct within each walk, so every name is unique, as gtest
  // requires.
  return std::string(c.dir == adLeftRight ? "LeftRight" : "TopBottom") +
         (c.forward ? "Forward" : "Back") + "From" + std::to_string(c.from.X) + "x" +
         std::to_string(c.from.Y);
}

// Lets gtest print a failing case as its name plus the cell it should reach.
void PrintTo(const AdvanceCase& c, std::ostream* os) {
  *os << WalkName(c) << " to " << c.to.X << "x" << c.to.Y;
}

class AdvanceWalkTest : public AdvanceTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceWalkTest, MovesToTheNextCellAndWrapsAtTheEnd) {
  const AdvanceCase& ac = GetParam();
  grid->Navigation.AdvanceDirection = ac.dir;
  setCur(ac.from.X, ac.from.Y);
  // The fifth argument carries the case's direction. The third, false here, is the forced move
  // that WithoutAdvanceOnEnterOnlyAForcedAdvanceMoves shows working without AdvanceOnEnter.
  grid->AdvanceEdit(ac.from.X, ac.from.Y, false, false, ac.forward, false, false);
  EXPECT_EQ(cur(), ac.to);
}

// Forward left to right, 2x1 goes on to the next row at 1x2, and 2x2 wraps to 1x1. Top to bottom,
// 1x2 goes to the top of the next column at 2x1. Backward, 1x1 wraps to the last cell 2x2.
INSTANTIATE_TEST_SUITE_P(Walks, AdvanceWalkTest,
                         ::testing::Values(AdvanceCase{adLeftRight, true, {1, 1}, {2, 1}},
                                           AdvanceCase{adLeftRight, true, {2, 1}, {1, 2}},
                                           AdvanceCase{adLeftRight, true, {2, 2}, {1, 1}},
                                           AdvanceCase{adTopBottom, true, {1, 2}, {2, 1}},
                                           AdvanceCase{adTopBottom, true, {2, 2}, {1, 1}},
                                           AdvanceCase{adLeftRight, false, {1, 2}, {2, 1}},
                                           AdvanceCase{adLeftRight, false, {1, 1}, {2, 2}},
                                           AdvanceCase{adTopBottom, false, {2, 1}, {1, 2}}),
                         [](const ::testing::TestParamInfo<AdvanceCase>& info) {
                           return WalkName(info.param);
                         });

TEST_F(AdvanceTest, ReadOnlyCellIsSkippedAndTheHandlerSeesTheStartingCell) {
  // The handler takes the row before the column, so it refuses column 2 of row 1, the cell right
  // after the start.
  grid->OnCanEditCell = [](TObject*, int r, int c, bool& can) { can = !(c == 2 && r == 1); };
  int fromCol = -1;
  int fromRow = -1;
  // The handler's original row and column come first, so the test can check that they are the
  // starting cell and not the skipped one.
  grid->OnAutoAdvance = [&](TObject*, int orow, int ocol, int&, int&, bool&) {
    fromCol = ocol;
    fromRow = orow;
  };
  setCur(1, 1);
  grid->AdvanceEdit(1, 1, false, false, true, false, false);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(fromCol, 1);
  EXPECT_EQ(fromRow, 1);
}

TEST_F(AdvanceTest, HandlerRedirectsOrRefusesTheMove) {
  setCur(1, 1);
  // Writing into the new row and column redirects the move. Clearing the flag in the second
  // handler refuses it, and the cursor stays.
  grid->OnAutoAdvance = [](TObject*, int, int, int& nr, int& nc, bool&) {
    nr = 2;
    nc = 2;
  };
  grid->AdvanceEdit(1, 1, false, false, true, false, false);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  grid->OnAutoAdvance = [](TObject*, int, int, int&, int&, bool& a) { a = false; };
  grid->AdvanceEdit(2, 2, false, false, true, false, false);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
}

// With row adding refused at the last cell 2x2, the cursor goes to the first column of that same
// row, 1x2, and does not wrap to 1x1 as the plain walk does.
TEST_F(AdvanceTest, RefusedRowAddKeepsTheLastRow) {
  grid->Navigation.AdvanceInsert = true;
  grid->OnCanAddRow = [](TObject*, bool& can) { can = false; };
  setCur(2, 2);
  grid->AdvanceEdit(2, 2, false, false, true, false, false);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
}

TEST_F(AdvanceTest, AllowedRowAddAppendsARow) {
  grid->Navigation.AdvanceInsert = true;
  int added = -1;
  // The handler gets the index of the new row, 3, the old row count. The cursor then lands on its
  // first column.
  grid->OnAutoAddRow = [&](TObject*, int r) { added = r; };
  setCur(2, 2);
  grid->AdvanceEdit(2, 2, false, false, true, false, false);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(added, 3);
  EXPECT_EQ(cur(), (TGridCoord{1, 3}));
}

TEST_F(AdvanceTest, WithoutAdvanceOnEnterOnlyAForcedAdvanceMoves) {
  grid->Navigation.AdvanceOnEnter = false;
  setCur(1, 1);
  grid->AdvanceEdit(1, 1, false, false, true, false, false);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  grid->AdvanceEdit(1, 1, true, false, true, false, false);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
}

TEST_F(AdvanceTest, GridWithoutEditableCellKeepsItsCell) {
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  setCur(1, 1);
  grid->AdvanceEdit(1, 1, true, false, true, false, false);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
}

TEST_F(AdvanceTest, EnterInTheEditorStoresAndMovesOn) {
  setCur(1, 1);
  type("z");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 1), "z");
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
}

// The mask set for column 1 is filled by two digits here. After the first digit the cursor stays,
// and the second stores "42" and moves on.
TEST_F(AdvanceTest, FilledMaskedFieldMovesOnWithAdvanceAuto) {
  grid->Navigation.AdvanceAuto = true;
  grid->OnGetEditMask = [](TObject*, int c, int, std::string& m) {
    if (c == 1) m = "99;1;_";
  };
  grid->setCells(1, 1, "");
  setCur(1, 1);
  key(Qt::Key_F2);
  type("4");
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  type("2");
  EXPECT_EQ(grid->Cells(1, 1), "42");
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
}

// The move itself, or the press handed to the next cell's check box, runs a handler that raises.
struct RaiseCase {
  const char* name;
  bool toCheckBox;
  friend void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }
};

class AdvanceRaiseTest : public AdvanceTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(AdvanceRaiseTest, ARaisingHandlerLeavesTheCellChangeEventOn) {
  bool raised = false;
  // Raises only on its first call, so the check after the failed advance runs with working
  // handlers.
  auto once = [&] {
    if (raised) return;
    raised = true;
    throw std::runtime_error("handler");
  };
  setCur(1, 1);
  if (GetParam().toCheckBox) {
    grid->AddCheckBox(2, 1, false, false);
    grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { once(); };
  } else {
    grid->OnColChanging = [&](TObject*, int, int, bool&) { once(); };
  }
  EXPECT_THROW(grid->AdvanceEdit(1, 1, false, false, true, false, GetParam().toCheckBox),
               std::runtime_error);
  int changes = 0;
  grid->OnCellChanging = [&](TObject*, int, int, int, int, bool&) { ++changes; };
  // One reported change shows that the exception from AdvanceEdit did not leave cell change events
  // switched off.
  setCur(1, 2);
  EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Handlers, AdvanceRaiseTest,
                         ::testing::Values(RaiseCase{"ColChanging", false},
                                           RaiseCase{"CheckBoxPress", true}),
                         [](const ::testing::TestParamInfo<RaiseCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(AdvanceTest, EnterOntoACheckBoxCellHandsTheEditToItsControlAsAPressWould) {
  grid->AddCheckBox(2, 1, false, false);
  std::vector<std::string> seen;
  grid->OnCellChanging = [&](TObject*, int oldRow, int oldCol, int newRow, int newCol, bool&) {
    seen.push_back("change " + std::to_string(oldCol) + "x" + std::to_string(oldRow) + ">" +
                   std::to_string(newCol) + "x" + std::to_string(newRow));
  };
  grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    seen.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  };
  grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  setCur(1, 1);
  type("z");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 1), "z");
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
  const TRect r = grid->CellRect(2, 1);
  const std::string p = std::to_string(r.Left + 2) + "," + std::to_string(r.Top + 2);
  // The move is reported first. Then comes a press and a release at 2 pixels inside the check box
  // cell's top-left corner, and then a second change report with the same cells.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"change 1x1>2x1", "down " + p, "up " + p, "change 1x1>2x1"}));
}

}  // namespace
