// The left press: the click question, check boxes, direct editing and clicks on fixed cells.
#include <QTimer>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class MouseTest : public ExtGridInputTest {};

TEST_F(MouseTest, RefusedClickDoesNothingAtAll) {
  int mouseDowns = 0;
  int clicks = 0;
  // A refused press is swallowed: it raises no OnMouseDown, no OnClickCell and no move.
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
  // Both handlers receive the row before the column. click(3, 2) is column 3, row 2, so both
  // report (2, 3), and the first click on a cell opens no editor.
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
  // A negative x means no box was found at that cell.
  const QPoint p = onCheckBox(2, 3);
  ASSERT_GE(p.x(), 0);
  // The first click makes (2,3) current and checks the box, and the second unchecks it.
  // GetCheckBoxState then writes false over the initial true.
  clickAt(p);
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
  clickAt(p);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  bool state = true;
  grid->GetCheckBoxState(2, 3, state);
  EXPECT_FALSE(state);
}

TEST_F(MouseTest, DirectEditOpensTheEditorWithOneClickButNotOnABorder) {
  // DirectEdit opens the editor with the cell text on one click. A press 2 pixels inside the left
  // edge of (3,3) still makes the cell current but opens no editor.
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
  // The first click only selects the cell. A second click on the now current cell opens the
  // editor.
  click(2, 1);
  EXPECT_FALSE(editorShown());
  click(2, 1);
  EXPECT_TRUE(editorShown());
}

TEST_F(MouseTest, ClickOnAnotherCellEndsTheEditAndStoresTheText) {
  setCur(1, 1);
  type("new");
  ASSERT_TRUE(editorShown());
  // The click elsewhere ends the edit and stores "new" into (1,1) before moving to (3,3).
  click(3, 3);
  EXPECT_EQ(grid->Cells(1, 1), "new");
  EXPECT_EQ(cur(), (TGridCoord{3, 3}));
}

TEST_F(MouseTest, ClickOnACellTheGridCallsFixedOnlyReportsTheClick) {
  // Only (3,3) is treated as fixed. A click on it still reports OnClickCell but leaves (1,1)
  // current.
  grid->OnIsFixedCell = [](TObject*, int r, int c, bool& f) { f = c == 3 && r == 3; };
  int clicks = 0;
  grid->OnClickCell = [&](TObject*, int, int) { ++clicks; };
  setCur(1, 1);
  click(3, 3);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  EXPECT_EQ(clicks, 1);
}

// The drop-down button at the right of a hovered header cell opens the header's menu.
class FixedDropDownTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    // Hovering over every fixed cell and showing the drop-down button are both needed for the
    // press to hit a button. The two-item menu is owned by the host.
    grid->HoverFixedCells = hfAll;
    grid->ControlLook.FixedDropDownButton = true;
    menu = new TPopupMenu(host.get());
    menu->Items().Add("sortuj", "Sortuj");
    menu->Items().Add("filtruj", "Filtruj");
  }
  // Presses the button of header cell (c, 0); the menu that opens is noted and closed.
  void pressButton(int c) {
    // The zero timer is queued before the press so it runs when events are next processed. It
    // records where the popup stands and closes it, and without an active popup shownAt stays
    // (-1,-1).
    QTimer::singleShot(0, grid, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        shownAt = popup->pos();
        popup->close();
      }
    });
    const TRect r = grid->CellRect(c, 0);
    // A point 6 pixels left of the cell's right edge and 5 below its top lies on the button.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(r.Right - 6, r.Top + 5));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(r.Right - 6, r.Top + 5));
  }
  QPoint under(int c) {
    const TRect r = grid->CellRect(c, 0);
    // This is the global point 16 pixels left of the cell's right edge, at its bottom, where the
    // menu is expected to open.
    return grid->viewport()->mapToGlobal(QPoint(r.Right - 16, r.Bottom));
  }
  TPopupMenu* menu = nullptr;
  QPoint shownAt{-1, -1};
};

TEST_F(FixedDropDownTest, PressOnTheButtonOpensTheMenuUnderItAndTellsItsColumn) {
  // The menu opens under column 2's button and gets Tag 2. The current cell stays (1,2).
  grid->SetFixedDropDownMenu(menu);
  setCur(1, 2);
  pressButton(2);
  EXPECT_EQ(shownAt, under(2));
  EXPECT_EQ(menu->Tag(), 2);
  EXPECT_EQ(cur(), (TGridCoord{1, 2})) << "the press belongs to the button";
}

TEST_F(FixedDropDownTest, TheHandlerMayChooseOrDropTheMenu) {
  std::vector<std::string> seen;
  TPopupMenu* chosen = nullptr;
  // The handler receives the column and then the row. For column 3 it returns no menu, so nothing
  // pops up, and for column 1 it returns the menu, which opens under that button.
  grid->OnFixedDropDownClick = [&](TObject*, int c, int r, TPopupMenu*& m, bool& keep) {
    seen.push_back(std::to_string(c) + "," + std::to_string(r));
    m = chosen;
    keep = true;
  };
  pressButton(3);
  EXPECT_EQ(shownAt, QPoint(-1, -1)) << "no menu, nothing pops up";
  chosen = menu;
  pressButton(1);
  EXPECT_EQ(shownAt, under(1));
  EXPECT_EQ(seen, (std::vector<std::string>{"3,0", "1,0"}));
}

TEST_F(FixedDropDownTest, NoMenuWithoutTheButtonOrAwayFromIt) {
  grid->SetFixedDropDownMenu(menu);
  // Without the button no menu opens. With the button on, a press at the left part of the header
  // opens none either.
  grid->ControlLook.FixedDropDownButton = false;
  pressButton(2);
  EXPECT_EQ(shownAt, QPoint(-1, -1));
  grid->ControlLook.FixedDropDownButton = true;
  QTimer::singleShot(0, grid, [this] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      shownAt = popup->pos();
      popup->close();
    }
  });
  const TRect r = grid->CellRect(2, 0);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
  EXPECT_EQ(shownAt, QPoint(-1, -1));
}

}  // namespace
