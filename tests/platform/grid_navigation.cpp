// The platform grid driven by simulated keys and mouse clicks: counts, current cell, selection
// veto, editor life cycle and scrolling.
#include <QScrollBar>
#include <map>

#include "tests/platform/grid_host.h"

namespace {

using GridCountsTest = GridHostTest;

// A new grid is 5 by 5 with one fixed row and one fixed column, so the current cell and the
// one-cell selection both start at (1, 1), the first cell that is not fixed.
TEST_F(GridCountsTest, DefaultsOfANewGrid) {
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->DefaultColWidth(), 64);
  EXPECT_EQ(grid->DefaultRowHeight(), 24);
  EXPECT_EQ(grid->GridLineWidth(), 1);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  EXPECT_EQ(grid->Options(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                           goRangeSelect}));
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(GridCountsTest, FixedCountsAreRefusedOrLoweredWithTheCounts) {
  // The try block checks the exact message, and FAIL reports the case where setting five fixed
  // rows on five rows does not throw at all.
  try {
    grid->setFixedRows(5);
    FAIL() << "no refusal";
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Fixed row count must be less than row count");
  }
  EXPECT_THROW(grid->setFixedCols(5), EInvalidGridOperation);
  EXPECT_THROW(grid->setFixedCols(-1), EInvalidGridOperation);
  // Lowering a count drags the fixed count down with it: one row leaves no fixed rows, and a
  // column count of 0 is stored as 1 with no fixed columns.
  grid->setRowCount(1);
  EXPECT_EQ(grid->FixedRows(), 0);
  grid->setColCount(0);
  EXPECT_EQ(grid->ColCount(), 1);
  EXPECT_EQ(grid->FixedCols(), 0);
  grid->setRowCount(5);
  grid->setColCount(5);
  // Growing back to 5 by 5 does not restore the fixed counts, so FixedCols is still 0 and the
  // first normal cell becomes (0, 2).
  grid->setFixedRows(2);
  EXPECT_EQ(cur(), (TGridCoord{0, 2}));  // a new fixed count starts at the first normal cell
  EXPECT_EQ(grid->TopRow(), 2);
}

// The current row 8 is clamped to row 3, the last of 4 rows, while the text at (2, 8) survives the
// hidden rows and shows again after regrowing; Row 10 of 10 rows is out of range and throws.
TEST_F(GridCountsTest, ShrinkingKeepsTheCurrentCellInsideAndTheTextsOfHiddenCells) {
  grid->setRowCount(10);
  grid->setCells(2, 8, "far");
  grid->setRow(8);
  grid->setRowCount(4);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Cells(2, 8), "far");
  grid->setRowCount(10);
  EXPECT_EQ(grid->Cells(2, 8), "far");
  EXPECT_THROW(grid->setRow(10), EInvalidGridOperation);
}

// Rows are laid out the same way as columns, 24 high plus a 1-pixel line, so row 1 starts at 25;
// Right and Bottom are Left + 64 and Top + 24, as in 65 + 64 = 129 and 25 + 24 = 49.
TEST_F(GridCountsTest, CellRectAndMouseToCellAgree) {
  // Fixed column 0 is 64 wide, then a 1-pixel line: column 1 starts at 65.
  EXPECT_EQ(grid->CellRect(1, 1), Rect(65, 25, 129, 49));
  EXPECT_EQ(grid->CellRect(0, 0), Rect(0, 0, 64, 24));
  int c = -1, r = -1;
  // (70, 30) lies inside 65..129 by 25..49, which is cell (1, 1).
  grid->MouseToCell(70, 30, c, r);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 1);
  grid->MouseToCell(64, 24, c, r);  // a grid line belongs to the cell before it
  EXPECT_EQ(c, 0);
  EXPECT_EQ(r, 0);
  // The five columns end by x = 5 * 65 = 325, so x = 399 hits no column and the column comes back
  // as -1.
  grid->MouseToCell(399, 299, c, r);  // beyond the last cell
  EXPECT_EQ(c, -1);
  // Column 1 shrinks to 10 wide, so column 2 starts at 65 + 10 + the 1-pixel line = 76.
  grid->setColWidths(1, 10);
  EXPECT_EQ(grid->CellRect(2, 1).Left, 65 + 11);
}

