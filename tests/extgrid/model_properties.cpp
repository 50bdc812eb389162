// Per-cell decisions: editability, fixedness, colours, group counts, combos and spin buttons,
// saved texts and real-row access.
#include "tests/extgrid/support.h"

namespace {

using PropertiesTest = ExtGridTest;

// The flag starts true and comes back true when the grid lets the cell be edited.
bool editable(TExtStringGrid* g, int c, int r) {
  bool can = true;
  g->GetCellReadOnly(c, r, can);
  return can;
}

TEST_F(PropertiesTest, EditabilityByPropertyObjectOptionsAndEvent) {
  // With goEditing off, a cell without a property object stays editable. Once GetCellProperties
  // has made one, the options decide, unless EditDisable or RangeSelectAndEdit is on.
  grid->setOptions(grid->Options() - goEditing);
  EXPECT_TRUE(editable(grid, 1, 1)) << "no property object: editable";
  grid->GetCellProperties(1, 1);
  EXPECT_FALSE(editable(grid, 1, 1)) << "with one, the grid's options decide";
  grid->EditDisable = true;
  EXPECT_TRUE(editable(grid, 1, 1));
  grid->EditDisable = false;
  grid->MouseActions.RangeSelectAndEdit = true;
  EXPECT_TRUE(editable(grid, 1, 1));

  grid->setOptions(grid->Options() + goEditing);
  grid->GetCellProperties(2, 2)->setReadOnly(true);
  EXPECT_FALSE(editable(grid, 2, 2));
  // The handler's parameters come as row, then column.
  grid->OnCanEditCell = [](TObject*, int ARow, int ACol, bool& can) {
    if (ARow == 2 && ACol == 2) can = true;
  };
  EXPECT_TRUE(editable(grid, 2, 2)) << "the event has the last word";
}

// Asking about 2,2 inside the merge from 1,1 sends the merge's base cell, 1,1, to the event.
TEST_F(PropertiesTest, EditabilityAsksAboutTheBaseCellOfAMerge) {
  grid->MergeCells(1, 1, 2, 2);
  int seenCol = -1, seenRow = -1;
  grid->OnCanEditCell = [&](TObject*, int ARow, int ACol, bool&) {
    seenCol = ACol;
    seenRow = ARow;
  };
  editable(grid, 2, 2);
  EXPECT_EQ(seenCol, 1);
  EXPECT_EQ(seenRow, 1);
}

// With FixedRowAlways, cutting the rows to 1 drops FixedRows to 0, while GetFixedRowsEx keeps 1
// and row 0 stays fixed. Growing back to 5 rows restores the fixed row.
TEST_F(PropertiesTest, FixedCellsWithFixedRowAlways) {
  grid->FixedRowAlways = true;
  grid->SetFixedRowsEx(1);
  EXPECT_TRUE(grid->IsFixed(2, 0));
  EXPECT_FALSE(grid->IsFixed(2, 1));
  grid->SetRowCountEx(1);
  EXPECT_EQ(grid->FixedRows(), 0);
  EXPECT_EQ(grid->GetFixedRowsEx(), 1);
  EXPECT_TRUE(grid->IsFixed(2, 0)) << "the header row stays fixed";
  grid->SetRowCountEx(5);
  EXPECT_EQ(grid->FixedRows(), 1);
}

// Column 0 is fixed already, so the event is skipped there. For other cells the event's answer
// decides, two calls in all.
TEST_F(PropertiesTest, FixedCellEventOnlyForNormalCells) {
  int calls = 0;
  grid->OnIsFixedCell = [&](TObject*, int ARow, int, bool& fixed) {
    ++calls;
    fixed = ARow == 5;
  };
  EXPECT_TRUE(grid->IsFixed(0, 3));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(grid->IsFixed(2, 5));
  EXPECT_FALSE(grid->IsFixed(2, 4));
  EXPECT_EQ(calls, 2);
}

// A checkbox cell keeps the incoming white brush but still takes its font colour.
TEST_F(PropertiesTest, CellColourSkipsBackgroundOfCheckBoxCells) {
  grid->SetColors(1, 1, clRed);
  grid->SetFontColors(1, 1, clBlue);
  grid->SetColors(2, 1, clRed);
  grid->SetFontColors(2, 1, clBlue);
  grid->AddCheckBox(2, 1, false, false);
  for (int c : {1, 2}) {
    TBrush brush;
    brush.setColor(clWhite);
    TFont font;
    grid->GetCellColor(c, 1, TGridDrawState{}, &brush, &font);
    EXPECT_EQ(brush.Color(), c == 1 ? clRed : clWhite) << c;
    EXPECT_EQ(font.Color(), clBlue) << c;
  }
}

// With ActiveCellShow, the header above the focused column takes ActiveCellColor and bold, while
// the header of column 3 keeps its white.
TEST_F(PropertiesTest, ActiveCellHeadersTakeTheActiveColours) {
  grid->ActiveCellShow = true;
  grid->FocusCell(2, 3, true);
  TBrush brush;
  TFont font;
  grid->GetCellColor(2, 0, TGridDrawState{}, &brush, &font);
  EXPECT_EQ(brush.Color(), grid->ActiveCellColor);
  EXPECT_TRUE(font.Style().Contains(fsBold));
  TBrush other;
  other.setColor(clWhite);
  grid->GetCellColor(3, 0, TGridDrawState{}, &other, &font);
  EXPECT_EQ(other.Color(), clWhite);
}

// The node's CellIndex of 4 spans the node row and three data rows, so the count shown is 4 - 1 =
// 3. GroupCountFormat adds it to the group column's text.
TEST_F(PropertiesTest, GroupCountFollowsTheNodeRow) {
  TCellGraphic* node = grid->CreateCellGraphic(0, 2);
  node->CellType = ctNode;
  node->CellIndex = 4;  // the node row and three data rows
  grid->setCells(1, 2, "Group");
  grid->GroupColumn = 1;
  grid->Grouping.ShowGroupCount = true;
  EXPECT_EQ(grid->Cells(1, 2), "Group (3)");
  grid->Grouping.GroupCountFormat = " [%d]";
  EXPECT_EQ(grid->Cells(1, 2), "Group [3]");
  grid->Grouping.GroupCountFormat = " [%s]";
  EXPECT_THROW(grid->Cells(1, 2), EConvertError) << "a bad format is refused, not run";
}

TEST_F(PropertiesTest, SpinAndComboButtonsByEditorKind) {
  grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& ed) {
    ed = ACol == 1 ? edSpinEdit : edComboList;
  };
  // Spin buttons need an edSpinEdit editor and SpinButtonsAlwaysVisible and never show in fixed
  // row 0. Combos need edComboList and DropDownAlwaysVisible.
  EXPECT_FALSE(grid->HasSpinEdit(1, 2)) << "only when always visible";
  grid->ControlLook.SpinButtonsAlwaysVisible = true;
  grid->ControlLook.DropDownAlwaysVisible = true;
  EXPECT_TRUE(grid->HasSpinEdit(1, 2));
  EXPECT_FALSE(grid->HasSpinEdit(1, 0)) << "never in a fixed cell";
  EXPECT_FALSE(grid->HasSpinEdit(2, 2));
  EXPECT_TRUE(grid->HasCombo(2, 2));
  // A handler that leaves the flag untouched turns the answer to false, since the flag reaches it
  // false.
  grid->OnHasComboBox = [](TObject*, int, int, bool&) {};
  EXPECT_FALSE(grid->HasCombo(2, 2)) << "the event answers from False";
}

