// The base grid's cell model: defaults, property objects, merged cells and their addressing,
// display-text events, the hidden last row and the undo recorder.
#include <QWidget>
#include <memory>

#include "gridbase/BaseGrid.h"
#include "tests/support/fixture.h"

namespace {

class BaseGridModelTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(600, 500);
    grid = new TBaseGrid(host.get());
    grid->SetBounds(0, 0, 600, 500);
    grid->setColCount(5);
    grid->setRowCount(20);
    host->show();
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  std::unique_ptr<QWidget> host;
  TBaseGrid* grid = nullptr;
};

TEST_F(BaseGridModelTest, DefaultsAfterConstruction) {
  EXPECT_EQ(grid->GridLineWidth(), 1);
  // GridLineWidth reports 1 while the inherited grid keeps 0, so the base class leaves no gap
  // between cells and every line is painted inside a cell's own rectangle.
  EXPECT_EQ(grid->TStringGrid::GridLineWidth(), 0);  // the cells abut; lines are drawn inside
  EXPECT_EQ(grid->GridLineColor(), 0xC0C0C0u);
  EXPECT_EQ(grid->GridFixedLineColor(), 0x808080u);
  EXPECT_FALSE(grid->DefaultDrawing());
  EXPECT_FALSE(grid->TStringGrid::DefaultDrawing());
  EXPECT_TRUE(grid->Options().Contains(goDrawFocusSelected));
  EXPECT_EQ(grid->PaintID() >= 1, true);
  EXPECT_TRUE(grid->CustomSelect());
  EXPECT_FALSE(grid->HideLastRow());
  EXPECT_EQ(grid->NormalRowCount(), 0);
  EXPECT_EQ(grid->UndoRedo(), nullptr);
  EXPECT_TRUE(grid->WordWrap());
  EXPECT_FALSE(grid->ActiveRowShow());
  EXPECT_EQ(grid->ActiveRowColor(), clInfoBk);
  // Switching DefaultDrawing on changes only the grid's own flag; the inherited one stays false,
  // so the base class still never paints cells by itself.
  grid->setDefaultDrawing(true);
  EXPECT_TRUE(grid->DefaultDrawing());
  EXPECT_FALSE(grid->TStringGrid::DefaultDrawing());
}

TEST_F(BaseGridModelTest, UntouchedCellHasNoPropertiesAndReadsAsUnmerged) {
  EXPECT_FALSE(grid->HasCellProperties(2, 3));
  EXPECT_TRUE(grid->IsBaseCell(2, 3));
  EXPECT_FALSE(grid->IsMergedCell(2, 3));
  // CellSpan reports (0, 0) for a cell with no property object, while a fresh property object
  // stores -1 in both spans; a one-cell merge stores 0, as the later test shows.
  EXPECT_EQ(grid->CellSpan(2, 3), Point(0, 0));
  EXPECT_EQ(grid->BaseCell(2, 3), Point(2, 3));
  EXPECT_EQ(grid->GraphicObjects(2, 3), nullptr);
}

TEST_F(BaseGridModelTest, NewPropertyObjectTakesTheDefaults) {
  TCellProperties* cp = grid->GetCellProperties(2, 3);
  ASSERT_NE(cp, nullptr);
  EXPECT_TRUE(grid->HasCellProperties(2, 3));
  EXPECT_EQ(grid->GetCellProperties(2, 3), cp);
  EXPECT_EQ(cp->OwnerCol(), 2);
  EXPECT_EQ(cp->OwnerRow(), 3);
  EXPECT_TRUE(cp->IsBaseCell());
  EXPECT_EQ(cp->CellSpanX(), -1);
  EXPECT_EQ(cp->CellSpanY(), -1);
  EXPECT_EQ(cp->BrushColor(), grid->Color());
  EXPECT_EQ(cp->BrushColorTo(), clNone);
  EXPECT_EQ(cp->FontName(), grid->Font()->Name());
  EXPECT_EQ(cp->FontSize(), grid->Font()->Size());
  EXPECT_EQ(cp->Alignment(), taLeftJustify);
  EXPECT_EQ(cp->VAlignment(), vtaTop);
  EXPECT_TRUE(cp->WordWrap());
  EXPECT_EQ(cp->GradientDirection(), GradientVertical);
  EXPECT_EQ(cp->Editor(), edNormal);
  EXPECT_EQ(cp->NodeLevel(), 0);
  EXPECT_FALSE(cp->ReadOnly());
  EXPECT_EQ(cp->CalcType(), acNONE);
  // Pins the enumerator's value, so reordering the editor enumeration fails here.
  EXPECT_EQ(edDateTimeEdit, 33);

  auto other = std::make_unique<TCellProperties>(grid, 2, 3);
  other->setEditor(edCapital);
  // The unique_ptr hands ownership to the grid, which swaps it in for the object created above;
  // ClearPropCell then leaves the cell with no property object at all.
  grid->SetCellProperties(2, 3, std::move(other));
  EXPECT_EQ(grid->GetCellProperties(2, 3)->Editor(), edCapital);
  grid->ClearPropCell(2, 3);
  EXPECT_FALSE(grid->HasCellProperties(2, 3));
}