using GridKeysTest = GridHostTest;

// The steps run in order, each starting where the last one ended: arrows stop at an edge, Home and
// End go to the first and last normal column, Ctrl takes them to the corners, and Tab wraps from
// (4, 4) to (1, 1) while Shift+Backtab wraps back.
TEST_F(GridKeysTest, ArrowsHomeEndAndTabMoveTheCurrentCell) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    TGridCoord expected;
  };
  // goTabs is set for the Tab and Backtab steps below.
  grid->setOptions(grid->Options() + goTabs);
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, {2, 1}},      {Qt::Key_Down, Qt::NoModifier, {2, 2}},
      {Qt::Key_End, Qt::NoModifier, {4, 2}},        {Qt::Key_Right, Qt::NoModifier, {4, 2}},
      {Qt::Key_Home, Qt::NoModifier, {1, 2}},       {Qt::Key_Left, Qt::NoModifier, {1, 2}},
      {Qt::Key_Up, Qt::NoModifier, {1, 1}},         {Qt::Key_Up, Qt::NoModifier, {1, 1}},
      {Qt::Key_End, Qt::ControlModifier, {4, 4}},   {Qt::Key_Tab, Qt::NoModifier, {1, 1}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {4, 4}}, {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
  };
  // The key code goes into each failure message so that a failing step can be found.
  for (const Step& s : steps) {
    key(s.key, s.mods);
    EXPECT_EQ(cur(), s.expected) << "key " << s.key;
  }
}

// A column 0 wide is hidden: the keys pass over it the way they go, and one at an edge leaves
// the current cell on the last column that shows.
TEST_F(GridKeysTest, KeysPassOverHiddenColumns) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    TGridCoord expected;
  };
  grid->setOptions(grid->Options() + goTabs);
  // With columns 1, 3 and 5 hidden, only columns 2 and 4 show among the normal ones, so every step
  // lands on one of them.
  grid->setColCount(6);
  grid->setColWidths(1, 0);
  grid->setColWidths(3, 0);
  grid->setColWidths(5, 0);
  grid->setCol(2);
  // Tab from (4, 1) wraps to (2, 2), the first shown column of the next row; Backtab from there
  // returns to (4, 1), and Ctrl+Home stops at (2, 1), not (1, 1).
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, {4, 1}},      {Qt::Key_Right, Qt::NoModifier, {4, 1}},
      {Qt::Key_Left, Qt::NoModifier, {2, 1}},       {Qt::Key_Left, Qt::NoModifier, {2, 1}},
      {Qt::Key_End, Qt::NoModifier, {4, 1}},        {Qt::Key_Home, Qt::NoModifier, {2, 1}},
      {Qt::Key_Tab, Qt::NoModifier, {4, 1}},        {Qt::Key_Tab, Qt::NoModifier, {2, 2}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {4, 1}}, {Qt::Key_End, Qt::ControlModifier, {4, 4}},
      {Qt::Key_Home, Qt::ControlModifier, {2, 1}},
  };
  for (const Step& s : steps) {
    key(s.key, s.mods);
    EXPECT_EQ(cur(), s.expected) << "key " << s.key;
  }
}

// The two shifted arrows grow the selection from the anchor (1, 1) to (2, 2); a plain Down then
// collapses it to the new current cell (2, 3).
TEST_F(GridKeysTest, ShiftArrowsExtendTheSelectionFromTheAnchor) {
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
  key(Qt::Key_Down);
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 2, 3}));
}

