// Hidden rows: hiding and showing keep texts, cell objects and heights with their rows, and the
// real and display indexes follow.
#include "tests/extgrid/support.h"

namespace {

// Ten rows whose column 1 reads "r0" to "r9", so each check can tell from the text which real row
// a display row shows.
class HiddenTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetRowCountEx(10);
    for (int r = 0; r < 10; ++r) grid->setCells(1, r, "r" + IntToStr(r));
  }
};

// With nothing hidden, both mappings return their argument, for rows and for columns, even for
// large column indexes such as 511, 512 and 900.
TEST_F(HiddenTest, NothingHiddenMapsEveryIndexToItself) {
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(grid->RealRowIndex(i), i);
    EXPECT_EQ(grid->DisplRowIndex(i), i);
  }
  for (int c : {0, 3, 511, 512, 900}) {
    EXPECT_EQ(grid->RealColIndex(c), c);
    EXPECT_EQ(grid->DisplColIndex(c), c);
  }
}

TEST_F(HiddenTest, HidingARangeTakesItsRowsOutAndShowingAllPutsThemBack) {
  grid->setRowHeights(4, 40);
  grid->SetColors(2, 4, 0x123456);
  TCellProperties* props = grid->GetCellProperties(2, 4);
  // HideRows takes real rows 3 to 5 inclusive, so three rows go and 10 becomes 7; display row 3
  // then shows real row 6.
  grid->HideRows(3, 5);
  EXPECT_EQ(grid->RowCount(), 7);
  EXPECT_EQ(grid->NumHiddenRows(), 3);
  EXPECT_EQ(grid->RealRowIndex(3), 6);
  EXPECT_EQ(grid->DisplRowIndex(6), 3);
  // A hidden real row maps to the display row that takes its place: real row 4 answers 3, the same
  // as real row 6.
  EXPECT_EQ(grid->DisplRowIndex(4), 3);
  EXPECT_TRUE(grid->IsHiddenRow(4));
  EXPECT_FALSE(grid->IsHiddenRow(6));
  EXPECT_EQ(grid->Cells(1, 3), "r6");
  // AllCells reaches a hidden row by its real index, while Cells reads by display index.
  EXPECT_EQ(grid->AllCells(1, 4), "r4");

  grid->UnHideRowList();
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->NumHiddenRows(), 0);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
  EXPECT_EQ(grid->RowHeights(4), 40);
  // The same properties object comes back, so the colour set before hiding is still there.
  EXPECT_EQ(grid->GetCellProperties(2, 4), props);
  EXPECT_EQ(grid->GetColors(2, 4), 0x123456);
}

TEST_F(HiddenTest, HidingRowsThatAreHiddenAlreadyChangesNothing) {
  grid->HideRows(3, 5);
  // The range 4 to 5 lies inside the hidden range 3 to 5, so the count stays 3.
  grid->HideRows(4, 5);
  EXPECT_EQ(grid->RowCount(), 7);
  EXPECT_EQ(grid->NumHiddenRows(), 3);
}

TEST_F(HiddenTest, HidingAnOverlappingRangeHidesOnlyTheVisibleRows) {
  grid->HideRows(3, 4);
  // Of the rows 2 to 6, only 2, 5 and 6 are still visible, so 3 + 3 rows are hidden and 5 remain;
  // display row 2 then shows r7.
  grid->HideRows(2, 6);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->Cells(1, 2), "r7");
  grid->UnHideRowList();
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
}

TEST_F(HiddenTest, UnHideRowsShowsARunAndIgnoresARangeStartingVisible) {
  grid->HideRows(3, 5);
  // Real row 2 is visible, so this call shows nothing and RowCount stays 7; the next call starts
  // on the hidden run and shows it.
  grid->UnHideRows(2, 5);
  EXPECT_EQ(grid->RowCount(), 7);
  grid->UnHideRows(3, 5);
  EXPECT_EQ(grid->RowCount(), 10);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
}

