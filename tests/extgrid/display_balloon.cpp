// Balloon tool tips: switched on and off with the grid's settings, showing the plain text of
// the cell under the mouse with the owner's last word on title, text and icon.
#include <QTest>

#include "extgrid/display/BalloonTip.h"
#include "tests/extgrid/support.h"

namespace {

// Shows the tip for a cell at a point 4 px inside its top-left corner.
class BalloonTest : public ExtGridTest {
 protected:
  void show(int ACol, int ARow) {
    const TRect r = grid->CellRect(ACol, ARow);
    grid->BalloonTip()->ShowFor(ACol, ARow, QPoint(r.Left + 4, r.Top + 4));
  }
};

TEST_F(BalloonTest, SwitchingOnMakesTheTipAndSwitchingOffRemovesIt) {
  // The tip object lives only while Balloon is enabled; it defaults to the title "ToolTipText" and
  // icon 3.
  EXPECT_EQ(grid->BalloonTip(), nullptr);
  grid->Balloon.SetEnable(true);
  ASSERT_NE(grid->BalloonTip(), nullptr);
  EXPECT_EQ(grid->BalloonTip()->Title(), "ToolTipText");
  EXPECT_EQ(grid->BalloonTip()->Icon(), 3);
  grid->Balloon.SetEnable(false);
  EXPECT_EQ(grid->BalloonTip(), nullptr);
}

TEST_F(BalloonTest, WhileLoadingTheSwitchWaitsForTheEndOfLoading) {
  // Between BeginLoad and Loaded, enabling only takes note; Loaded makes the tip.
  grid->BeginLoad();
  grid->Balloon.SetEnable(true);
  EXPECT_EQ(grid->BalloonTip(), nullptr);
  grid->Loaded();
  EXPECT_NE(grid->BalloonTip(), nullptr);
}

TEST_F(BalloonTest, TransparencyMakesTheTipSeeThroughAndZeroKeepsItOpaque) {
  grid->Balloon.SetEnable(true);
  EXPECT_DOUBLE_EQ(grid->BalloonTip()->windowOpacity(), 1.0);
  // The tip is switched off and on around the change so it is made anew with the new transparency.
  grid->Balloon.SetEnable(false);
  grid->Balloon.Transparency = 55;
  grid->Balloon.SetEnable(true);
  // Opacity is (255 − Transparency) / 255, so 55 gives 200/255 ≈ 0.78, and 0 gives 1.0.
  EXPECT_NEAR(grid->BalloonTip()->windowOpacity(), 200.0 / 255.0, 0.01);
}

TEST_F(BalloonTest, TheTipShowsThePlainTextOfTheCell) {
  grid->Balloon.SetEnable(true);
  struct Case {
    const char* cell;
    std::string shown;
  };
  // HTML tags are dropped, CR/LF pairs vanish and a tab becomes a space; RTF yields its text
  // alone.
  const Case cases[] = {{"<b>Ceny</b> netto", "Ceny netto"},
                        {"\r\n\r\na\tb", "a b"},
                        {R"({\rtf1 {\fonttbl{\f0 Arial;}}rich})", "rich"}};
  for (const Case& c : cases) {
    grid->setCells(1, 1, c.cell);
    show(1, 1);
    EXPECT_EQ(grid->BalloonTip()->Text(), c.shown) << c.cell;
  }
  grid->setCells(1, 1, std::string(1500, 'x'));
  show(1, 1);
  // A 1,500-character text is cut to 1,021 characters plus "...", 1,024 in all.
  EXPECT_EQ(grid->BalloonTip()->Text(), std::string(1021, 'x') + "...");
  EXPECT_TRUE(grid->BalloonTip()->isVisible());
}

TEST_F(BalloonTest, TheOwnerSetsTitleTextAndIcon) {
  grid->Balloon.SetEnable(true);
  std::vector<std::pair<int, int>> asked;
  // The handler is called once per showing, with column and row, and may rewrite title, text and
  // icon; here text gets "!" appended to the cell's plain text.
  grid->OnCellBalloon = [&](TObject*, int c, int r, std::string& title, std::string& text,
                            int& icon) {
    asked.push_back({c, r});
    title = "Pole";
    text += "!";
    icon = 1;
  };
  grid->setCells(2, 3, "abc");
  show(2, 3);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(2, 3));
  EXPECT_EQ(grid->BalloonTip()->Title(), "Pole");
  EXPECT_EQ(grid->BalloonTip()->Text(), "abc!");
  EXPECT_EQ(grid->BalloonTip()->Icon(), 1);
  // HideTip hides the tip without destroying it, so BalloonTip() is still valid here.
  grid->BalloonTip()->HideTip();
  EXPECT_FALSE(grid->BalloonTip()->isVisible());
}

}  // namespace
