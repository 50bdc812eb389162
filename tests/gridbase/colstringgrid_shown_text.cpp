// What an open column editor shows is what its cell holds: a cell the program fills anew under
// it refills it (a move then hands over no text the user did not type), a row that goes closes
// it; a key typed where no editor opens is dropped; a pasted cell comes in as one line.
#include <QClipboard>

#include "tests/gridbase/colstringgrid_host.h"

namespace {
// The text an editor of each kind shows.
std::string shownInEditor(TCellEditor* e) {
  if (auto* x = dynamic_cast<TEditCellEditor*>(e)) return x->Edit()->Text();
  if (auto* x = dynamic_cast<TMaskEditCellEditor*>(e)) return x->MaskEdit()->Text();
  if (auto* x = dynamic_cast<TComboCellEditor*>(e)) return x->Combo()->Text();
  if (auto* x = dynamic_cast<TUpDownCellEditor*>(e)) return x->UpDownEdit()->Text();
  return {};
}
}  // namespace

TEST_F(ColGridTest, ACellFilledAnewUnderItsOpenEditorShowsInItAndAMoveWritesNothingOld) {
  struct Case {
    int col;
    const char* before;
    const char* after;
  } cases[] = {{1, "STARY", "NOWY"}, {2, "ABCD", "WXYZ"}, {3, "ALFA", "GAMMA"}, {4, "12", "345"}};
  setOptions({goEditing, goAlwaysShowEditor});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    grid->setCells(c.col, 2, c.before);
    goTo(c.col, 2);
    grid->setEditorMode(true);
    TCellEditor* e = grid->CellEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(shownInEditor(e), c.before);
    grid->setCells(c.col, 2, c.after);  // a load
    EXPECT_EQ(grid->CellEditor(), e) << "the editor stays open on its cell";
    EXPECT_EQ(shownInEditor(e), c.after);
    edits.clear();
    grid->CommitEdit();  // what a button does first
    EXPECT_EQ(grid->Cells(c.col, 2), c.after);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      QPoint(grid->CellRect(0, 4).Left + 3, grid->CellRect(0, 4).Top + 3));
    EXPECT_EQ(grid->Cells(c.col, 2), c.after);
    for (const Edit& x : edits) EXPECT_EQ(x.value, c.after) << "nothing old is handed back";
  }
}

TEST_F(ColGridTest, RowsThatGoOrMoveUnderAnOpenEditorTakeNoTextElsewhere) {
  setOptions({goEditing, goAlwaysShowEditor});
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"fewer rows", [&] { grid->setRowCount(3); }},
      {"a row deleted above", [&] { grid->DeleteRow(1); }},
      {"a row moved", [&] { grid->MoveRow(4, 1); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    grid->setRowCount(6);
    for (int r = 1; r < 6; ++r) grid->setCells(1, r, "W" + std::to_string(r));
    goTo(1, 4);
    grid->setEditorMode(true);
    ASSERT_EQ(grid->CellEditor(), edit);
    type('x');
    edits.clear();
    way();
    // Closed, or open anew on the current cell with its text.
    if (grid->CellEditor()) {
      EXPECT_EQ(shownInEditor(grid->CellEditor()), grid->Cells(grid->Col(), grid->Row()));
    } else {
      EXPECT_TRUE(edit->Edit()->isHidden());
    }
    grid->SetFocus();
    key(Qt::Key_Down);
    for (const Edit& x : edits) EXPECT_EQ(x.value.find('x'), std::string::npos) << x.row;
    for (int r = 1; r < grid->RowCount(); ++r)
      EXPECT_EQ(grid->Cells(1, r).find('x'), std::string::npos) << "row " << r;
  }
}

