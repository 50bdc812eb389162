// Footer rows and fixed right columns under the keys and the mouse: they never become the
// current cell, and the footer's sums follow every change of the cells above them.
#include "platform/clipboard.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// With one footer and one fixed right column, the cells that can become current are the ones left
// between them, rows 1 to 2 and columns 1 to 2, going by the comments beside the calls.
class FixedEdgeTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->SetFixedFooters(1);    // row 3
    grid->SetFixedRightCols(1);  // column 3
  }
};

TEST_F(FixedEdgeTest, KeysAndClicksStopBeforeTheFooterAndTheFixedRightColumn) {
  // Each case starts on from, does act, and expects the current cell to be to.
  struct Case {
    const char* what;
    TGridCoord from;
    std::function<void()> act;
    TGridCoord to;
  };
  const Case cases[] = {
      {"Down on the last data row", {1, 2}, [&] { key(Qt::Key_Down); }, {1, 2}},
      {"Right before the fixed right column", {2, 1}, [&] { key(Qt::Key_Right); }, {2, 1}},
      {"click on the footer", {1, 1}, [&] { click(1, 3); }, {1, 1}},
      {"click on the fixed right column", {1, 2}, [&] { click(3, 2); }, {1, 2}},
      {"Up from the last data row", {2, 2}, [&] { key(Qt::Key_Up); }, {2, 1}},
  };
  for (const Case& c : cases) {
    // Labels any failure with the case's description, since all the cases run in one test.
    SCOPED_TRACE(c.what);
    setCur(c.from.X, c.from.Y);
    c.act();
    EXPECT_EQ(cur().X, c.to.X);
    EXPECT_EQ(cur().Y, c.to.Y);
  }
}

TEST_F(FixedEdgeTest, F2AndEnterNeverOverwriteTheFooter) {
  grid->setCells(1, 3, "Suma");
  setCur(1, 2);
  // Down cannot reach the footer, so the edit that follows is on (1, 2), and the footer's "Suma"
  // must survive.
  key(Qt::Key_Down);
  EXPECT_EQ(cur().Y, 2);
  key(Qt::Key_F2);
  type("9");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 3), "Suma");
}

TEST_F(FixedEdgeTest, AMergedCellIsAsFixedAsItsBaseCell) {
  EXPECT_TRUE(grid->IsFixed(1, 3));
  EXPECT_TRUE(grid->IsFixed(3, 1));
  EXPECT_FALSE(grid->IsFixed(2, 2));
  // Merges two columns starting at (2, 1). The covered cell (3, 1) then counts as fixed only if
  // its base (2, 1) does, and that one is not. (3, 2) is not covered and stays fixed.
  grid->MergeCells(2, 1, 2, 1);  // (3, 1) is covered by the base cell (2, 1)
  EXPECT_FALSE(grid->IsFixed(3, 1));
  EXPECT_TRUE(grid->IsFixed(3, 2));
}

// ---- the footer follows pasted and cut cells ----

class FooterSumTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->setCells(1, 1, "1");
    grid->setCells(1, 2, "2");
    grid->Navigation.AllowClipboardShortcuts = true;
    // With a sum in the footer cell of column 1, the footer holds 1 + 2 = 3 after CalcFooter.
    grid->FloatingFooter.Visible = true;  // the last row, 3, is the footer
    grid->GetCellProperties(1, 3)->setCalcType(acSUM);
    grid->CalcFooter(-1);
  }
};

// Counts the change notifications and keeps the last rectangle reported.
struct Counter : TGridChangeNotifier {
  int calls = 0;
  TRect last{};
  void CellsChanged(TRect R) override {
    ++calls;
    last = R;
  }
};

TEST_F(FooterSumTest, PasteAndCutRecomputeTheFooterAndTellTheNotifiers) {
  ASSERT_DOUBLE_EQ(grid->GetFloats(1, 3), 3);
  Counter counter;
  // The grid holds only a pointer to this stack object, so the list is cleared at the end of the
  // test, before counter goes away.
  grid->NotifierList().push_back(&counter);
  ClipboardSetAsText("40");
  setCur(1, 1);
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(1, 1), "40");
  // Pasting "40" over the 1 gives 40 + 2 = 42 in the footer.
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 3), 42);
  EXPECT_GE(counter.calls, 1);
  EXPECT_EQ(counter.last.Top, 1);

  setCur(1, 2);
  key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(grid->Cells(1, 2), "");
  // Cut empties (1, 2), so the sum falls to 40 + 0 = 40.
  EXPECT_DOUBLE_EQ(grid->GetFloats(1, 3), 40);
  grid->NotifierList().clear();
}

}  // namespace
