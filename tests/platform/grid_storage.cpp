// The string grid's storage seen as rows and columns, typed Polish letters, exceptions in
// handlers, and drawing on the grid's canvas outside a paint.
#include <QImage>
#include <QKeyEvent>

#include "platform/strings.h"
#include "tests/platform/grid_host.h"

namespace {

using GridStorageTest = GridHostTest;

// setRows writes the list into row 2 from column 0, and the cells past the list stay empty.
// Cols(1) has one entry per row, and writes through it reach the grid. Clearing row 3's view drops
// its objects too, and Insert on a view throws.
TEST_F(GridStorageTest, RowsAndColsAreViewsOfTheCells) {
  TStringList row{"a", "b"};
  grid->setRows(2, row);
  EXPECT_EQ(grid->Cells(0, 2), "a");
  EXPECT_EQ(grid->Cells(1, 2), "b");
  EXPECT_EQ(grid->Cells(2, 2), "");
  TStringGridStrings col = grid->Cols(1);
  EXPECT_EQ(col.Count(), 5);
  EXPECT_EQ(col.Get(2), "b");
  col.Put(4, "d");
  EXPECT_EQ(grid->Cells(1, 4), "d");
  TObject o;
  grid->setObjects(3, 3, &o);
  EXPECT_EQ(grid->Rows(3).GetObject(3), &o);
  grid->Rows(3).Clear();
  EXPECT_EQ(grid->Objects(3, 3), nullptr);
  EXPECT_THROW(col.Insert(0, "x"), EInvalidGridOperation);
  EXPECT_EQ(grid->Cells(99, 99), "");  // beyond the grid: empty
}

TEST_F(GridStorageTest, PolishLettersTypedIntoTheEditorReachTheCellAsWindows1250) {
  grid->setOptions(grid->Options() + goEditing);
  // Each letter is sent as a key press with key code 0 that carries only its text, and goes to the
  // widget that has focus.
  for (QChar ch : QString::fromUtf16(u"żółw")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 1), "żółw");
  EXPECT_EQ(grid->Cells(1, 1), "\xBF\xF3\xB3w");
}

// The Down that threw shows one box with the exception's text and does not move the cell, so Right
// then goes from (1, 1) to (2, 1).
TEST_F(GridStorageTest, AnExceptionInAHandlerIsShownAndTheGridGoesOn) {
  grid->OnKeyDown = [](TObject*, Word& k, TShiftState) {
    if (k == VK_DOWN) throw Exception("Błąd obsługi");
  };
  key(Qt::Key_Down);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Błąd obsługi"), std::string::npos);
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
}

// The red square filled through Canvas outside a paint shows at (205, 105) in the next grab;
// InvalidateGrid then repaints the cells over it.
TEST_F(GridStorageTest, DrawingOnTheCanvasOutsideAPaintIsShown) {
  grid->setColor(clWhite);
  grid->viewport()->grab();
  TCanvas* c = grid->Canvas();
  c->Brush()->setColor(clRed);
  c->FillRect(Rect(200, 100, 210, 110));
  QImage img = grid->viewport()->grab().toImage();
  EXPECT_EQ(fromQColor(img.pixelColor(205, 105)), clRed);
  // A later invalidation paints the cells again.
  grid->InvalidateGrid();
  img = grid->viewport()->grab().toImage();
  EXPECT_NE(fromQColor(img.pixelColor(205, 105)), clRed);
}

}  // namespace

namespace {

// Row r of column 2 holds "r" + r. column() joins column 2 from top to bottom with a '|' after
// each cell, so both the order and the empty rows can be compared as one string.
class GridRowBlocks : public GridHostTest {
 protected:
  void SetUp() override {
    GridHostTest::SetUp();
    grid->setRowCount(10);
    for (int r = 0; r < 10; ++r) grid->setCells(2, r, "r" + std::to_string(r));
  }
  std::string column() {
    std::string s;
    for (int r = 0; r < grid->RowCount(); ++r) s += grid->Cells(2, r) + "|";
    return s;
  }
};

// Rows 1, 3 and 4 go: heights returns their heights in list order, row 6's object and height 40
// move up to row 3, and the current row 7 becomes 4.
TEST_F(GridRowBlocks, DeletingAListRemovesThoseRowsWithTheirHeightsAndObjects) {
  TObject o;
  grid->setObjects(1, 6, &o);
  grid->setRowHeights(6, 40);
  grid->setRowHeights(3, 31);
  grid->setRow(7);
  std::vector<int> heights;
  grid->DeleteRows({1, 3, 4}, &heights);
  EXPECT_EQ(column(), "r0|r2|r5|r6|r7|r8|r9|");
  EXPECT_EQ(heights, (std::vector<int>{grid->DefaultRowHeight(), 31, grid->DefaultRowHeight()}));
  EXPECT_EQ(grid->Objects(1, 3), &o);
  EXPECT_EQ(grid->RowHeights(3), 40);
  EXPECT_EQ(grid->Row(), 4);  // the current row follows its row
  EXPECT_EQ(grid->RowsExtent(0, 7), 6 * grid->DefaultRowHeight() + 40);
}

// The indices are the places the new rows hold afterwards, 0, 3 and 12 of 13, each with its
// height; inserting 2 more at 5 gives 15 rows and pushes "r3" from row 5 to row 7.
TEST_F(GridRowBlocks, InsertingRowsAtSeveralPlacesPutsThemWhereTheyEndUp) {
  grid->InsertRowsAt({0, 3, 12}, {30, 31, 32});
  EXPECT_EQ(column(), "|r0|r1||r2|r3|r4|r5|r6|r7|r8|r9||");
  EXPECT_EQ(grid->RowHeights(3), 31);
  EXPECT_EQ(grid->RowHeights(12), 32);
  grid->InsertRowsAt(5, 2);
  EXPECT_EQ(grid->RowCount(), 15);
  EXPECT_EQ(grid->Cells(2, 7), "r3");
}

// ExtractRows takes rows 4 and 8 out whole, with their objects and heights; InsertRowData with the
// same indices puts them back in order.
TEST_F(GridRowBlocks, ExtractedRowsGoBackWhole) {
  TObject o;
  grid->setObjects(0, 4, &o);
  std::vector<TGridRowPtr> taken;
  std::vector<int> heights;
  grid->ExtractRows({4, 8}, taken, heights);
  EXPECT_EQ(column(), "r0|r1|r2|r3|r5|r6|r7|r9|");
  ASSERT_EQ(taken.size(), 2u);
  grid->InsertRowData({4, 8}, std::move(taken), heights);
  EXPECT_EQ(column(), "r0|r1|r2|r3|r4|r5|r6|r7|r8|r9|");
  EXPECT_EQ(grid->Objects(0, 4), &o);
}

}  // namespace