// The handler records every cell it is asked about and refuses (2, 1). Right asks for (2, 1) and
// is refused, Down asks for (1, 2) and moves, the click on (2, 1) is asked and refused again, and
// the click on (3, 3) moves: four asks in all.
TEST_F(GridKeysTest, SelectCellVetoKeepsTheCurrentCell) {
  std::vector<TGridCoord> asked;
  grid->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
    asked.push_back({c, r});
    if (c == 2 && r == 1) can = false;
  };
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  click(2, 1);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  click(3, 3);
  EXPECT_EQ(cur(), (TGridCoord{3, 3}));
  // ASSERT stops the test before the vector is indexed if fewer asks came.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0], (TGridCoord{2, 1}));
  EXPECT_EQ(asked[3], (TGridCoord{3, 3}));
}

// OnKeyDown sees each key code, the typed letter as 'A', while OnKeyPress gets the character 'a'.
// Setting k to 0 on VK_DOWN keeps the cell at (1, 1). The one OnClick comes from these key events
// alone, since the test sends no mouse click.
TEST_F(GridKeysTest, KeyEventsAndClicksReachTheHandlers) {
  std::vector<Word> keys;
  std::string chars;
  int clicks = 0;
  grid->OnKeyDown = [&](TObject*, Word& k, TShiftState) {
    keys.push_back(k);
    if (k == VK_DOWN) k = 0;  // a handler may swallow a key
  };
  grid->OnKeyPress = [&](TObject*, char& c) { chars += c; };
  grid->OnClick = [&](TObject*) { ++clicks; };
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  key(Qt::Key_Right);
  QTest::keyClick(grid, 'a');
  EXPECT_EQ(keys, (std::vector<Word>{VK_DOWN, VK_RIGHT, 'A'}));
  EXPECT_EQ(chars, "a");
  EXPECT_EQ(clicks, 1);
}

using GridMouseTest = GridHostTest;

// Shift+click on (1, 1) moves only the anchor, so the selection spans (1, 1) to the current cell
// (3, 2).
TEST_F(GridMouseTest, ClicksAndDragsSelect) {
  click(3, 2);
  EXPECT_EQ(cur(), (TGridCoord{3, 2}));
  click(1, 1, Qt::ShiftModifier);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 2}));
  EXPECT_EQ(cur(), (TGridCoord{3, 2}));  // the anchor moved, the current cell stays
  // A press, a move and a release on the viewport form a drag whose selection spans the cells
  // under the press and the release.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(1, 3));
  QTest::mouseMove(grid->viewport(), centre(2, 4));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(2, 4));
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 2, 4}));
  // Clicks on fixed cells do not move the current cell.
  click(0, 2);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 2, 4}));
}

// goRowSelect widens the selection to normal columns 1..4 of the current row, both for a click and
// for an arrow key.
TEST_F(GridMouseTest, RowSelectSelectsWholeRows) {
  grid->setOptions(grid->Options() + goRowSelect);
  click(3, 2);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 2}));
  key(Qt::Key_Down);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 4, 3}));
}

// The press lands on the right edge of header cell (1, 0), which enters gsColSizing; the 20-pixel
// drag widens column 1 from 64 to 84, and the release returns to gsNormal.
TEST_F(GridMouseTest, ColumnSizingByDraggingTheHeaderLine) {
  grid->setOptions(grid->Options() + goColSizing);
  TRect r = grid->CellRect(1, 0);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(r.Right, 10));
  EXPECT_EQ(grid->GridState(), gsColSizing);
  QTest::mouseMove(grid->viewport(), QPoint(r.Right + 20, 10));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(r.Right + 20, 10));
  EXPECT_EQ(grid->ColWidths(1), 84);
  EXPECT_EQ(grid->GridState(), gsNormal);
}