TEST_F(HiddenTest, UnHideRowsLeavesHiddenRowsOutsideTheRange) {
  grid->HideRows(2, 3);
  grid->HideRows(7, 8);
  // Rows 2 and 3 stay hidden: the shown rows are 0, 1, 4, 5, 6, 7, ..., so display 2 reads r4 and
  // display 5 reads r7.
  grid->UnHideRows(7, 8);
  EXPECT_EQ(grid->RowCount(), 8);
  EXPECT_TRUE(grid->IsHiddenRow(2));
  EXPECT_EQ(grid->Cells(1, 5), "r7");
  EXPECT_EQ(grid->Cells(1, 2), "r4");
}

TEST_F(HiddenTest, HideRowListHidesScatteredRowsInOrder) {
  grid->setRowHeights(6, 33);
  TIntList rows;
  for (int r : {2, 5, 8}) rows.Add(r);
  // With nothing hidden yet, the list's display rows equal real rows 2, 5 and 8; the height 33 set
  // on real row 6 follows it to display row 4.
  grid->HideRowList(rows);
  EXPECT_EQ(grid->RowCount(), 7);
  const char* shown[] = {"r0", "r1", "r3", "r4", "r6", "r7", "r9"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(grid->Cells(1, r), shown[r]);
  EXPECT_EQ(grid->RowHeights(4), 33);
  EXPECT_EQ(grid->RealRowIndex(4), 6);
  grid->UnHideRowList();
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
  EXPECT_EQ(grid->RowHeights(6), 33);
}

TEST_F(HiddenTest, HideRowListOverHiddenRowsKeepsRealIndexes) {
  // Hiding 1 and 2 shifts the display rows, so the list entry 3 names real row 5.
  grid->HideRows(1, 2);
  TIntList rows;
  rows.Add(3);  // display row 3 is real row 5
  grid->HideRowList(rows);
  EXPECT_TRUE(grid->IsHiddenRow(5));
  grid->UnHideRowList();
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
}

TEST_F(HiddenTest, RowUpdateFiresOnlyWhenTheRowChanges) {
  std::vector<std::pair<int, int>> seen;
  // The handler gets the old and the new row; repeating row 3 fires nothing, so two calls arrive
  // and the second is 3 to 5.
  grid->OnRowUpdate = [&](TObject*, int o, int n) { seen.emplace_back(o, n); };
  grid->SetRowEx(3);
  grid->SetRowEx(3);
  grid->SetRowEx(5);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], std::make_pair(3, 5));
}

// A picture a cell owns, which notes as it goes its row and the rows the grid shows then.
class Obrazek : public TObject {
 public:
  // zapis_ must outlive the grid, because the destructor writes to it while the grid is torn down.
  Obrazek(std::vector<std::string>& zapis, TExtStringGrid* siatka, int wiersz)
      : zapis_(zapis), siatka_(siatka), wiersz_(wiersz) {}
  ~Obrazek() override {
    // Each entry records the object's real row and the grid's RowCount at the moment of freeing,
    // in the order the objects are freed.
    zapis_.push_back("r" + IntToStr(wiersz_) + " of " + IntToStr(siatka_->RowCount()));
  }

 private:
  std::vector<std::string>& zapis_;
  TExtStringGrid* siatka_;
  int wiersz_;
};

// The grid clears its cells as it goes with its hidden rows shown again: a hidden row's cell
// objects are freed in its place among the others, while the grid still shows every row.
TEST_F(HiddenTest, ClearingAfterDestroyShowsHiddenRowsFirst) {
  std::vector<std::string> zapis;
  for (int r : {2, 4, 7})
    grid->CreateCellGraphic(1, r)->SetBitmapObject(
        std::make_unique<Obrazek>(zapis, grid, r).release(), true);
  // A second cell object, on row 4, which HideRows(3, 5) then hides.
  grid->AddCheckBox(2, 4, true, false);
  grid->HideRows(3, 5);
  ASSERT_EQ(grid->RowCount(), 7);
  // Resetting host destroys the grid and its cell objects; grid is cleared because it no longer
  // points to a live object.
  host.reset();
  grid = nullptr;
  // Every entry reads "of 10": the hidden rows were shown before any object was freed. The entries
  // follow row order 2, 4, 7.
  EXPECT_EQ(zapis, (std::vector<std::string>{"r2 of 10", "r4 of 10", "r7 of 10"}));
}

}  // namespace