TEST_F(BaseGridModelTest, MergedRangeIsAddressedThroughItsBaseCell) {
  // The width and height arguments are counts, and the spans store count minus one: 2 columns by 1
  // row covers columns 1..2 of row 13, giving SpanX 1 and SpanY 0 in both cells.
  grid->MergeCells(1, 13, 2, 1);
  TCellProperties* base = grid->GetCellProperties(1, 13);
  TCellProperties* covered = grid->GetCellProperties(2, 13);
  EXPECT_TRUE(base->IsBaseCell());
  EXPECT_EQ(base->CellSpanX(), 1);
  EXPECT_EQ(base->CellSpanY(), 0);
  EXPECT_FALSE(covered->IsBaseCell());
  EXPECT_EQ(covered->CellSpanX(), 1);
  EXPECT_EQ(covered->CellSpanY(), 0);
  EXPECT_EQ(grid->BaseCell(2, 13), Point(1, 13));
  EXPECT_TRUE(grid->IsMergedNonBaseCell(2, 13));
  EXPECT_FALSE(grid->IsMergedNonBaseCell(1, 13));
  for (int c : {1, 2}) {
    EXPECT_TRUE(grid->IsMergedCell(c, 13));
    EXPECT_TRUE(grid->IsXMergedCell(c, 13));
    EXPECT_FALSE(grid->IsYMergedCell(c, 13));
    EXPECT_EQ(grid->CellSpan(c, 13), Point(1, 0));
  }

  // Text written to a covered cell is stored in the base cell. GridCells reads raw storage, so the
  // covered cell stays empty, while Cells resolves to the base and returns the text for both.
  grid->setCells(2, 13, "razem");
  EXPECT_EQ(grid->GridCells(1, 13), "razem");
  EXPECT_EQ(grid->GridCells(2, 13), "");
  EXPECT_EQ(grid->Cells(2, 13), "razem");
  EXPECT_EQ(grid->Cells(1, 13), "razem");

  grid->setTopRow(10);
  const TRect r = grid->CellRect(2, 13);
  EXPECT_EQ(r, grid->CellRect(1, 13));
  // The inherited CellRect gives the base cell alone; the merged rectangle starts at the same
  // corner but is as wide as both columns and as tall as the single row.
  const TRect one = grid->TStringGrid::CellRect(1, 13);
  EXPECT_EQ(r.Left, one.Left);
  EXPECT_EQ(r.Top, one.Top);
  EXPECT_EQ(r.Right - r.Left, grid->ColWidths(1) + grid->ColWidths(2));
  EXPECT_EQ(r.Bottom - r.Top, grid->RowHeights(13));
  // The size spans the whole range: the two column widths together (128) by one row height (24).
  EXPECT_EQ(grid->CellSize(2, 13), Point(128, 24));
}

TEST_F(BaseGridModelTest, VerticalRangesAndRowSpans) {
  // A 1 by 3 merge at row 2 covers rows 2..4 of column 1, so row 3 is addressed through base (1,
  // 2) and CellSpan gives (0, 2).
  grid->MergeCells(1, 2, 1, 3);
  EXPECT_TRUE(grid->IsYMergedCell(1, 4));
  EXPECT_EQ(grid->BaseCell(1, 4), Point(1, 2));
  EXPECT_EQ(grid->CellSpan(1, 3), Point(0, 2));
  EXPECT_TRUE(grid->RowSpanIdentical(2, 4));
  EXPECT_FALSE(grid->RowSpanIdentical(4, 5));
  grid->MergeCells(3, 4, 1, 2);
  EXPECT_TRUE(grid->RowSpanIdentical(3, 4));  // column 3 has row 3 unmerged: not compared
  grid->MergeCells(1, 5, 1, 2);
  EXPECT_FALSE(grid->RowSpanIdentical(4, 5));  // column 1: two ranges meet between them
  // The merged rectangle covers all three rows of the range, each 24 pixels high.
  EXPECT_EQ(grid->CellRect(1, 3).Bottom - grid->CellRect(1, 3).Top, 3 * 24);
}

