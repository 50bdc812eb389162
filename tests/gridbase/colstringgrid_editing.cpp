// Editing cells of the column string grid through the column editors: starting, keys that end
// the edit and move, Enter, and the editors' own controls.
#include <QPushButton>

#include "tests/gridbase/colstringgrid_host.h"

TEST_F(ColGridTest, ColumnWithoutEditorIsNeverEdited) {
  // Column 0 has no editor, so neither typing nor F2 opens one; the cell keeps its text, the focus
  // stays on the grid and no edit is recorded.
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(0, 1);
  grid->setCells(0, 1, "7");
  type('x');
  key(Qt::Key_F2);
  EXPECT_EQ(grid->CellEditor(), nullptr);
  EXPECT_EQ(grid->Cells(0, 1), "7");
  EXPECT_EQ(focus(), grid);
  EXPECT_TRUE(edits.empty());
}

TEST_F(ColGridTest, TypedLetterReplacesTheCellWithCaretAfterIt) {
  setOptions({goEditing});
  grid->setCells(1, 2, "CHLEB");
  goTo(1, 2);
  // Without goAlwaysShowEditor, a typed letter opens the editor with just that letter, caret after
  // it, and the grid's stored last character is used up (0).
  type('m');
  ASSERT_EQ(grid->CellEditor(), edit);
  TEditInplace* e = edit->Edit();
  EXPECT_EQ(focus(), e);
  EXPECT_EQ(e->Text(), "m");
  EXPECT_EQ(e->cursorPosition(), 1);
  EXPECT_FALSE(e->hasSelectedText());
  EXPECT_EQ(grid->LastChar(), 0);
  type('a');
  // Enter writes the cell and records the edit as column, row and text.
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 2), "ma");
  EXPECT_EQ((Edit{1, 2, "ma"}), edits.back());
}

TEST_F(ColGridTest, AlwaysShownEditorStartsWithTheWholeCellSelected) {
  grid->setCells(1, 1, "MLEKO");
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 1);
  // An always-shown editor opened this way selects the whole text and covers exactly the cell
  // rectangle.
  grid->setEditorMode(true);
  ASSERT_EQ(grid->CellEditor(), edit);
  EXPECT_EQ(edit->Edit()->Text(), "MLEKO");
  EXPECT_EQ(edit->Edit()->selectedText(), QStringLiteral("MLEKO"));
  const TRect r = grid->CellRect(1, 1);
  EXPECT_EQ(edit->Edit()->geometry(), QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

TEST_F(ColGridTest, EmptyCellStartsWithTheDefaultText) {
  // The editor starts with the default text when the cell is empty.
  edit->setDefaultText("0,00");
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 3);
  grid->setEditorMode(true);
  EXPECT_EQ(edit->Edit()->Text(), "0,00");
}

TEST_F(ColGridTest, EnterWritesTheCellAndLeavesTheGridOnIt) {
  setOptions({goEditing, goAlwaysShowEditor, goTabs});
  goTo(1, 2);
  type('n');
  type('o');
  // Enter writes once and stays on the cell; even with goAlwaysShowEditor the editor is hidden and
  // the focus returns to the grid.
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 2), "no");
  EXPECT_EQ((std::vector<Edit>{{1, 2, "no"}}), edits);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(focus(), grid);
  EXPECT_TRUE(edit->Edit()->isHidden());
  EXPECT_EQ(grid->CellEditor(), nullptr);
}

TEST_F(ColGridTest, RightArrowMovesTheCaretThenLeavesTheCell) {
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 1);
  type('a');
  type('b');
  // After typing "ab", Left puts the caret at 1. The first Right moves it to the end, and only the
  // next Right leaves the cell, writing it and handing over to column 2's editor.
  key(Qt::Key_Left);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
  EXPECT_EQ(edit->Edit()->cursorPosition(), 1);
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{1, 1})) << "caret was inside the text";
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
  EXPECT_EQ(grid->Cells(1, 1), "ab");
  EXPECT_EQ(grid->CellEditor(), mask) << "the next column's editor takes over";
}

