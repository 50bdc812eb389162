// Row and column structure: counts, insertion, removal, clearing, merging and the selection.
#include <QApplication>
#include <QTest>

#include "tests/extgrid/support.h"

namespace {

// fillColumn writes "r" plus the row number into every row of column c, so later checks can tell
// where each original row went.
class StructureTest : public ExtGridTest {
 protected:
  void fillColumn(int c) {
    for (int r = 0; r < grid->RowCount(); ++r) grid->setCells(c, r, "r" + IntToStr(r));
  }
};

// Two rows put in at 3 are blank, of default height and without a cell type; the old row 3 is now
// row 5 with its text, its 40 height and the very same checkbox object, and the old last row 9 is
// row 11.
TEST_F(StructureTest, InsertRowsMovesTextsObjectsAndHeights) {
  fillColumn(1);
  grid->setRowHeights(3, 40);
  grid->AddCheckBox(2, 3, true, false);
  TCellGraphic* box = grid->GetCellGraphic(2, 3);
  grid->InsertRows(3, 2);
  EXPECT_EQ(grid->RowCount(), 12);
  EXPECT_EQ(grid->Cells(1, 3), "");
  EXPECT_EQ(grid->Cells(1, 4), "");
  EXPECT_EQ(grid->RowHeights(3), 22);
  EXPECT_EQ(grid->GetCellType(2, 3), ctEmpty);
  EXPECT_EQ(grid->Cells(1, 5), "r3");
  EXPECT_EQ(grid->RowHeights(5), 40);
  EXPECT_EQ(grid->GetCellGraphic(2, 5), box);
  EXPECT_EQ(grid->Cells(1, 11), "r9");
}

// For three rows put in at 2 the reported rectangle runs from Top 2 to Bottom 5 and across to the
// last column.
TEST_F(StructureTest, CellsChangedReportsTheInsertedRows) {
  TRect seen{};
  grid->OnCellsChanged = [&](TObject*, TRect r) { seen = r; };
  grid->InsertRows(2, 3);
  EXPECT_EQ(seen.Top, 2);
  EXPECT_EQ(seen.Bottom, 5);
  EXPECT_EQ(seen.Right, grid->ColCount() - 1);
}

// Rows 4 and 5 go with their colour; old row 6 is now row 4 with its checkbox, and MaxRowCount
// follows the new count of 8.
TEST_F(StructureTest, RemoveRowsShiftsUpAndFreesTheRemovedObjects) {
  fillColumn(1);
  grid->SetColors(2, 4, clRed);
  grid->AddCheckBox(3, 6, true, false);
  grid->RemoveRows(4, 2);
  EXPECT_EQ(grid->RowCount(), 8);
  EXPECT_EQ(grid->Cells(1, 4), "r6");
  EXPECT_EQ(grid->GetColors(2, 4), clNone) << "the removed row's colour is gone";
  EXPECT_EQ(grid->GetCellType(3, 4), ctCheckBox) << "row 6 moved up with its box";
  EXPECT_EQ(grid->Cells(1, 7), "r9");
  EXPECT_EQ(grid->MaxRowCount(), 8);
}

TEST_F(StructureTest, RemoveRowsPastTheEndTakesOnlyWhatExists) {
  fillColumn(1);
  // Only rows 8 and 9 exist from 8 on, so a count of 5 takes just those two; a start past the end
  // takes nothing.
  grid->RemoveRows(8, 5);
  EXPECT_EQ(grid->RowCount(), 8);
  EXPECT_EQ(grid->Cells(1, 7), "r7");
  grid->RemoveRows(20, 1);
  EXPECT_EQ(grid->RowCount(), 8);
}

// With FixedRowAlways and the last normal row gone, only the fixed row is left; the selection is
// not marked hidden but lies at or below RowCount, and growing back to 4 rows puts it inside the
// grid again.
TEST_F(StructureTest, RemovingTheLastNormalRowHidesTheSelection) {
  grid->FixedRowAlways = true;
  grid->SetFixedRowsEx(1);
  grid->SetRowCountEx(2);
  grid->RemoveRows(1, 1);
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_FALSE(grid->SelHidden());
  const TGridRect s = grid->Selection();
  EXPECT_GE(s.Top, grid->RowCount()) << "no cell is drawn selected";
  grid->SetRowCountEx(4);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_LT(grid->Selection().Top, grid->RowCount()) << "the selection comes back";
  EXPECT_LT(grid->Selection().Left, grid->ColCount());
}

// Painting and arrow keys after HideSelection must keep the current cell within the counts.
TEST_F(StructureTest, HiddenSelectionSurvivesPaintingAndKeys) {
  host->show();
  grid->HideSelection();
  grid->Repaint();
  QApplication::processEvents();
  grid->SetFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_LT(grid->Row(), grid->RowCount());
  EXPECT_LT(grid->Col(), grid->ColCount());
}

// The view holds five rows. From top 16 with 22 rows, removing two leaves rows up to 19, so the
// top drops to 15 to show 15..19; from 13, rows 13..17 still exist and the top stays.
TEST_F(StructureTest, TopRowComesBackWhenRowsGo) {
  host->show();
  grid->setScrollBars(ssNone);
  grid->setHeight(22 * 6 + 10);  // the fixed row and five full rows
  for (int startTop : {16, 13}) {
    grid->SetRowCountEx(22);
    ASSERT_EQ(grid->VisibleRowCount(), 5);
    grid->FocusCell(1, 18, true);
    grid->setTopRow(startTop);
    const int top = grid->TopRow();
    grid->RemoveRows(1, 2);
    ASSERT_EQ(grid->RowCount(), 20);
    // From 16 the view comes back so that the last five rows fill it; from 13 it stays.
    EXPECT_EQ(grid->TopRow(), top == 16 ? 15 : top) << startTop;
  }
}

// With one normal row, DoDeleteRow empties its text and cell type instead of removing it, yet
// still reports row 1 to OnAutoDeleteRow; with more rows it removes the row and the next one moves
// up.
TEST_F(StructureTest, DeleteRowEmptiesTheOnlyNormalRow) {
  grid->SetRowCountEx(2);
  grid->setCells(1, 1, "x");
  grid->AddCheckBox(2, 1, true, false);
  int deleted = -1;
  grid->OnAutoDeleteRow = [&](TObject*, int r) { deleted = r; };
  grid->DoDeleteRow(1);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(1, 1), "");
  EXPECT_EQ(grid->GetCellType(2, 1), ctEmpty);
  EXPECT_EQ(deleted, 1);