// Dragging fixed cell (0, 1) down to row 3 reports a single move (1, 3) and carries "b" along:
// "acdbe". MoveColumn(1, 3) then puts "d" at (3, 2), and deleting row 1 lifts it to (3, 1).
TEST_F(GridMouseTest, RowMovingCarriesTextsAndTellsTheMove) {
  grid->setOptions(grid->Options() + goRowMoving);
  // Row r gets the single letter 'a' + r, so the order of the rows reads as one string.
  for (int r = 0; r < 5; ++r) grid->setCells(1, r, std::string(1, static_cast<char>('a' + r)));
  std::vector<std::pair<int, int>> moves;
  grid->OnRowMoved = [&](TObject*, int f, int t) { moves.push_back({f, t}); };
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0, 1));
  QTest::mouseMove(grid->viewport(), centre(0, 3));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(0, 3));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::make_pair(1, 3));
  std::string order;
  for (int r = 0; r < 5; ++r) order += grid->Cells(1, r);
  EXPECT_EQ(order, "acdbe");
  grid->MoveColumn(1, 3);
  EXPECT_EQ(grid->Cells(3, 2), "d");
  grid->DeleteRow(1);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Cells(3, 1), "d");
}

using GridEditorTest = GridHostTest;

// A typed letter opens the editor on (1, 1) and replaces "old". Return closes the editor, stores
// "xy", calls OnSetEditText exactly once with the final text, and gives focus back to the grid.
TEST_F(GridEditorTest, TypingOpensTheEditorAndEnterStoresTheText) {
  grid->setOptions(grid->Options() + goEditing);
  grid->setCells(1, 1, "old");
  std::vector<std::string> stored;
  grid->OnSetEditText = [&](TObject*, int, int, const std::string& v) { stored.push_back(v); };
  type('x');
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  EXPECT_TRUE(grid->InplaceEditor()->isVisible());
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), "x");  // typing replaces the text
  type('y');
  EXPECT_EQ(grid->InplaceEditor()->Text(), "xy");
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
  EXPECT_FALSE(grid->InplaceEditor()->isVisible());
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), "xy");
  EXPECT_EQ(stored, (std::vector<std::string>{"xy"}));
  EXPECT_TRUE(grid->hasFocus());
}

// F2 opens the editor with the cell's text and nothing selected, so typing appends to it; Escape
// closes the editor and the cell keeps "abc".
TEST_F(GridEditorTest, F2EditsTheTextAndEscapeTakesItBack) {
  grid->setOptions(grid->Options() + goEditing);
  grid->setCells(1, 1, "abc");
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditorMode());
  TInplaceEdit* ed = grid->InplaceEditor();
  EXPECT_EQ(ed->Text(), "abc");
  EXPECT_EQ(ed->SelLength(), 0);  // F2 leaves the caret at the end
  type('d');
  EXPECT_EQ(ed->Text(), "abcd");
  QTest::keyClick(ed, Qt::Key_Escape);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), "abc");
}