TEST_F(ColGridTest, KeysThatEndAnEditAndMove) {
  struct Case {
    const char* name;
    int col;
    Qt::Key key;
    TGridCoord after;
  };
  // Up and Down leave plain and mask edits. Left and Right stay inside a mask edit, Down stays
  // inside a combo, and Up steps an up-down. Tab moves right only with goTabs.
  const Case cases[] = {
      {"edit down", 1, Qt::Key_Down, {1, 3}},        {"edit up", 1, Qt::Key_Up, {1, 1}},
      {"mask down", 2, Qt::Key_Down, {2, 3}},        {"mask up", 2, Qt::Key_Up, {2, 1}},
      {"mask left stays", 2, Qt::Key_Left, {2, 2}},  {"mask right stays", 2, Qt::Key_Right, {2, 2}},
      {"combo down stays", 3, Qt::Key_Down, {3, 2}}, {"up-down up stays", 4, Qt::Key_Up, {4, 2}},
      {"tab with goTabs", 1, Qt::Key_Tab, {2, 2}},
  };
  setOptions({goEditing, goAlwaysShowEditor, goTabs});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    goTo(c.col, 2);
    // Each case opens the editor afresh on row 2 of its column before pressing its key.
    grid->setEditorMode(true);
    ASSERT_NE(grid->CellEditor(), nullptr);
    key(c.key);
    EXPECT_EQ(cur(), c.after);
  }
}

TEST_F(ColGridTest, ComboUpAndDownWalkTheListInsideTheCell) {
  setOptions({goEditing, goAlwaysShowEditor});
  combo->setStyle(csDropDownList);
  grid->setCells(3, 2, "ALFA");
  goTo(3, 2);
  grid->setEditorMode(true);
  ASSERT_EQ(grid->CellEditor(), combo);
  EXPECT_EQ(combo->Combo()->currentIndex(), 0);
  // Down steps the list from ALFA to BETA, page and end keys are ignored, and Right leaves at
  // once, writing the chosen item.
  key(Qt::Key_Down);
  EXPECT_EQ(combo->Combo()->Text(), "BETA");
  key(Qt::Key_PageDown);
  key(Qt::Key_End);
  EXPECT_EQ(combo->Combo()->Text(), "BETA") << "page and end keys do nothing";
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{4, 2})) << "a list leaves sideways at once";
  EXPECT_EQ(grid->Cells(3, 2), "BETA");
}

TEST_F(ColGridTest, ListComboWithUnknownTextShowsTheDefault) {
  setOptions({goEditing, goAlwaysShowEditor});
  combo->setStyle(csDropDownList);
  combo->setDefaultText("BRAK");
  grid->setCells(3, 1, "DELTA");
  goTo(3, 1);
  grid->setEditorMode(true);
  // Text not in the list leaves no item chosen (-1), and the box shows the default text.
  EXPECT_EQ(combo->Combo()->currentIndex(), -1);
  EXPECT_EQ(combo->Combo()->Text(), "BRAK");
}

