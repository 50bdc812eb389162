// Links and form controls written in a cell's HTML text, driven by the mouse and the keys.
#include <string>
#include <vector>

#include "extgrid/interaction/html_controls.h"
#include "platform/shell.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// A form control's tag; a cell holding it is HTML once it holds a closing tag.
std::string control(const char* type, const char* id, const char* value, int width = 60) {
  // Builds the tag with the given attributes, with a default width of 60.
  return std::string("<CONTROL TYPE=\"") + type + "\" ID=\"" + id + "\" VALUE=\"" + value +
         "\" WIDTH=\"" + std::to_string(width) + "\">";
}

// Widens cell (2, 2) so the controls fit. Link opens are recorded in opened instead of being
// carried out, and every OnControlEditDone is kept as "column,row id TYPE=value". Note that the
// handler's row comes before its column.
class HTMLControlTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->setColWidths(2, 200);
    grid->setRowHeights(2, 30);
    SetURLOpenHandler([this](const std::string& u) {
      opened.push_back(u);
      return true;
    });
    grid->OnControlEditDone = [this](TObject*, int r, int c, const std::string& id,
                                     const std::string& type, const std::string& value) {
      done.push_back(std::to_string(c) + "," + std::to_string(r) + " " + id + " " + type + "=" +
                     value);
    };
  }
  void TearDown() override {
    // The URL handler is reset, since the one set in SetUp captures this fixture and would outlive
    // it.
    SetURLOpenHandler(nullptr);
    ExtGridInputTest::TearDown();
  }
  // A point of the cell where the renderer finds the control (or, with an empty id, a link).
  QPoint on(int c, int r, const std::string& id) {
    // Scans every point of the cell for the first one the hit test reports as a hit with a
    // matching control id and a non-empty anchor. If none is found, the test fails and gets (-1,
    // -1).
    const TRect rc = grid->CellRect(c, r);
    for (int y = rc.Top; y < rc.Bottom; ++y)
      for (int x = rc.Left; x < rc.Right; ++x) {
        const auto o = grid->HTMLHitTest(c, r, x, y);
        if (o.Hit && o.CID == id && !o.Anchor.empty()) return {x, y};
      }
    ADD_FAILURE() << "no " << id << " in the cell";
    return {-1, -1};
  }
  std::vector<std::string> opened;
  std::vector<std::string> done;
};

TEST_F(HTMLControlTest, ClickedLinkIsOpenedAndTheMouseOverItIsReported) {
  grid->setCells(2, 2, "see <A href=\"https://example.com/x\">here</A>");
  std::vector<std::string> seen;
  grid->OnAnchorEnter = [&](TObject*, int, int, const std::string& a) {
    seen.push_back("in " + a);
  };
  grid->OnAnchorExit = [&](TObject*, int, int, const std::string& a) {
    seen.push_back("out " + a);
  };
  const QPoint link = on(2, 2, "");
  QTest::mouseMove(grid->viewport(), link);
  EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
  // Three pixels inside the cell's left edge is off the link, so the exit is reported.
  QTest::mouseMove(grid->viewport(), QPoint(grid->CellRect(2, 2).Left + 3, link.y()));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"in https://example.com/x", "out https://example.com/x"}));
  clickAt(link);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/x"}));
}

TEST_F(HTMLControlTest, EditControlTakesTypingAndWritesItBackOnEnter) {
  grid->setCells(2, 2, "<P>Nr " + control("EDIT", "e1", "12") + "</P>");
  clickAt(on(2, 2, "e1"));
  TControlEdit* edit = grid->ControlEditor();
  ASSERT_TRUE(edit->isVisible());
  ASSERT_EQ(focus(), edit);
  EXPECT_EQ(edit->Text(), "12");
  // Position 2 is after "12", so typing "34" gives "1234".
  edit->setCursorPosition(2);
  type("34");
  key(Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(focus(), grid);
  EXPECT_NE(grid->Cells(2, 2).find("VALUE=\"1234\""), std::string::npos) << grid->Cells(2, 2);
  EXPECT_EQ(done, (std::vector<std::string>{"2,2 e1 EDIT=1234"}));
}

TEST_F(HTMLControlTest, PasswordControlEchoesStarsAndLeavingWritesTheValue) {
  grid->setCells(2, 2, "<P>" + control("PASSWORD", "p", "") + "</P>");
  clickAt(on(2, 2, "p"));
  TControlEdit* edit = grid->ControlEditor();
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  type("tajne");
  // Clicking another cell leaves the control, which writes the typed value into the tag.
  click(1, 1);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_NE(grid->Cells(2, 2).find("VALUE=\"tajne\""), std::string::npos);
}

TEST_F(HTMLControlTest, TabWalksToTheNextControlAndFromTheLastToTheGrid) {
  grid->setCells(
      2, 2, "<P>" + control("EDIT", "a", "1", 50) + " " + control("EDIT", "b", "2", 50) + "</P>");
  clickAt(on(2, 2, "a"));
  TControlEdit* edit = grid->ControlEditor();
  ASSERT_EQ(edit->Text(), "1");
  // Tab leaves "a", reporting its value, and opens the same editor on "b". A Tab from the last
  // control reports "b" and gives the focus back to the grid.
  key(Qt::Key_Tab);
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->Text(), "2");
  EXPECT_EQ(focus(), edit);
  key(Qt::Key_Tab);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(focus(), grid);
  EXPECT_EQ(done, (std::vector<std::string>{"2,2 a EDIT=1", "2,2 b EDIT=2"}));
}