TEST_F(PropertiesTest, SavedTextOfCheckBoxesAndHTML) {
  grid->AddCheckBox(1, 1, true, false);
  std::string s;
  // A checked box saves as CheckTrue, which is Y.
  grid->SaveCell(1, 1, s);
  EXPECT_EQ(s, "Y");
  grid->setCells(2, 1, "<B>bold</B><BR>next");
  grid->SaveCell(2, 1, s);
  EXPECT_EQ(s, "<B>bold</B><BR>next");
  // With SaveWithHTML off, the tags are stripped and <BR> becomes CR LF; OnSaveCell then edits the
  // saved text last.
  grid->SaveWithHTML = false;
  grid->SaveCell(2, 1, s);
  EXPECT_EQ(s, "bold\r\nnext");
  grid->OnSaveCell = [](TObject*, int, int, std::string& v) { v += "!"; };
  grid->SaveCell(2, 1, s);
  EXPECT_EQ(s, "bold\r\nnext!");
}

TEST_F(PropertiesTest, LoadCellStoresTheEventsText) {
  // The text stored is the one OnLoadCell leaves, not the one passed in.
  grid->OnLoadCell = [](TObject*, int, int, std::string& v) { v = "[" + v + "]"; };
  grid->LoadCell(1, 1, "x");
  EXPECT_EQ(grid->GridCells(1, 1), "[x]");
}

TEST_F(PropertiesTest, HintTakesTheWideTextEncoded) {
  grid->OnGridHint = [](TObject*, int, int, std::string& h) { h = "plain"; };
  std::string hint;
  std::u16string wide;
  grid->GetCellHint(1, 1, hint, wide);
  EXPECT_EQ(hint, "plain");
  const std::u16string letter(1, u'\u0141');
  // Once the wide handler sets text, the narrow hint holds an encoded form of it instead of the
  // plain handler's text.
  grid->OnGridWideHint = [&](TObject*, int, int, std::u16string& h) { h.assign(letter); };
  grid->GetCellHint(1, 1, hint, wide);
  EXPECT_EQ(hint, std::string("|\\\x01\x41", 4));
}

TEST_F(PropertiesTest, NodeIndentByLevel) {
  EXPECT_EQ(grid->NodeIndent(1), 0);
  // A node level alone gives no indent while the grid has no node cell.
  grid->GetCellProperties(0, 1)->setNodeLevel(2);
  EXPECT_EQ(grid->NodeIndent(1), 0) << "no node in the grid";
}

TEST_F(PropertiesTest, BandedGridGivesNewCellsNoColour) {
  // With bands on, a new cell's property object gets no brush colour; with bands off it gets one.
  grid->Bands.Active = true;
  EXPECT_EQ(grid->GetCellProperties(1, 1)->BrushColor(), clNone);
  grid->Bands.Active = false;
  EXPECT_NE(grid->GetCellProperties(2, 1)->BrushColor(), clNone);
}

}  // namespace