TEST_F(ColGridTest, UpDownStepsWithinItsLimits) {
  setOptions({goEditing, goAlwaysShowEditor});
  struct Case {
    const char* start;
    Qt::Key key;
    const char* after;
  };
  // Up stops at 20479 and Down at 0. Text that is not a number steps up to 1, and the spin
  // position always matches the text.
  const Case cases[] = {{"20478", Qt::Key_Up, "20479"},
                        {"20479", Qt::Key_Up, "20479"},
                        {"1", Qt::Key_Down, "0"},
                        {"0", Qt::Key_Down, "0"},
                        {"abc", Qt::Key_Up, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    grid->setCells(4, 2, c.start);
    goTo(4, 2);
    grid->setEditorMode(true);
    ASSERT_EQ(grid->CellEditor(), upDown);
    key(c.key);
    EXPECT_EQ(upDown->UpDownEdit()->Text(), c.after);
    EXPECT_EQ(upDown->UpDownEdit()->UpDown()->Position, std::stoi(c.after));
  }
}

// A number out of the up-down's range cannot be stepped from: the arrow ends the edit as in a text
// cell, with no box to take the keys typed next, and the cell keeps the number for its own check.
TEST_F(ColGridTest, UpDownArrowOnANumberOutOfItsRangeEndsTheEdit) {
  setOptions({goEditing, goAlwaysShowEditor});
  for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down}) {
    grid->setCells(4, 2, "40000");
    goTo(4, 2);
    grid->setEditorMode(true);
    // 40000 lies outside the range, so the spin position stays 0.
    EXPECT_EQ(upDown->UpDownEdit()->UpDown()->Position, 0);
    key(k);
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(grid->Cells(4, 2), "40000");
    // Up ends on row 1 and Down on row 3, as in a text cell.
    EXPECT_EQ(cur(), (TGridCoord{4, k == Qt::Key_Up ? 1 : 3}));
  }
}

TEST_F(ColGridTest, MaskEditForcesUpperCaseAndKeepsItsLength) {
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(2, 1);
  type('k');
  type('g');
  key(Qt::Key_Return);
  // The mask turns the letters into capitals and pads the text to its four places.
  EXPECT_EQ(grid->Cells(2, 1), "KG  ");
}

TEST_F(ColGridTest, ClickElsewhereEndsTheEditIntoTheOldCell) {
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 1);
  type('z');
  const TRect r = grid->CellRect(1, 4);
  // The click writes the old cell, moves to row 4 and, as the editor is always shown, reopens the
  // same column editor there.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  EXPECT_EQ(grid->Cells(1, 1), "z");
  EXPECT_EQ(cur(), (TGridCoord{1, 4}));
  EXPECT_EQ(grid->CellEditor(), edit);
  EXPECT_EQ(grid->EditRow(), 4);
}

// The focus on a control beside the grid: the first click on a cell, through the window, opens
// its editor with the focus, and the keys typed next reach it.
TEST_F(ColGridTest, TheFirstClickIntoAnAlwaysShownEditorTakesTheKeys) {
  grid->setCells(1, 3, "MLEKO");
  setOptions({goEditing, goAlwaysShowEditor});
  auto* beside = new QPushButton(QStringLiteral("obok"), host.get());
  beside->setGeometry(0, 280, 80, 20);
  beside->show();
  beside->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(beside->hasFocus());
  const TRect r = grid->CellRect(1, 3);
  // The click goes through the window, not the viewport, so the focus moves from the button to the
  // editor as a real click would move it.
  QTest::mouseClick(host->windowHandle(), Qt::LeftButton, {},
                    grid->viewport()->mapTo(host.get(), QPoint(r.Left + 5, r.Top + 5)));
  EXPECT_EQ(cur(), (TGridCoord{1, 3}));
  ASSERT_EQ(focus(), edit->Edit());
  // Selecting all first makes the typed letters replace "MLEKO".
  edit->Edit()->selectAll();
  type('s');
  type('e');
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 3), "se");
}

TEST_F(ColGridTest, LeavingTheGridEndsTheEdit) {
  auto* other = new QLineEdit(host.get());
  other->show();
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 5);
  type('q');
  // Focus moving to another control ends the edit: the typed text is written and the editor
  // hidden.
  other->setFocus();
  EXPECT_EQ(grid->Cells(1, 5), "q");
  EXPECT_TRUE(edit->Edit()->isHidden());
  EXPECT_EQ(grid->CellEditor(), nullptr);
}

