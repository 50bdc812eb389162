// The spin and list-combo editors of the grid's cells.
#include <string>
#include <vector>

#include "extgrid/interaction/grid_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class SpinEditorTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) {
        e = edSpinEdit;
        grid->SpinEdit()->setMinValue(1);
        grid->SpinEdit()->setMaxValue(10);
        grid->SpinEdit()->setIncrement(3);
      }
    };
  }
  void open(const char* text) {
    grid->setCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->SpinEdit()->isVisible());
  }
  int value() { return grid->SpinEdit()->Value(); }
};

TEST_F(SpinEditorTest, PageKeysStepOnlyWithinTheRangeAndHomeEndGoToItsEnds) {
  open("9");
  EXPECT_EQ(value(), 9);
  key(Qt::Key_PageUp);
  EXPECT_EQ(value(), 9);
  grid->SpinEdit()->setValueProp(7);
  key(Qt::Key_PageUp);
  EXPECT_EQ(value(), 10);
  grid->SpinEdit()->setValueProp(3);
  key(Qt::Key_PageDown);
  EXPECT_EQ(value(), 3);
  key(Qt::Key_Home);
  EXPECT_EQ(value(), 10);
  key(Qt::Key_End);
  EXPECT_EQ(value(), 1);
}

TEST_F(SpinEditorTest, EnterWritesTheValueBackAndAnnouncesTheEnd) {
  int done = 0;
  grid->OnEditingDone = [&](TObject*) { ++done; };
  open("4");
  key(Qt::Key_Home);
  key(Qt::Key_Return);
  EXPECT_FALSE(grid->SpinEdit()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "10");
  EXPECT_GE(done, 1);
  EXPECT_FALSE(grid->EditMode());
}

TEST_F(SpinEditorTest, EscapeWritesBackTheValueTheCellHadWhenTheEditOpened) {
  open("4");
  key(Qt::Key_Home);
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->SpinEdit()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "4");
}

TEST_F(SpinEditorTest, RefusedValueKeepsTheEditorOnTheCellsText) {
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  open("4");
  key(Qt::Key_Home);
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "4");
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
}

TEST_F(SpinEditorTest, FloatSpinCellIsTypedAsANumberWithDecimals) {
  DecimalSeparator = ',';
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edFloatSpinEdit; };
  grid->setCells(1, 1, "");
  setCur(1, 1);
  type("1x,5");
  ASSERT_TRUE(editorShown());
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 1), "1,5");
}

class ComboEditorTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) {
        e = edComboList;
        grid->ClearComboString();
        grid->AddComboString("A");
        grid->AddComboString("B");
        grid->AddComboString("C");
      }
    };
    grid->OnComboChange = [this](TObject*, int c, int r, int i, const std::string& s) {
      changes.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + std::to_string(i) + s);
    };
  }
  void open(const char* text) {
    grid->setCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->Combobox()->isVisible());
  }
  std::vector<std::string> changes;
};

TEST_F(ComboEditorTest, CellTextThatIsAnItemOpensOnItWithoutAnEvent) {
  open("B");
  EXPECT_EQ(grid->Combobox()->ItemIndex(), 1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ComboEditorTest, CellTextThatIsNoItemOpensOnTheFirstAndReportsIt) {
  open("X");
  EXPECT_EQ(grid->Combobox()->ItemIndex(), 0);
  EXPECT_EQ(changes, (std::vector<std::string>{"2,2:0A"}));
}

TEST_F(ComboEditorTest, DownChoosesTheNextItemAndEnterStoresIt) {
  open("B");
  key(Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<std::string>{"2,2:2C"}));
  key(Qt::Key_Return);
  EXPECT_FALSE(grid->Combobox()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "C");
}

TEST_F(ComboEditorTest, LeftClosesTheEditAndMovesTheCurrentCell) {
  open("A");
  key(Qt::Key_Left);
  EXPECT_FALSE(grid->Combobox()->isVisible());
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(grid->Cells(2, 2), "A");
}

}  // namespace
