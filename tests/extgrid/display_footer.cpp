// Column functions and the computed footer row.
#include "extgrid/display/FooterPanel.h"
#include "tests/extgrid/paint_support.h"

namespace {

class DisplayFooter : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->setColCount(3);
    grid->setRowCount(10);
    grid->setFixedRows(1);
    for (int r = 1; r <= 8; ++r) grid->setCells(1, r, IntToStr(r));
    grid->FloatingFooter.Visible = true;
  }
  void calc(TColumnCalcType t) {
    grid->GetCellProperties(1, 9)->setCalcType(t);
    grid->CalcFooter(-1);
  }
};

TEST_F(DisplayFooter, FooterCellsTakeTheColumnFunctions) {
  struct Case {
    TColumnCalcType type;
    double want;
  };
  const Case cases[] = {{acSUM, 36}, {acAVG, 4.5}, {acMIN, 1}, {acMAX, 8}, {acCOUNT, 8}};
  for (const Case& c : cases) {
    calc(c.type);
    EXPECT_DOUBLE_EQ(grid->GetFloats(1, 9), c.want) << "kind " << c.type;
  }
}

// Under FixedRowAlways without a fixed row asked the grid answers one: row 0 is no row to count,
// as the sort, the filter and the find pass it over.
TEST_F(DisplayFooter, TheFixedRowTheGridAnswersIsNotCounted) {
  grid->setCells(1, 0, "100");
  grid->FixedRowAlways = true;
  grid->SetFixedRowsEx(0);
  ASSERT_EQ(grid->GetFixedRowsEx(), 1);
  calc(acSUM);
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 9), 36);
  calc(acCOUNT);
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 9), 8);
}

// The rows grouping puts in (headers, summaries, sub-group headers) stand for the data rows:
// the footer's sum and count pass them over, shown or hidden by the filter, whatever they hold.
TEST_F(DisplayFooter, RowsTheGroupingPutInAreNeverCounted) {
  grid->setColCount(5);
  grid->setRowCount(6);
  const char* keys[] = {"a", "a", "b", "c"};
  const char* subs[] = {"p", "q", "r", "s"};
  const char* values[] = {"10", "20", "30", "40"};
  for (int r = 1; r <= 4; ++r) {
    grid->setCells(1, r, "x");
    grid->setCells(2, r, keys[r - 1]);
    grid->setCells(3, r, subs[r - 1]);
    grid->setCells(4, r, values[r - 1]);
  }
  grid->SetFloatingFooterVisible(true);
  grid->Grouping.Summary = true;
  grid->Group(2);
  ASSERT_EQ(grid->GroupColumn, 2);
  grid->SubGroup(2);
  const int last = grid->RowCount() - 1;
  grid->GetCellProperties(3, last)->setCalcType(acSUM);
  grid->GetCellProperties(1, last)->setCalcType(acCOUNT);
  int markers = 0;
  for (int r = 1; r < last; ++r) {
    if (!grid->IsNode(r) && !grid->IsSummary(r)) continue;
    // Subtotals and numbers written into the rows put in.
    grid->setCells(3, r, "7");
    ++markers;
  }
  ASSERT_GT(markers, 6);
  grid->CalcFooter(-1);
  EXPECT_DOUBLE_EQ(grid->GetFloats(3, last), 100);
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, last), 4);
  // The filter keeps the data rows alone: the others go on hidden.
  TFilterData* f = grid->Filter.Add();
  f->Column = 1;
  f->Condition = "x";
  grid->SetFilterActive(true);
  ASSERT_GT(grid->NumHiddenRows(), 0);
  const int footer = grid->RowCount() - 1;
  grid->CalcFooter(-1);
  EXPECT_DOUBLE_EQ(grid->GetFloats(3, footer), 100);
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, footer), 4);
}

// Under FixedRowAlways without a fixed row asked the grid answers one however few rows are left:
// with the last data row gone it would reach the footer's row. The count is 0 then, not below,
// and the footer's row is no fixed row.
TEST_F(DisplayFooter, TheCountOfNoDataRowsIsNought) {
  grid->setRowCount(3);
  grid->SetFloatingFooterVisible(true);
  grid->setCells(1, 0, "5");
  grid->setCells(1, 1, "6");
  grid->FixedRowAlways = true;
  grid->SetFixedRowsEx(0);
  grid->GetCellProperties(1, 2)->setCalcType(acCOUNT);
  grid->CalcFooter(-1);
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 2), 1);
  grid->RemoveRows(0, 1);
  grid->RemoveRows(0, 1);
  ASSERT_EQ(grid->RowCount(), 1);
  grid->CalcFooter(-1);
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 0), 0);
  EXPECT_EQ(grid->Cells(1, 0), "0,00");
}