TEST_F(ColGridTest, AllowEndEditEventDecides) {
  setOptions({goEditing, goAlwaysShowEditor});
  // The handler sees keys as VK codes: it vetoes Down, so the grid stays on the cell with the
  // editor open, and allows F5, which ends the edit and writes it.
  edit->AllowEndEditEvent = [](TObject*, Word& Key, TShiftState, bool& Allow) {
    if (Key == VK_DOWN) Allow = false;
    if (Key == VK_F5) Allow = true;
  };
  goTo(1, 2);
  type('a');
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(grid->CellEditor(), edit);
  key(Qt::Key_F5);
  EXPECT_EQ(grid->Cells(1, 2), "a");
}

TEST_F(ColGridTest, TypedLetterPicksTheListItem) {
  setOptions({goEditing});
  combo->setStyle(csDropDownList);
  goTo(3, 2);
  // A letter typed into a drop-down list picks the item that starts with it, and Enter writes it.
  type('g');
  QApplication::processEvents();
  ASSERT_EQ(grid->CellEditor(), combo);
  EXPECT_EQ(combo->Combo()->Text(), "GAMMA");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(3, 2), "GAMMA");
}

TEST_F(ColGridTest, EllipsisButtonSitsAtTheRightEndOfTheCell) {
  auto* withButton = new TEditCellEditor(host.get());
  withButton->setName("eKod");
  withButton->sethasElipsis(true);
  withButton->setElipsisCaption("...");
  int clicks = 0;
  withButton->OnElipsisClick = [&](TObject*) { ++clicks; };
  // The editor is bound before Loaded is called, and the button is checked only after the editor
  // opens.
  grid->Columns()[1]->setEditor(withButton);
  withButton->Loaded();
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 2);
  grid->setEditorMode(true);
  ASSERT_EQ(grid->CellEditor(), withButton);
  const TRect r = grid->CellRect(1, 2);
  const int side = r.Bottom - r.Top;
  QWidget* button = withButton->Edit()->Button();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  // The button is a square of the row height at the cell's right end, and the edit box shrinks by
  // that width.
  EXPECT_EQ(button->geometry(), QRect(r.Right - side, r.Top, side, side));
  EXPECT_EQ(withButton->Edit()->width(), r.Right - r.Left - side);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // Clicking the button runs the handler once and leaves the focus in the edit; the button follows
  // the edit to the next row, and Clear hides it.
  EXPECT_EQ(focus(), withButton->Edit()) << "the button takes no focus";
  key(Qt::Key_Down);
  EXPECT_EQ(button->y(), grid->CellRect(1, 3).Top) << "it follows the edit to the next row";
  withButton->Clear();
  EXPECT_TRUE(button->isHidden());
}

TEST_F(ColGridTest, ScrolledEditorFollowsItsCell) {
  grid->setRowCount(60);
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 3);
  type('w');
  grid->setTopRow(2);
  TRect r = grid->CellRect(1, 3);
  // The editor keeps to its cell as the grid scrolls: it lies outside the client area while row 3
  // is scrolled away, keeps its text, and returns to the cell once row 3 is back in view.
  EXPECT_EQ(edit->Edit()->geometry().topLeft(), QPoint(r.Left, r.Top));
  grid->setTopRow(30);
  EXPECT_FALSE(
      QRect(0, 0, grid->ClientWidth(), grid->ClientHeight()).intersects(edit->Edit()->geometry()));
  EXPECT_EQ(edit->Edit()->Text(), "w") << "still editing";
  grid->setTopRow(1);
  r = grid->CellRect(1, 3);
  EXPECT_EQ(edit->Edit()->geometry().topLeft(), QPoint(r.Left, r.Top));
}

TEST_F(ColGridTest, AnEditWhoseRowWentAwayWritesNothing) {
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 5);
  type('r');
  // Cutting the grid to 3 rows removes row 5 under the open editor; ending the edit then records
  // nothing and shows no message box.
  grid->setRowCount(3);
  edit->EndEdit();
  edit->Clear();
  EXPECT_TRUE(edits.empty());
  EXPECT_TRUE(boxes.empty());
}
