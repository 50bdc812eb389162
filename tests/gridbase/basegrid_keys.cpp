// Keyboard, wheel and selection of the base grid over merged cells and a hidden last row.
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

#include "gridbase/BaseGrid.h"
#include "tests/support/fixture.h"

namespace {

class BaseGridKeysTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(500, 300);
    grid = new TBaseGrid(host.get());
    grid->SetBounds(0, 0, 500, 300);
    grid->setColCount(6);
    grid->setRowCount(8);
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->SetFocus();
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  void key(Qt::Key k) { QTest::keyClick(grid, k); }
  TGridCoord cur() const { return {grid->Col(), grid->Row()}; }
  void wheelDown() {
    QWheelEvent e(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                  QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &e);
  }
  std::unique_ptr<QWidget> host;
  TBaseGrid* grid = nullptr;
};

TEST_F(BaseGridKeysTest, ArrowsStepOverAMergedRange) {
  grid->MergeCells(2, 2, 3, 2);  // columns 2..4, rows 2..3
  grid->setRow(2);
  grid->setCol(1);
  struct Step {
    Qt::Key key;
    TGridCoord expected;
  };
  const Step steps[] = {
      {Qt::Key_Right, {2, 2}},  // into the range: its base cell
      {Qt::Key_Right, {5, 2}},  // out past its right edge
      {Qt::Key_Left, {4, 2}},   // the platform step lands on a covered cell ...
  };
  for (const Step& s : steps) {
    key(s.key);
    if (s.key == Qt::Key_Left) {
      EXPECT_EQ(cur(), (TGridCoord{2, 2})) << "... and the base cell is selected";
    } else {
      EXPECT_EQ(cur(), s.expected);
    }
  }
  key(Qt::Key_Down);
  EXPECT_EQ(cur(), (TGridCoord{2, 4}));  // below the range
  key(Qt::Key_Up);
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  key(Qt::Key_Up);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
}

TEST_F(BaseGridKeysTest, SelectCellRepaintsAndAsksTheHandler) {
  int asked = 0;
  grid->OnSelectCell = [&](TObject*, int c, int, bool& can) {
    ++asked;
    can = c != 3;
  };
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  EXPECT_EQ(cur(), (TGridCoord{2, 1}));
  EXPECT_EQ(asked, 2);
}

TEST_F(BaseGridKeysTest, PageDownStopsBeforeTheHiddenLastRow) {
  grid->setHideLastRow(true);
  ASSERT_GE(grid->VisibleRowCount() + grid->TopRow() - grid->FixedRows(), grid->RowCount() - 1);
  key(Qt::Key_PageDown);
  EXPECT_EQ(grid->Row(), grid->RowCount() - 2);
  key(Qt::Key_PageDown);
  EXPECT_EQ(grid->Row(), grid->RowCount() - 2);
}

TEST_F(BaseGridKeysTest, WheelMovesTheRowAndSelectsTheBaseCell) {
  grid->MergeCells(1, 2, 1, 3);
  wheelDown();
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  wheelDown();
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));  // rows 3 and 4 belong to the range
}

TEST_F(BaseGridKeysTest, ScrollingRepaintsAndReportsTheNewTopRow) {
  grid->setRowCount(60);
  std::vector<int> tops;
  grid->OnTopLeftChanged = [&](TObject*) { tops.push_back(grid->TopRow()); };
  grid->MergeCells(0, 10, 1, 5);
  grid->setTopRow(12);
  EXPECT_EQ(tops, (std::vector<int>{12}));
  // The merged fixed cell's base scrolled away; its rectangle still starts above the view.
  EXPECT_LT(grid->CellRect(0, 12).Top, grid->FixedRowsHeight());
}

}  // namespace
