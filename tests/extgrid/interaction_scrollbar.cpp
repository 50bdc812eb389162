// The vertical scroll bar's thumb dragged through a grid of 65,536 rows: every row can stand at
// the top, with plain and with proportional scroll bars.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <ostream>

#include "tests/extgrid/support.h"

namespace {

struct BarMode {
  const char* name;
  bool proportional;
  friend void PrintTo(const BarMode& m, std::ostream* os) { *os << m.name; }
};

class ThumbTest : public ExtGridTest, public ::testing::WithParamInterface<BarMode> {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 500, 300);
    grid->SetScrollProportional(GetParam().proportional);
    grid->SetRowCountEx(65536);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  }
  // The user takes the thumb, drags it to Value and lets it go.
  void drag(int Value) {
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(Value);
    bar->setSliderDown(false);
  }
};

TEST_P(ThumbTest, TheThumbReachesEveryRow) {
  QScrollBar* bar = grid->verticalScrollBar();
  const int lastTop = grid->RowCount() - grid->VisibleRowCount();
  ASSERT_EQ(bar->maximum(), lastTop - grid->FixedRows());
  for (int v : {1, 127, 128, 129, 32766, 32767, 32768, 40000, 65000, bar->maximum() - 1}) {
    SCOPED_TRACE(v);
    drag(v);
    EXPECT_EQ(grid->TopRow(), v + grid->FixedRows());
  }
  drag(bar->maximum());
  EXPECT_EQ(grid->TopRow(), lastTop);
  drag(0);
  EXPECT_EQ(grid->TopRow(), grid->FixedRows());
}

INSTANTIATE_TEST_SUITE_P(Modes, ThumbTest,
                         ::testing::Values(BarMode{"Plain", false}, BarMode{"Proportional", true}),
                         [](const ::testing::TestParamInfo<BarMode>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