// goAlwaysShowEditor shows the editor at once; Down stores "q" in (1, 1) and moves the same editor
// down to (1, 2).
TEST_F(GridEditorTest, MovingAwayStoresAndAlwaysShowEditorFollowsTheCell) {
  grid->setOptions(grid->Options() + goEditing + goAlwaysShowEditor);
  grid->setCells(2, 1, "next");
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  TInplaceEdit* ed = grid->InplaceEditor();
  EXPECT_TRUE(ed->isVisible());
  type('q');
  key(Qt::Key_Down);  // handed over by the editor
  EXPECT_EQ(grid->Cells(1, 1), "q");
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_TRUE(ed->isVisible());
  // Up moves to (1, 1), where the editor's one-letter text "q" is selected.
  QTest::keyClick(ed, Qt::Key_Up);
  EXPECT_EQ(ed->SelLength(), 1);      // the whole text is selected: arrows move in the grid
  QTest::keyClick(ed, Qt::Key_F2);    // F2 puts the caret at the end
  QTest::keyClick(ed, Qt::Key_Left);  // inside the text the caret moves first
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  QTest::keyClick(ed, Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  // The first Right only brought the caret back to the end of "q"; this second Right, with the
  // caret already at the end, leaves for (2, 1), whose editor shows "next" over that cell's
  // rectangle.
  QTest::keyClick(ed, Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
  EXPECT_EQ(ed->Text(), "next");
  TRect r = grid->CellRect(2, 1);
  EXPECT_TRUE(ed->PosEqual(r));
}

// GetEditLimit returns 3, so of "abcdef" only "abc" gets in; each key goes to whichever widget has
// focus at that moment, which reaches the editor once it has opened.
TEST_F(GridEditorTest, EditorLimitHoldsTyping) {
  struct LimitedGrid : TStringGrid {
    using TStringGrid::TStringGrid;
    int GetEditLimit() override { return 3; }
  };
  auto* g = new LimitedGrid(host.get());
  g->SetBounds(0, 0, 300, 200);
  g->show();
  g->setOptions(g->Options() + goEditing);
  g->SetFocus();
  for (char c : std::string("abcdef")) QTest::keyClick(QApplication::focusWidget(), c);
  ASSERT_NE(g->InplaceEditor(), nullptr);
  EXPECT_EQ(g->InplaceEditor()->Text(), "abc");
}

// The first click only makes (2, 2) current; a second click on the now current cell opens the
// editor with its text.
TEST_F(GridEditorTest, ClickOnTheCurrentCellOpensTheEditor) {
  grid->setOptions(grid->Options() + goEditing);
  grid->setCells(2, 2, "z");
  click(2, 2);
  EXPECT_FALSE(grid->EditorMode());
  click(2, 2);
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), "z");
}

using GridScrollTest = GridHostTest;

// Say visible is 10: ten Downs reach row 11 and scroll TopRow to 2; PageDown adds visible - 1
// rows, reaching 20; Ctrl+End reaches row 99 with TopRow 90, so rows 90..99 fill the view.
TEST_F(GridScrollTest, KeysWheelAndScrollBarMoveTheTopRow) {
  grid->setRowCount(100);
  const int visible = grid->VisibleRowCount();
  ASSERT_GT(visible, 3);
  ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
  for (int i = 0; i < visible; ++i) key(Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 1 + visible);
  EXPECT_EQ(grid->TopRow(), 2);  // the new row came into view at the bottom
  key(Qt::Key_PageDown);
  EXPECT_EQ(grid->Row(), 1 + visible + visible - 1);
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->Row(), 99);
  EXPECT_EQ(grid->TopRow(), 100 - visible);
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->TopRow(), 1);

  // One wheel step down (delta -120) moves the current row from 1 to 2.
  QWheelEvent down(QPointF(100, 100), grid->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &down);
  EXPECT_EQ(grid->Row(), 2);

  // Single step adds 1 to TopRow, page step adds visible - 1, and maximum gives 100 - visible.
  grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid->TopRow(), 2);
  grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(grid->TopRow(), 2 + visible - 1);
  grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(grid->TopRow(), 100 - visible);
  // The scroll bar's value is TopRow minus the one fixed row: 100 - visible gives 99 - visible,
  // and 5 gives 4.
  EXPECT_EQ(grid->verticalScrollBar()->value(), 100 - visible - 1);
  std::vector<int> tops;
  // The handler is attached only now, so the scrolls above are not recorded; setTopRow(5) fires it
  // once, after TopRow already reads 5.
  grid->OnTopLeftChanged = [&](TObject*) { tops.push_back(grid->TopRow()); };
  grid->setTopRow(5);
  EXPECT_EQ(tops, (std::vector<int>{5}));
  EXPECT_EQ(grid->verticalScrollBar()->value(), 4);
}

// Thirty columns bring the horizontal bar; End reaches column 29 and scrolls LeftCol so that 29 is
// the last visible column.
TEST_F(GridScrollTest, FewRowsNeedNoScrollBar) {
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
  grid->setColCount(30);
  EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
  key(Qt::Key_End);
  EXPECT_EQ(grid->Col(), 29);
  EXPECT_GT(grid->LeftCol(), 1);
  EXPECT_EQ(grid->LeftCol() + grid->VisibleColCount() - 1, 29);
}

}  // namespace