// Column 0 has no editor: its key opens nothing and is gone, never the start of a later edit.
TEST_F(ColGridTest, AKeyTypedWhereNoEditorOpensIsDropped) {
  setOptions({goEditing, goAlwaysShowEditor});
  for (Qt::Key move : {Qt::Key_Right, Qt::Key_Down}) {
    SCOPED_TRACE(move == Qt::Key_Right ? "Right" : "Down");
    grid->setCells(1, 2, "PIECZYWO");
    grid->setCells(1, 3, "NABIAL");
    goTo(0, 2);
    type('5');
    EXPECT_EQ(grid->CellEditor(), nullptr);
    EXPECT_EQ(grid->LastChar(), 0);
    key(move);
    if (move == Qt::Key_Down) {
      // Still in the column without an editor: the next edit starts elsewhere.
      goTo(1, 3);
      grid->SetFocus();
      grid->setEditorMode(true);
    }
    const int row = move == Qt::Key_Right ? 2 : 3;
    ASSERT_EQ(grid->CellEditor(), edit);
    EXPECT_EQ(edit->Edit()->Text(), row == 2 ? "PIECZYWO" : "NABIAL");
    key(Qt::Key_Up);
    EXPECT_EQ(grid->Cells(1, 2), "PIECZYWO");
    EXPECT_EQ(grid->Cells(1, 3), "NABIAL");
  }
}

// One cell copied from a spreadsheet ends with its line end: the edit, the up-down edit and the
// typed combo take it as one line, by the paste key and by a drop's rule alike.
TEST_F(ColGridTest, APastedSpreadsheetCellComesInAsOneLine) {
  setOptions({goEditing, goAlwaysShowEditor});
  combo->setStyle(csDropDown);
  struct Case {
    int col;
    const char* clip;
    const char* text;
  } cases[] = {{1, "399\r\n", "399"}, {1, "A\tB\nC\r\n", "A B C"}, {4, "399\r\n", "399"},
               {4, "12\n", "12"},     {3, "BETA\r\n", "BETA"},     {3, "X\tY", "X Y"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.clip);
    grid->setCells(c.col, 2, "7");
    goTo(c.col, 2);
    grid->setEditorMode(true);
    ASSERT_NE(grid->CellEditor(), nullptr);
    QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shownInEditor(grid->CellEditor()), c.text);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(c.col, 2), c.text);
  }
}

// Column 2 is hidden (0 wide): Tab, Shift+Tab and the arrows pass over it, and what is typed
// after the key lands in the cell that shows.
TEST_F(ColGridTest, AHiddenColumnIsPassedOverAndTypingLandsInTheNextShownCell) {
  setOptions({goEditing, goAlwaysShowEditor, goTabs});
  grid->setColWidths(2, 0);
  struct Case {
    const char* name;
    int from;
    Qt::Key caret;  // puts the caret where the arrow leaves the cell
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int to;
  } cases[] = {
      {"Tab", 1, Qt::Key_End, Qt::Key_Tab, Qt::NoModifier, 3},
      {"Shift+Tab", 3, Qt::Key_End, Qt::Key_Backtab, Qt::ShiftModifier, 1},
      {"Right", 1, Qt::Key_End, Qt::Key_Right, Qt::NoModifier, 3},
      {"Left", 3, Qt::Key_Home, Qt::Key_Left, Qt::NoModifier, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A list leaves its cell by Left wherever its caret is.
    combo->setStyle(c.key == Qt::Key_Left ? csDropDownList : csDropDown);
    grid->setCells(c.from, 2, "TEKST");
    goTo(c.from, 2);
    grid->setEditorMode(true);
    ASSERT_NE(grid->CellEditor(), nullptr);
    key(c.caret);
    key(c.key, c.mods);
    EXPECT_EQ(cur(), (TGridCoord{c.to, 2}));
    EXPECT_NE(grid->CellEditor(), nullptr);
  }
  combo->setStyle(csDropDown);
  grid->setCells(2, 3, "UKRYTE");
  goTo(1, 3);
  grid->setEditorMode(true);
  key(Qt::Key_Tab);
  ASSERT_EQ(grid->CellEditor(), combo);
  QTest::keyClicks(focus(), "AB");
  key(Qt::Key_Tab);
  EXPECT_EQ(grid->Cells(3, 3), "AB");
  EXPECT_EQ(grid->Cells(2, 3), "UKRYTE");
}
