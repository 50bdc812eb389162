// The search footer under the grid, driven by typing and clicking as a user would.
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "extgrid/search/SearchPanel.h"
#include "platform/application.h"
#include "tests/extgrid/support.h"

namespace {

struct Action {
  int col, row;
  TSearchAction action;
  bool operator==(const Action&) const = default;
};

class FooterTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 560, 300);
    grid->SetColCountEx(3);
    grid->SetRowCountEx(5);
    const char* cells[4][2] = {
        {"red", "green"}, {"blue", "Reddish"}, {"tan", "navy"}, {"redwood", "grey"}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 2; ++c) grid->setCells(c + 1, r + 1, cells[r][c]);
    grid->OnSearchFooterAction = [this](TObject*, const std::string&, int c, int r,
                                        TSearchAction a) {
      actions.push_back({c, r, a});
    };
    grid->SearchFooter.setVisible(true);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    panel = grid->SearchPanel();
  }
  void TearDown() override {
    Application->ProcessMessages();
    ExtGridTest::TearDown();
  }
  void type(const char* s) { QTest::keyClicks(panel->FEdit, s); }
  void clickNext() { QTest::mouseClick(panel->FForwardButton, Qt::LeftButton); }
  void clickPrev() { QTest::mouseClick(panel->FBackwardButton, Qt::LeftButton); }
  TPoint cur() const { return {grid->Col(), grid->Row()}; }
  TSearchPanel* panel = nullptr;
  std::vector<Action> actions;
};

TEST_F(FooterTest, TypingSearchesFromTheStartAndAMissTurnsTheEditRed) {
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->height(), 32);
  // Docked over the bottom of the cells, as wide as they are.
  QApplication::processEvents();
  EXPECT_EQ(panel->geometry().bottom(), grid->viewport()->geometry().bottom());
  EXPECT_EQ(panel->width(), grid->viewport()->width());
  EXPECT_FALSE(panel->FForwardButton->isEnabled());
  type("re");
  EXPECT_TRUE(panel->FForwardButton->isEnabled());
  EXPECT_EQ(cur(), (TPoint{1, 1}));
  type("dw");
  EXPECT_EQ(cur(), (TPoint{1, 4}));
  EXPECT_EQ(panel->EditColor(), clWindow);
  type("x");
  EXPECT_EQ(panel->EditColor(), clRed);
  EXPECT_EQ(actions.back(), (Action{-1, -1, saFindFirst}));
  QTest::keyClick(panel->FEdit, Qt::Key_Backspace);
  EXPECT_EQ(panel->EditColor(), clWindow);
  EXPECT_EQ(actions.size(), 6u);
}

TEST_F(FooterTest, FindNextStepsWrapsAfterOneMissAndFindPreviousGoesBack) {
  type("red");
  actions.clear();
  clickNext();
  clickNext();
  clickNext();
  clickNext();
  // Column by column: (1,1), (1,4), (2,2), then not found, then the first again.
  const std::vector<Action> expected = {
      {1, 4, saFindNext}, {2, 2, saFindNext}, {-1, -1, saFindNext}, {1, 1, saFindNext}};
  EXPECT_EQ(actions, expected);
  EXPECT_EQ(cur(), (TPoint{1, 1}));
  // Backwards from the first cell the search starts again at the last one.
  actions.clear();
  clickPrev();
  clickPrev();
  const std::vector<Action> back = {{2, 2, saFindPrevious}, {1, 4, saFindPrevious}};
  EXPECT_EQ(actions, back);
  EXPECT_EQ(cur(), (TPoint{1, 4}));
}

TEST_F(FooterTest, EnterInTheEditFindsNext) {
  type("red");
  QTest::keyClick(panel->FEdit, Qt::Key_Return);
  EXPECT_EQ(cur(), (TPoint{1, 4}));
}

TEST_F(FooterTest, MatchCaseAndPresetColumn) {
  panel->FMatchCase->setChecked(true);
  type("Red");
  EXPECT_EQ(cur(), (TPoint{2, 2}));
  panel->FMatchCase->setChecked(false);
  grid->SearchFooter.setSearchColumn(2);
  actions.clear();
  clickNext();
  // Only column 2 is searched, from where the last search stopped.
  EXPECT_EQ(actions.back(), (Action{-1, -1, saFindNext}));
  clickNext();
  EXPECT_EQ(actions.back(), (Action{2, 2, saFindNext}));
  // Past the last column the preset column does not count.
  grid->SearchFooter.setSearchColumn(3);
  clickNext();
  clickNext();
  EXPECT_EQ(actions.back(), (Action{1, 1, saFindNext}));
}

TEST_F(FooterTest, WithoutAutoSearchTheButtonsSearchAndANewTextStartsOver) {
  grid->SearchFooter.setAutoSearch(false);
  type("red");
  EXPECT_TRUE(actions.empty());
  clickNext();
  clickNext();
  EXPECT_EQ(cur(), (TPoint{1, 4}));
  QTest::keyClick(panel->FEdit, Qt::Key_Backspace);
  clickNext();
  EXPECT_EQ(cur(), (TPoint{1, 1}));
}

TEST_F(FooterTest, HighlightMarksTheCellsUntilTheFooterCloses) {
  type("red");
  QTest::mouseClick(panel->FHiliteButton, Qt::LeftButton);
  EXPECT_EQ(grid->Cells(1, 4), "<hi>red</hi>wood");
  EXPECT_EQ(grid->Cells(2, 2), "<hi>Red</hi>dish");
  // Searching on with the marks in the cells still finds the texts.
  clickNext();
  EXPECT_EQ(cur(), (TPoint{1, 4}));
  bool closed = false;
  grid->OnSearchFooterClose = [&](TObject*) { closed = true; };
  QTest::mouseClick(panel->FExitButton, Qt::LeftButton);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(grid->SearchFooter.Visible);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(grid->Cells(1, 4), "redwood");
  EXPECT_EQ(grid->Cells(2, 2), "Reddish");
}

TEST_F(FooterTest, WithEveryShowFlagOffTheEditStays) {
  grid->SearchFooter.setShowClose(false);
  grid->SearchFooter.setShowFindNext(false);
  grid->SearchFooter.setShowFindPrev(false);
  grid->SearchFooter.setShowHighLight(false);
  grid->SearchFooter.setShowMatchCase(false);
  EXPECT_EQ(panel->height(), 32);
  EXPECT_TRUE(panel->FEdit->isVisible());
  EXPECT_FALSE(panel->FForwardButton->isVisible());
  EXPECT_FALSE(panel->FExitButton->isVisible());
  grid->SearchFooter.setShowMatchCase(true);
  EXPECT_EQ(panel->FMatchCase->x(), 330);
}

TEST_F(FooterTest, WindowMayTakeOverTheTypedSearch) {
  std::vector<std::string> seen;
  grid->OnSearchEditChange = [&](TObject*, const std::string& v, bool& def) {
    seen.push_back(v);
    def = false;
  };
  type("bl");
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "bl"}));
  EXPECT_TRUE(actions.empty());
}

// A grid read into and dropped without a window (as file import does): its cells' area reports to
// the footer while the grid is half destroyed, which the footer must not take for a live grid.
using FooterLifetime = MarbolTest;

TEST_F(FooterLifetime, AGridWithoutAWindowIsDestroyedCleanly) {
  for (const bool footer : {false, true}) {
    TExtStringGrid grid(nullptr);
    grid.SetColCountEx(3);
    grid.SearchFooter.setVisible(footer);
    Application->ProcessMessages();
  }
  SUCCEED();
}

}  // namespace