namespace {

using GridDrawTest = GridHostTest;

TEST_F(GridDrawTest, EveryVisibleCellIsDrawnWithItsState) {
  std::map<std::pair<int, int>, TGridDrawState> drawn;
  // Each painted cell records its state, and grab() paints the viewport, so all 25 cells are
  // expected to report.
  grid->OnDrawCell = [&](TObject*, int c, int r, TRect, TGridDrawState s) { drawn[{c, r}] = s; };
  grid->setSelection({2, 2, 3, 3});
  grid->viewport()->grab();
  EXPECT_EQ(drawn.size(), 25u);
  // std::map's operator[] inserts an empty state for any cell that was not drawn.
  auto state = [&](int c, int r) { return drawn[std::make_pair(c, r)]; };
  EXPECT_EQ(state(0, 0), TGridDrawState{gdFixed});
  EXPECT_EQ(state(0, 3), TGridDrawState{gdFixed});
  EXPECT_EQ(state(2, 2), TGridDrawState{gdSelected});
  // Setting the selection (2, 2)-(3, 3) leaves (3, 3) current, so it is both selected and focused,
  // while the fixed cells carry only gdFixed.
  EXPECT_EQ(state(3, 3), (TGridDrawState{gdSelected, gdFocused}));  // the current cell
  EXPECT_EQ(state(4, 4), TGridDrawState{});
  // A selection set outside the grid hides it.
  drawn.clear();
  grid->setSelection({-1, -1, -1, -1});
  grid->viewport()->grab();
  for (const auto& [cell, state] : drawn) {
    EXPECT_FALSE(state.Contains(gdSelected)) << cell.first << "," << cell.second;
    EXPECT_FALSE(state.Contains(gdFocused));
  }
  // With the selection hidden, a Down lands on (1, 1) rather than moving on from (3, 3).
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
}

TEST_F(GridDrawTest, DefaultDrawingShowsTextsLinesAndSelection) {
  grid->setCells(1, 1, "Ala");
  grid->setColor(clWhite);
  grid->setSelection({2, 2, 3, 2});  // the current cell (3, 2) is not highlighted
  const QImage img = grid->viewport()->grab().toImage();
  auto at = [&](int x, int y) { return fromQColor(img.pixelColor(x, y)); };
  // Pixels 3 in from a cell's corner show the background; the column line at Right and the row
  // line at Bottom are silver between normal cells and black beside fixed ones.
  const TRect r = grid->CellRect(3, 3);
  EXPECT_EQ(at(r.Left + 3, r.Top + 3), clWhite);
  EXPECT_EQ(at(r.Right, r.Top + 3), clSilver);  // the line between two normal cells
  EXPECT_EQ(at(r.Left + 3, r.Bottom), clSilver);
  const TRect f = grid->CellRect(0, 3);
  EXPECT_EQ(at(f.Right, f.Top + 3), clBlack);  // fixed lines
  const TRect s = grid->CellRect(2, 2);
  // A selected cell that is not current is filled with clHighlight passed through ColorToRGB.
  EXPECT_EQ(at(s.Left + 3, s.Top + 5), ColorToRGB(clHighlight));
  const TRect focus = grid->CellRect(3, 2);
  EXPECT_EQ(at(focus.Left + 3, focus.Top + 5), clWhite);
  // Any non-white pixel in (1, 1) counts as the text "Ala" having been drawn.
  bool ink = false;
  const TRect t = grid->CellRect(1, 1);
  for (int y = t.Top; y < t.Bottom; ++y)
    for (int x = t.Left; x < t.Right; ++x) ink |= at(x, y) != clWhite;
  EXPECT_TRUE(ink);
}

}  // namespace