TEST_F(BaseGridModelTest, MergeOfOneCellAndRangesPastTheEdge) {
  // A 1 by 1 merge writes span 0 into the property object, yet the cell does not count as merged.
  grid->MergeCells(2, 2, 1, 1);
  EXPECT_EQ(grid->GetCellProperties(2, 2)->CellSpanX(), 0);
  EXPECT_FALSE(grid->IsMergedCell(2, 2));
  // A range that runs past the grid stops at its edge.
  grid->MergeCells(3, 18, 5, 5);
  // In a 5 by 20 grid the 5 by 5 merge at (3, 18) keeps only columns 3..4 and rows 18..19, so both
  // spans come out as 1.
  EXPECT_EQ(grid->GetCellProperties(3, 18)->CellSpanX(), 1);
  EXPECT_EQ(grid->GetCellProperties(3, 18)->CellSpanY(), 1);
  EXPECT_EQ(grid->BaseCell(4, 19), Point(3, 18));
  EXPECT_FALSE(grid->HasCellProperties(5, 19));
  grid->MergeCells(9, 1, 2, 2);  // starts outside: nothing
  EXPECT_FALSE(grid->HasCellProperties(4, 1));
}

TEST_F(BaseGridModelTest, SplitRestoresEveryCellOfTheRange) {
  grid->MergeCells(1, 1, 3, 2);
  // Splitting through a covered cell of the 3 by 2 range resets all six cells to -1 spans, not
  // just the one named.
  grid->SplitCells(2, 2);
  for (int c = 1; c <= 3; ++c) {
    for (int r = 1; r <= 2; ++r) {
      TCellProperties* cp = grid->GetCellProperties(c, r);
      EXPECT_TRUE(cp->IsBaseCell());
      EXPECT_EQ(cp->CellSpanX(), -1);
      EXPECT_EQ(cp->CellSpanY(), -1);
    }
  }
  grid->SplitCells(4, 4);  // an unmerged cell: left with a property object, unchanged
  EXPECT_TRUE(grid->HasCellProperties(4, 4));
  EXPECT_FALSE(grid->IsMergedCell(4, 4));
}

TEST_F(BaseGridModelTest, DisplayTextEventsApplyBelowTheNormalRowCount) {
  grid->setGridCells(1, 1, "a");
  grid->setGridCells(1, 19, "footer");
  std::vector<std::pair<int, int>> asked;
  grid->OnGetDisplText = [&](TObject*, int c, int r, std::string& v) {
    asked.push_back({c, r});
    v = "<" + v + ">";
  };
  EXPECT_EQ(grid->Cells(1, 1), "a");  // NormalRowCount 0: no events
  // With a normal row count of 19 the event runs for rows up to 18; row 19 is read as stored.
  grid->setNormalRowCount(19);
  EXPECT_EQ(grid->Cells(1, 1), "<a>");
  EXPECT_EQ(grid->Cells(1, 19), "footer");
  grid->MergeCells(1, 1, 2, 1);
  EXPECT_EQ(grid->Cells(2, 1), "<a>");
  EXPECT_EQ(asked.back(), std::make_pair(1, 1));  // asked with the base cell

  grid->OnGetDisplWideText = [](TObject*, int, int, std::u16string& w) { w += u"\u20AC"; };
  // The expected value is built from two literals because the second holds zero bytes: its length
  // of 8 must be given, or the std::string constructor would stop at the first zero.
  EXPECT_EQ(grid->Cells(1, 1), std::string("|\\") + std::string("\0<\0a\0>\x20\xAC", 8));
}