TEST_F(HTMLControlTest, CheckControlFlipsAndReportsTheClick) {
  grid->setCells(2, 2, "<P>" + control("CHECK", "c", "FALSE", 20) + "zgoda</P>");
  std::vector<std::string> clicks;
  grid->OnControlClick = [&](TObject*, int, int, const std::string& id, const std::string& t,
                             const std::string& v) { clicks.push_back(id + " " + t + " " + v); };
  const QPoint p = on(2, 2, "c");
  // Each click flips VALUE between FALSE and TRUE, and OnControlClick gets the new value.
  clickAt(p);
  EXPECT_NE(grid->Cells(2, 2).find("VALUE=\"TRUE\""), std::string::npos);
  clickAt(p);
  EXPECT_NE(grid->Cells(2, 2).find("VALUE=\"FALSE\""), std::string::npos);
  EXPECT_EQ(clicks, (std::vector<std::string>{"c CHECK TRUE", "c CHECK FALSE"}));
}

TEST_F(HTMLControlTest, ButtonControlShowsPressedWhileTheMouseHoldsItDown) {
  grid->setCells(2, 2, "<P>" + control("BUTTON", "b", "OK", 60) + "</P>");
  const TRect rc = grid->CellRect(2, 2);
  auto cell = [&] {
    return grid->viewport()->grab(QRect(rc.Left, rc.Top, rc.Width(), rc.Height())).toImage();
  };
  const QImage up = cell();
  const QPoint p = on(2, 2, "b");
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p);
  // The cell's image must differ while the button is held and match the first image again after
  // release.
  const QImage held = cell();
  EXPECT_NE(held, up);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
  EXPECT_EQ(cell(), up);
}

TEST_F(HTMLControlTest, ControlsOfACellThatMayNotBeEditedStayAsTheyAre) {
  grid->setCells(2, 2, "<P>" + control("CHECK", "c", "FALSE", 20) + "</P>");
  grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  clickAt(on(2, 2, "c"));
  EXPECT_NE(grid->Cells(2, 2).find("VALUE=\"FALSE\""), std::string::npos);
  // The check kept FALSE, and no link was opened either.
  EXPECT_TRUE(opened.empty());
}

TEST_F(HTMLControlTest, ComboControlOffersTheHandlersListAndWritesTheChoice) {
  grid->setCells(2, 2, "<P>" + control("COMBO", "k", "dwa", 90) + "</P>");
  grid->OnControlComboList = [](TObject*, int, int, const std::string& id, const std::string&,
                                const std::string&, TStrings& values, bool& edit, int& count) {
    if (id != "k") return;
    values.Add("jeden");
    values.Add("dwa");
    values.Add("trzy");
    edit = false;
    // edit = false is expected to give a drop-down-list style. The current value "dwa" is item 1,
    // so Down picks "trzy".
    count = 3;
  };
  clickAt(on(2, 2, "k"));
  TControlCombo* combo = grid->ControlCombo();
  ASSERT_TRUE(combo->isVisible());
  EXPECT_EQ(combo->Style(), csDropDownList);
  EXPECT_EQ(combo->ItemIndex(), 1);
  // The popup is closed first, so Down steps the combo's item rather than moving inside the open
  // list.
  combo->hidePopup();
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_FALSE(combo->isVisible());
  EXPECT_NE(grid->Cells(2, 2).find("VALUE=\"trzy\""), std::string::npos);
  EXPECT_EQ(done, (std::vector<std::string>{"2,2 k COMBO=trzy"}));
  // The combo is the flat combo of the grid's own combo editor.
  EXPECT_TRUE(combo->Flat());
  EXPECT_FALSE(combo->Etched());
}

TEST_F(HTMLControlTest, TypedEntityTextComesBackAsTyped) {
  grid->setCells(2, 2, "<P>" + control("EDIT", "e1", "") + "</P>");
  for (const char* typed : {"&lt;", "a &amp; b"}) {
    clickAt(on(2, 2, "e1"));
    TControlEdit* edit = grid->ControlEditor();
    ASSERT_TRUE(edit->isVisible());
    edit->selectAll();
    type(typed);
    key(Qt::Key_Return);
    clickAt(on(2, 2, "e1"));
    // The reopened editor must show exactly the characters typed, e.g. "&lt;" and not the
    // character it would stand for in HTML.
    EXPECT_EQ(grid->ControlEditor()->Text(), typed) << grid->Cells(2, 2);
    key(Qt::Key_Return);
  }
}

}  // namespace