  grid->SetRowCountEx(4);
  grid->setCells(1, 2, "second");
  grid->DoDeleteRow(1);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->Cells(1, 1), "second");
}

// While the floating footer shows, AddRow goes in before the last row, so the footer text moves
// from 3 to 4; once hidden, AddRow appends at the end and the footer text stays at 4.
TEST_F(StructureTest, AddRowGoesBeforeAVisibleFloatingFooter) {
  grid->SetRowCountEx(4);
  grid->setCells(1, 3, "footer");
  grid->FloatingFooter.Visible = true;
  grid->AddRow();
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->Cells(1, 4), "footer");
  EXPECT_EQ(grid->Cells(1, 3), "");
  grid->FloatingFooter.Visible = false;
  grid->AddRow();
  EXPECT_EQ(grid->RowCount(), 6);
  EXPECT_EQ(grid->Cells(1, 4), "footer");
}

TEST_F(StructureTest, IRemoveRowsKeepsTheObjects) {
  grid->AddCheckBox(1, 2, true, false);
  TObject* props = grid->GridObjects(1, 2);
  // The cell at row 2 now holds the next row's object, not the removed one.
  grid->IRemoveRows(2, 1, true);
  EXPECT_EQ(grid->RowCount(), 9);
  EXPECT_NE(grid->GridObjects(1, 2), props);
  // The object lives on for whoever took it over (the hidden-row list).
  EXPECT_NE(dynamic_cast<TCellProperties*>(props), nullptr);
}

// ClearRows drops text and properties; with ClearTextOnly only the text goes and the colour stays,
// and a count of 0 clears nothing.
TEST_F(StructureTest, ClearRectFreesOrOnlyDropsObjects) {
  grid->setCells(1, 1, "a");
  grid->SetColors(1, 1, clRed);
  grid->ClearRows(1, 1);
  EXPECT_EQ(grid->Cells(1, 1), "");
  EXPECT_FALSE(grid->HasCellProperties(1, 1));

  grid->setCells(2, 2, "b");
  grid->SetColors(2, 2, clRed);
  grid->ClearTextOnly = true;
  grid->ClearCols(2, 1);
  EXPECT_EQ(grid->Cells(2, 2), "");
  EXPECT_EQ(grid->GetColors(2, 2), clRed);
  grid->ClearTextOnly = false;
  grid->ClearCols(2, 0);  // nothing for an empty count
  EXPECT_EQ(grid->GetColors(2, 2), clRed);
}

// A grid as large as an import may make it, with a few cells used: clearing visits the stored
// rows, not every cell of the counts, and still reaches the last column and row.
TEST_F(StructureTest, ClearingALargeMostlyEmptyGridEmptiesItsCells) {
  // The check runs with SaveHiddenCells off and on, on 16384 columns by 1048576 rows, reaching the
  // last corner, a middle row and a coloured cell; ClearProps alone must drop properties too.
  for (const bool saveHidden : {false, true}) {
    SCOPED_TRACE(saveHidden);
    grid->SaveHiddenCells = saveHidden;
    grid->SetColCountEx(1 << 14);
    grid->SetRowCountEx(1 << 20);
    const int lastCol = grid->ColCount() - 1, lastRow = grid->RowCount() - 1;
    grid->setCells(lastCol, lastRow, "z");
    grid->setCells(3, 70000, "a");
    grid->SetColors(lastCol, 5, clRed);
    grid->Clear();
    EXPECT_EQ(grid->Cells(lastCol, lastRow), "");
    EXPECT_EQ(grid->Cells(3, 70000), "");
    EXPECT_FALSE(grid->HasCellProperties(lastCol, 5));
    grid->SetColors(lastCol, 6, clRed);
    grid->ClearProps();
    EXPECT_FALSE(grid->HasCellProperties(lastCol, 6));
  }
}

