// Column functions and the computed footer row.
#include "tests/extgrid/support.h"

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

TEST_F(DisplayFooter, NonNumbersArePassedOverButCountInTheAverage) {
  grid->setCells(1, 3, "3-3");
  EXPECT_DOUBLE_EQ(grid->ColumnSum(1, 1, 8), 33);
  EXPECT_DOUBLE_EQ(grid->ColumnAvg(1, 1, 8), 33.0 / 8);
  EXPECT_DOUBLE_EQ(grid->ColumnMax(1, 1, 8), 8);
  EXPECT_DOUBLE_EQ(grid->ColumnAvg(1, 5, 4), 0);
}

TEST_F(DisplayFooter, MinAndMaxNeedANumberInTheFirstRow) {
  grid->setCells(1, 1, "1-2");
  EXPECT_THROW(grid->ColumnMin(1, 1, 8), EExtGridError);
  EXPECT_THROW(grid->ColumnMax(1, 1, 8), EExtGridError);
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