TEST_F(DisplayFooter, OnlyNumbersCountAndTheAverageDividesByTheirCount) {
  grid->setCells(1, 3, "3-3");
  grid->setCells(1, 6, "abc");
  EXPECT_DOUBLE_EQ(grid->ColumnSum(1, 1, 8), 27);
  EXPECT_DOUBLE_EQ(grid->ColumnAvg(1, 1, 8), 27.0 / 6);
  EXPECT_DOUBLE_EQ(grid->ColumnMax(1, 1, 8), 8);
  EXPECT_DOUBLE_EQ(grid->ColumnAvg(1, 5, 4), 0);
}

TEST_F(DisplayFooter, ATextFirstCellNeitherStartsMinAndMaxNorRaises) {
  grid->setCells(1, 1, "brak");
  grid->setCells(1, 2, "-5");
  EXPECT_DOUBLE_EQ(grid->ColumnMin(1, 1, 8), -5);
  EXPECT_DOUBLE_EQ(grid->ColumnMax(1, 1, 8), 8);
  for (int r = 1; r <= 8; ++r) grid->setCells(1, r, "x");
  EXPECT_DOUBLE_EQ(grid->ColumnMin(1, 1, 8), 0);
  EXPECT_DOUBLE_EQ(grid->ColumnAvg(1, 1, 8), 0);
}

TEST_F(DisplayFooter, CustomCellsComeFromTheHandlerOrStayEmpty) {
  grid->setCells(1, 9, "stare");
  calc(acCUSTOM);
  EXPECT_EQ(grid->Cells(1, 9), "");
  int seenRow = -1;
  grid->FloatingFooter.OnCalcFooter = [&](TObject*, int, int ARow, std::string& v) {
    seenRow = ARow;
    v = "Razem";
  };
  grid->CalcFooter(-1);
  EXPECT_EQ(grid->Cells(1, 9), "Razem");
  EXPECT_EQ(seenRow, 9);
  grid->OnFooterCalc = [](TObject*, int, int, std::string& v) { v = "Suma"; };
  grid->CalcFooter(1);
  EXPECT_EQ(grid->Cells(1, 9), "Suma");
}

TEST_F(DisplayFooter, NothingIsComputedWhileTheFooterIsOffOrAPreview) {
  grid->setCells(1, 9, "");
  grid->GetCellProperties(1, 9)->setCalcType(acSUM);
  grid->FloatingFooter.Visible = false;
  grid->CalcFooter(-1);
  EXPECT_EQ(grid->Cells(1, 9), "");
  grid->FloatingFooter.Visible = true;
  grid->FloatingFooter.FooterStyle = fsColumnPreview;
  grid->CalcFooter(-1);
  EXPECT_EQ(grid->Cells(1, 9), "");
  grid->FloatingFooter.FooterStyle = fsFixedLastRow;
  grid->FloatingFooter.EnableCalculation = false;
  grid->CalcFooter(-1);
  EXPECT_EQ(grid->Cells(1, 9), "");
}

}  // namespace

namespace {

class DisplayFooterPanel : public ExtGridPaintTest {
 protected:
  void SetUp() override {
    ExtGridPaintTest::SetUp();
    grid->setFixedCols(1);
    grid->setFixedRows(1);
    grid->setCells(1, 5, "Suma");
    grid->setCells(2, 2, "B2");
    grid->setRow(2);
    grid->FloatingFooter.Height = 25;
    grid->FloatingFooter.Color = clYellow;
  }
  QImage panelShot() {
    QTest::qWait(0);
    return grid->FooterPanel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(DisplayFooterPanel, FixedLastRowMovesTheLastRowIntoThePanel) {
  grid->SetFloatingFooterVisible(true);
  EXPECT_TRUE(grid->HideLastRow());
  EXPECT_EQ(grid->FixedFooters(), 1);
  TFooterPanel* panel = grid->FooterPanel();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->height(), 24);
  const QImage img = panelShot();
  auto ink = [](TColor c) { return GetRValue(c) < 0x60 && GetGValue(c) < 0x60; };
  EXPECT_GT(count(img, Rect(80, 0, 160, 24), ink), 5);
  // Right of the last column the panel takes the grid's colour.
  EXPECT_EQ(at(img, 390, 10), clWhite);

  grid->SetFooterStyle(fsColumnPreview);
  EXPECT_FALSE(grid->HideLastRow());
  EXPECT_EQ(grid->FixedFooters(), 0);
  grid->SetFloatingFooterVisible(false);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(grid->HideLastRow());
}

TEST_F(DisplayFooterPanel, ColumnUnderAPoint) {
  grid->SetFloatingFooterVisible(true);
  TFooterPanel* panel = grid->FooterPanel();
  const std::pair<int, int> cases[] = {{10, 0}, {80, 0}, {81, 1}, {200, 2}, {319, 3}, {330, -1}};
  for (const auto& [x, col] : cases) EXPECT_EQ(panel->ColumnAt(x), col) << "x " << x;
}

TEST_F(DisplayFooterPanel, TemplateTagsTakeTheCurrentRowsCells) {
  EXPECT_EQ(grid->HTMLColReplace("<b><#2></b> zł<#x>!"), "<b>B2</b> zł!");
  EXPECT_EQ(grid->HTMLColReplace("bez znaczników"), "bez znaczników");
}

}  // namespace