// Column 2 moves to 4 with its 90 width while the new column 1 gets the default width;
// RemoveCols(3, 10) takes only the two columns that exist from 3, leaving 3.
TEST_F(StructureTest, InsertAndRemoveColumns) {
  grid->setCells(2, 1, "c2");
  grid->setColWidths(2, 90);
  grid->InsertCols(1, 2);
  EXPECT_EQ(grid->ColCount(), 7);
  EXPECT_EQ(grid->Cells(4, 1), "c2");
  EXPECT_EQ(grid->ColWidths(4), 90);
  EXPECT_EQ(grid->ColWidths(1), grid->DefaultColWidth());
  grid->RemoveCols(1, 2);
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->Cells(2, 1), "c2");
  EXPECT_EQ(grid->ColWidths(2), 90);
  grid->RemoveCols(3, 10);
  EXPECT_EQ(grid->ColCount(), 3);
}

TEST_F(StructureTest, MergeColumnCellsGroupsRuns) {
  grid->SetRowCountEx(6);
  const char* first[] = {"h", "A", "A", "B", "B", "B"};
  const char* second[] = {"h", "x", "y", "y", "y", "z"};
  for (int r = 0; r < 6; ++r) {
    grid->setCells(1, r, first[r]);
    grid->setCells(2, r, second[r]);
  }
  // Span Y counts the extra rows a merge covers: A on rows 1 and 2 gives 1 at row 1, B on rows 3
  // to 5 gives 2 at row 3.
  grid->MergedColumns().Add(1);
  EXPECT_EQ(grid->CellSpan(1, 1).Y, 1);
  EXPECT_EQ(grid->CellSpan(1, 3).Y, 2);
  // The second column merges only inside the first column's runs: y on rows 2 to 4 crosses from A
  // to B, so row 2 stands alone and rows 3 and 4 merge.
  grid->MergedColumns().Add(2);
  EXPECT_EQ(grid->CellSpan(2, 2).Y, 0) << "y across the A/B boundary stays apart";
  EXPECT_EQ(grid->CellSpan(2, 3).Y, 1);
  grid->UndoColumnMerge();
  EXPECT_FALSE(grid->IsMergedCell(1, 2));
}

// Giving the default width changes nothing, so column 0 keeps its 30; any other width is applied.
TEST_F(StructureTest, FixedColWidthEqualToDefaultChangesNothing) {
  grid->setColWidths(0, 30);
  grid->SetFixedColWidth(grid->DefaultColWidth());
  EXPECT_EQ(grid->ColWidths(0), 30);
  grid->SetFixedColWidth(50);
  EXPECT_EQ(grid->ColWidths(0), 50);
}

// While loading, the fixed row height is only stored and row 0 stays at 22; after Loaded it
// applies to row 0 alone.
TEST_F(StructureTest, FixedRowHeightOnlyStoresWhileLoading) {
  grid->BeginLoad();
  grid->SetFixedRowHeight(40);
  EXPECT_EQ(grid->RowHeights(0), 22);
  grid->Loaded();
  grid->SetFixedRowHeight(30);
  EXPECT_EQ(grid->RowHeights(0), 30);
  EXPECT_EQ(grid->RowHeights(1), 22);
}

// With FixedRowAlways, three fixed rows on three rows are lowered to two so one normal row stays;
// without it the same request throws.
TEST_F(StructureTest, FixedRowsWithFixedRowAlwaysAreLowered) {
  grid->FixedRowAlways = true;
  grid->SetRowCountEx(3);
  grid->SetFixedRowsEx(3);
  EXPECT_EQ(grid->FixedRows(), 2);
  grid->FixedRowAlways = false;
  EXPECT_THROW(grid->SetFixedRowsEx(3), EInvalidGridOperation);
}

// UnHideSelection brings back the cell focused before, column 2 row 3.
TEST_F(StructureTest, HideAndUnhideSelection) {
  grid->FocusCell(2, 3, true);
  grid->HideSelection();
  EXPECT_TRUE(grid->SelHidden());
  grid->UnHideSelection();
  EXPECT_FALSE(grid->SelHidden());
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 2);
}

// Rows 2 and 5 go together: r3 moves up to 2 and r6, with both removals above it, to 4, and row 2
// is no longer marked selected.
TEST_F(StructureTest, RemoveSelectedRowsByDisjunctSelection) {
  fillColumn(1);
  grid->MouseActions.DisjunctRowSelect = true;
  grid->setRowSelect(2, true);
  grid->setRowSelect(5, true);
  grid->RemoveSelectedRows();
  EXPECT_EQ(grid->RowCount(), 8);
  EXPECT_EQ(grid->Cells(1, 2), "r3");
  EXPECT_EQ(grid->Cells(1, 4), "r6");
  EXPECT_FALSE(grid->RowSelect(2));
}

}  // namespace