TEST_F(BaseGridModelTest, GraphicObjectsCreateThePropertyObject) {
  TObject marker;
  // Setting a graphic object creates the property object on demand, but the cell text stays empty.
  grid->setGraphicObjects(3, 3, &marker);
  EXPECT_TRUE(grid->HasCellProperties(3, 3));
  EXPECT_EQ(grid->GraphicObjects(3, 3), &marker);
  EXPECT_EQ(grid->GridCells(3, 3), "");
  // Clearing a rectangle that contains (3, 3) drops its property object, graphic object included.
  grid->ClearPropRect(0, 0, 4, 4);
  EXPECT_EQ(grid->GraphicObjects(3, 3), nullptr);
}

TEST_F(BaseGridModelTest, WritingTheHiddenLastRowUpdatesTheFloatingFooter) {
  struct FooterGrid : TBaseGrid {
    using TBaseGrid::TBaseGrid;
    int updates = 0;
    void FloatFooterUpdate() override { ++updates; }
  };
  // The subclass counts calls to FloatFooterUpdate, so the test can see exactly which writes reach
  // it.
  auto* g = new FooterGrid(host.get());
  g->setRowCount(6);
  g->setCells(1, 5, "x");
  EXPECT_EQ(g->updates, 0);
  g->setHideLastRow(true);
  // Only this write counts: row 5 is the last of six rows and HideLastRow is now set. The write to
  // row 5 made before hiding and the write to row 4 made after it do not call the update.
  g->setCells(1, 5, "y");
  g->setCells(1, 4, "z");
  EXPECT_EQ(g->updates, 1);
}

TEST_F(BaseGridModelTest, NilLeavesObjectsAliveAndClearsTexts) {
  TCellProperties* cp = grid->GetCellProperties(1, 2);
  grid->setGridCells(1, 2, "t");
  // NilRow drops the row's property pointers without freeing the objects and clears its texts, so
  // the object fetched above can still be placed in another cell below.
  grid->NilRow(2);
  EXPECT_FALSE(grid->HasCellProperties(1, 2));
  EXPECT_EQ(grid->GridCells(1, 2), "");
  grid->SetGridObject(2, 2, cp);  // moved elsewhere and still usable
  EXPECT_EQ(grid->GetCellProperties(2, 2), cp);
}

TEST(UndoRecorderTest, MaxLevelDropsTheOldestChange) {
  TExtGridUndoRedo u;
  u.setMaxLevel(2);
  // With a maximum of 2, the third change pushes out the first, and Level counts the items kept.
  u.RegisterChange(1, 1, "a", "b");
  u.RegisterChange(1, 2, "c", "d");
  u.RegisterChange(1, 3, "e", "f");
  ASSERT_EQ(u.Items().size(), 2u);
  EXPECT_EQ(u.Level(), 2);
  EXPECT_EQ(u.Items()[0].Row, 2);
  EXPECT_EQ(u.Items()[0].OrigValue, "c");
  EXPECT_EQ(u.Items()[0].Value, "d");
  // Sequence markers are appended past the maximum, take column -1, and raise Level to 4.
  u.StartSequence();
  u.StopSequence();  // markers are not trimmed
  ASSERT_EQ(u.Items().size(), 4u);
  EXPECT_EQ(u.Level(), 4);
  EXPECT_TRUE(u.Items()[2].SequenceStart);
  EXPECT_EQ(u.Items()[2].Col, -1);
  EXPECT_TRUE(u.Items()[3].SequenceStop);

  // A recorder that was given no maximum keeps all 50 changes.
  TExtGridUndoRedo unlimited;
  for (int i = 0; i < 50; ++i) unlimited.RegisterChange(0, i, "", "x");
  EXPECT_EQ(unlimited.Level(), 50);
}

TEST_F(BaseGridModelTest, UndoRecorderAndGridForgetEachOther) {
  {
    TExtGridUndoRedo u;
    grid->setUndoRedo(&u);
    EXPECT_EQ(u.Grid(), grid);
    EXPECT_EQ(grid->UndoRedo(), &u);
  }
  EXPECT_EQ(grid->UndoRedo(), nullptr);
  TExtGridUndoRedo u2;
  {
    auto* g = new TBaseGrid(host.get());
    g->setUndoRedo(&u2);
    // The opposite order: deleting the grid clears the recorder's pointer back to the grid.
    delete g;
  }
  EXPECT_EQ(u2.Grid(), nullptr);
}

}  // namespace
