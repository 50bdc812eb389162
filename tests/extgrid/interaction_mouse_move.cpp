// Mouse movement over the grid, URLs in cells and the grid's hint provider.
#include <QHelpEvent>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/display/HintWindow.h"
#include "platform/shell.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class MouseMoveTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    // The recorder returns true and keeps every text it is given in call order, so a test can
    // check both how many opens a click caused and with which text.
    SetURLOpenHandler([this](const std::string& u) {
      opened.push_back(u);
      return true;
    });
  }
  void TearDown() override {
    // Cleared before the base teardown so that no later call can reach a lambda that captures this
    // fixture.
    SetURLOpenHandler(nullptr);
    ExtGridInputTest::TearDown();
  }
  // Moves carry no button, so they only change hover state such as the cursor shape. The viewport
  // is the widget that gets the grid's mouse input and whose cursor cursor() reads.
  void moveTo(QPoint p) { QTest::mouseMove(grid->viewport(), p); }
  Qt::CursorShape cursor() const { return grid->viewport()->cursor().shape(); }
  std::vector<std::string> opened;
};

// name labels the instance both in failure output, through PrintTo, and in the generated test
// name. opens says whether a click on the text is expected to reach the URL handler.
struct URLCase {
  const char* name;
  const char* text;
  bool opens;
  friend void PrintTo(const URLCase& c, std::ostream* os) { *os << c.name; }
};

class URLClickTest : public MouseMoveTest, public ::testing::WithParamInterface<URLCase> {};

TEST_P(URLClickTest, OnlyWebAndMailAddressesAreOpened) {
  grid->URLShow = true;
  grid->setCells(2, 2, GetParam().text);
  // The mouse first rests on another cell, so the move onto (2,2) is a real change of cell and the
  // cursor seen next comes from entering the URL cell.
  moveTo(centre(1, 1));
  moveTo(centre(2, 2));
  // Every case gets the hand cursor, the file and script ones too. Only the click decides whether
  // the text reaches the handler.
  EXPECT_EQ(cursor(), Qt::PointingHandCursor);
  click(2, 2);
  // Exactly one open for the http, https and mailto texts and none for the file and javascript
  // ones.
  EXPECT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
  if (GetParam().opens) {
    // The handler gets the whole cell text, scheme prefix included.
    EXPECT_EQ(opened[0], GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, URLClickTest,
                         ::testing::Values(URLCase{"Http", "http://example.com/a", true},
                                           URLCase{"Https", "https://example.com", true},
                                           URLCase{"Mail", "mailto:jan@example.com", true},
                                           URLCase{"File", "file:///etc/passwd", false},
                                           URLCase{"Script", "javascript://alert(1)", false}),
                         [](const ::testing::TestParamInfo<URLCase>& i) {
                           // The case name becomes the test's suffix, e.g.
                           // Cases/URLClickTest.OnlyWebAndMailAddressesAreOpened/Http.
                           return std::string(i.param.name);
                         });

TEST_F(MouseMoveTest, CellAnchorMakesThatCellCurrentWithoutOpeningAnything) {
  grid->URLShow = true;
  grid->setCells(1, 1, "CELL://R3C2");
  click(1, 1);
  // TGridCoord takes the column first, so R3C2 (row 3, column 2) becomes {2, 3}. The grid only
  // moves to that cell, and the URL handler is never called.
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(MouseMoveTest, AnchorHandlerThatClearsAutoHandleStopsTheOpening) {
  grid->URLShow = true;
  grid->setCells(2, 2, "http://example.com");
  std::vector<std::string> seen;
  // The handler gets the row before the column. The record puts the column first, which matters
  // only for clarity here because both are 2. Clearing autoHandle is what keeps the grid from
  // passing the anchor on to the opener.
  grid->OnAnchorClick = [&](TObject*, int r, int c, const std::string& a, bool& autoHandle) {
    seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + a);
    autoHandle = false;
  };
  click(2, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"2,2:http://example.com"}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(MouseMoveTest, UrlWithoutURLShowIsPlainText) {
  grid->setCells(2, 2, "http://example.com");
  moveTo(centre(2, 2));
  // Without URLShow the text gets neither the hand cursor nor an open on click.
  EXPECT_NE(cursor(), Qt::PointingHandCursor);
  click(2, 2);
  EXPECT_TRUE(opened.empty());
}

TEST_F(MouseMoveTest, BorderOfAFixedColumnShowsTheSplitCursorOnlyWithinThreePixels) {
  grid->MouseActions.SizeFixedCol = true;
  // Fixed column 0 starts at x 0, so its right border lies at x = ColWidths(0).
  const int border = grid->ColWidths(0);
  moveTo(QPoint(border - 2, centre(1, 2).y()));
  // Two pixels left of the border counts as on it. FSizeFixedCol then names column 0 as the one
  // that would be sized.
  EXPECT_EQ(cursor(), Qt::SplitHCursor);
  EXPECT_EQ(grid->FSizeFixedCol, 0);
  moveTo(QPoint(border + 4, centre(1, 2).y()));
  EXPECT_NE(cursor(), Qt::SplitHCursor);
  // Four pixels to the right is outside the zone, and FSizeFixed is cleared again.
  EXPECT_FALSE(grid->FSizeFixed);
}

TEST_F(MouseMoveTest, DraggingAFixedColumnsBorderReportsTheLineAndTheReleaseSizesIt) {
  grid->MouseActions.SizeFixedCol = true;
  std::vector<int> sizing;
  grid->OnColumnSizing = [&](TObject*, int c, int x) { sizing.push_back(c * 1000 + x); };
  const int border = grid->ColWidths(0);
  const int y = centre(1, 2).y();
  moveTo(QPoint(border - 1, y));
  // The move just before the press sets up the sizing state, so the press starts a sizing drag and
  // not a selection.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(border - 1, y));
  for (int x : {border + 10, border + 20}) {
    // Built by hand so that each move reports the left button as held, which the sizing drag
    // reads.
    QMouseEvent m(QEvent::MouseMove, QPointF(x, y), grid->viewport()->mapToGlobal(QPointF(x, y)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &m);
  }
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(border + 20, y));
  // Each report packs column and x as c * 1000 + x. For column 0 that is just x, so the list holds
  // the border's new place after each move: border + 10, then border + 20.
  EXPECT_EQ(sizing, (std::vector<int>{border + 10, border + 20}));
  // The release makes the width the final x, because column 0 starts at 0.
  EXPECT_EQ(grid->ColWidths(0), border + 20);
}

TEST_F(MouseMoveTest, HoveredFixedCellIsTrackedAndForgottenOnLeaving) {
  grid->HoverFixedCells = hfAll;
  moveTo(centre(2, 0));
  // With hfAll the grid tracks the fixed cell under the mouse. Here that is column 2 of header row
  // 0, stored as X = 2, Y = 0.
  EXPECT_EQ(grid->FHoverFixedX, 2);
  EXPECT_EQ(grid->FHoverFixedY, 0);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(grid->viewport(), &leave);
  // Leaving the viewport sets FHoverFixedX to -1, the value for no hovered fixed cell.
  EXPECT_EQ(grid->FHoverFixedX, -1);
}

class HintTest : public MouseMoveTest {
 protected:
  // Calls ShowHintProc directly with the cursor at a cell's centre and returns the hint text. When
  // pos is given, the hint's place comes back in global coordinates and is mapped into the
  // viewport, so it can be compared with CellRect.
  std::string hintAt(int c, int r, TPoint* pos = nullptr) {
    std::string hint;
    // canShow starts true, so whatever the grid leaves in it is its own choice.
    bool canShow = true;
    TExtStringGrid::THintInfo info;
    const QPoint p = centre(c, r);
    // CursorPos is given in viewport coordinates, while HintPos comes back in global ones.
    info.CursorPos = TPoint{p.x(), p.y()};
    grid->ShowHintProc(hint, canShow, info);
    if (pos) {
      const QPoint local = grid->viewport()->mapFromGlobal(QPoint(info.HintPos.X, info.HintPos.Y));
      *pos = TPoint{local.x(), local.y()};
    }
    return hint;
  }
};

TEST_F(HintTest, LargeTextGivesAHintAndFittingTextNone) {
  grid->HintShowLargeText = true;
  grid->setCells(2, 2, "a text far too long to be shown whole in its narrow cell");
  grid->setCells(3, 2, "ok");
  TPoint pos;
  // Text too long for its cell gives the whole text as the hint, placed on the cell's top-left
  // corner.
  EXPECT_EQ(hintAt(2, 2, &pos), "a text far too long to be shown whole in its narrow cell");
  const TRect r = grid->CellRect(2, 2);
  EXPECT_EQ(pos.X, r.Left);
  EXPECT_EQ(pos.Y, r.Top);
  // Text that fits, like "ok" in column 3, gives an empty hint.
  EXPECT_EQ(hintAt(3, 2), "");
}

TEST_F(HintTest, PerCellHintEventStandsBelowTheCell) {
  // The event gets the row before the column. The hint is built column first, so cell (1, 3) gives
  // "hint 13".
  grid->OnGridHint = [](TObject*, int r, int c, std::string& h) {
    h = "hint " + std::to_string(c) + std::to_string(r);
  };
  TPoint pos;
  EXPECT_EQ(hintAt(1, 3, &pos), "hint 13");
  const TRect r = grid->CellRect(1, 3);
  EXPECT_EQ(pos.X, r.Left);
  // An event hint starts at the cell's left edge, 6 pixels below its bottom.
  EXPECT_EQ(pos.Y, r.Bottom + 6);
}

TEST_F(HintTest, CommentStandsAtTheCellsTopRightCorner) {
  TCellGraphic* g = grid->CreateCellGraphic(2, 2);
  // A comment graphic on the cell makes its text the hint, placed on the cell's top-right corner
  // rather than below the cell.
  g->CellType = ctComment;
  g->CellText = "Sprawdzić cenę";
  TPoint pos;
  EXPECT_EQ(hintAt(2, 2, &pos), "Sprawdzić cenę");
  const TRect r = grid->CellRect(2, 2);
  EXPECT_EQ(pos.X, r.Right);
  EXPECT_EQ(pos.Y, r.Top);
}

TEST_F(HintTest, AnchorHintNamesTheAnchorUnderTheMouseAndTheHandlerMayChangeIt) {
  grid->AnchorHint = true;
  // Widening column 2 to 200 lets the link fit, so the point 6 pixels in lies on the link's text.
  grid->setColWidths(2, 200);
  grid->setCells(2, 2, "<a href=\"http://example.com\">link</a>");
  std::vector<std::string> asked;
  grid->OnAnchorHint = [&](TObject*, int r, int c, std::string& a) {
    asked.push_back(std::to_string(c) + "," + std::to_string(r) + " " + a);
  };
  // The mouse on the link's first letters.
  const TRect r = grid->CellRect(2, 2);
  std::string hint;
  bool canShow = true;
  TExtStringGrid::THintInfo info;
  info.CursorPos = TPoint{r.Left + 6, (r.Top + r.Bottom) / 2};
  grid->ShowHintProc(hint, canShow, info);
  // The hint is the anchor's href, not the visible link text. The handler is asked exactly once,
  // for column 2, row 2.
  EXPECT_EQ(hint, "http://example.com");
  EXPECT_EQ(asked, (std::vector<std::string>{"2,2 http://example.com"}));
  const QPoint at = grid->viewport()->mapFromGlobal(QPoint(info.HintPos.X, info.HintPos.Y));
  // An anchor hint stands 8 pixels right of the cursor and 16 above it.
  EXPECT_EQ(at, QPoint(info.CursorPos.X + 8, info.CursorPos.Y - 16));
}

// The tool-tip request the desktop sends when the mouse rests on a cell.
class ShownHintTest : public HintTest {
 protected:
  void rest(int c, int r) {
    const QPoint p = centre(c, r);
    // Moving first makes the grid's hover state point at the same cell the help event names.
    moveTo(p);
    QHelpEvent e(QEvent::ToolTip, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &e);
  }
};

TEST_F(ShownHintTest, FormattedHintGoesToTheGridsHintWindowAndLeavesWithTheMouse) {
  grid->ShowHint = true;
  grid->HintColor = 0x80FFFF;
  grid->OnGridHint = [](TObject*, int r, int, std::string& h) {
    // Row 2 gives tagged text. It goes to the grid's own hint window, drawn in HintColor at the
    // cell's left edge 6 pixels below it, the same place an event hint takes in HintTest.
    if (r == 2) h = "<b>Cena</b> brutto";
    // "a<b" holds a '<' but no closed tag. The check at the end shows it is treated as plain.
    if (r == 3) h = "a<b";
  };
  rest(1, 2);
  ASSERT_TRUE(grid->CellHintWindow()->isVisible());
  EXPECT_EQ(grid->CellHintWindow()->Caption(), "<b>Cena</b> brutto");
  EXPECT_EQ(grid->CellHintWindow()->Color(), 0x80FFFF);
  const TRect r = grid->CellRect(1, 2);
  EXPECT_EQ(grid->CellHintWindow()->pos(),
            grid->viewport()->mapToGlobal(QPoint(r.Left, r.Bottom + 6)));
  moveTo(centre(1, 3));
  // Moving to another cell hides the formatted window.
  EXPECT_FALSE(grid->CellHintWindow()->isVisible());
  // A plain hint is the desktop's tool tip, not the formatted window.
  rest(1, 3);
  EXPECT_FALSE(grid->CellHintWindow()->isVisible());
}

// rows chooses whether RowSelect or ColSelect is switched on. mode is what MouseSelectMode reports
// while the mouse only hovers the start cell.
struct SelectDragCase {
  const char* name;
  bool rows;  // the drag starts on the fixed column, else on the fixed row
  int fromCol, fromRow, toCol, toRow;
  TExtStringGrid::TMouseSelectMode mode;
  friend void PrintTo(const SelectDragCase& c, std::ostream* os) { *os << c.name; }
};

class SelectDragTest : public MouseMoveTest,
                       public ::testing::WithParamInterface<SelectDragCase> {};

TEST_P(SelectDragTest, DragFromAFixedCellSelectsWholeRowsOrColumns) {
  const SelectDragCase& c = GetParam();
  grid->MouseActions.RowSelect = c.rows;
  grid->MouseActions.ColSelect = !c.rows;
  const QPoint start = centre(c.fromCol, c.fromRow);
  moveTo(start);
  // The select mode is already known on hover, before any press.
  EXPECT_EQ(grid->MouseSelectMode(), c.mode);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(grid->viewport(), centre(c.toCol, c.toRow));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(c.toCol, c.toRow));
  const TGridRect s = grid->Selection();
  // Both cases end on the same block. RowsDown drags rows 1 to 3 on the fixed column, and the rows
  // span columns 1 to 3. ColumnsLeft drags from column 3 back to column 1, and the selection still
  // comes out with Left 1 and Right 3.
  EXPECT_EQ(s.Left, 1);
  EXPECT_EQ(s.Top, 1);
  EXPECT_EQ(s.Right, 3);
  EXPECT_EQ(s.Bottom, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectDragTest,
    ::testing::Values(SelectDragCase{"RowsDown", true, 0, 1, 2, 3, TExtStringGrid::msRow},
                      SelectDragCase{"ColumnsLeft", false, 3, 0, 1, 2, TExtStringGrid::msColumn}),
    [](const ::testing::TestParamInfo<SelectDragCase>& i) { return std::string(i.param.name); });

TEST_F(MouseMoveTest, FixedCornerWithAllSelectShowsTheCrossCursor) {
  grid->MouseActions.AllSelect = true;
  moveTo(centre(0, 0));
  // With AllSelect only the fixed corner cell shows the cross cursor. An ordinary cell does not.
  EXPECT_EQ(cursor(), Qt::CrossCursor);
  moveTo(centre(2, 2));
  EXPECT_NE(cursor(), Qt::CrossCursor);
}

TEST_F(MouseMoveTest, SizingAColumnReportsItsWidthAndShowsTheSizingHint) {
  TGridOptions o = grid->Options();
  o.Include(goColSizing);
  grid->setOptions(o);
  grid->HintShowSizing = true;
  std::vector<std::string> seen;
  grid->OnColumnSizing = [&](TObject*, int c, int w) {
    seen.push_back(std::to_string(c) + ":" + std::to_string(w));
  };
  const TRect header = grid->CellRect(1, 0);
  // The press point is column 1's right border at the header row's middle.
  const QPoint border(header.Right, (header.Top + header.Bottom) / 2);
  moveTo(border);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(grid->viewport(), border + QPoint(30, 0));
  ASSERT_FALSE(seen.empty());
  // The width is measured from the column's left edge to the dragged border. Example: with Left 20
  // and Right 84 the new width is 84 + 30 - 20 = 94.
  const int width = header.Right + 30 - header.Left;
  EXPECT_EQ(seen.back(), "1:" + std::to_string(width));
  ASSERT_NE(grid->ScrollHintWindow(), nullptr);
  EXPECT_TRUE(grid->ScrollHintWindow()->isVisible());
  // The sizing hint shows the width in bold after "cw=", e.g. cw=<b>94</b>.
  EXPECT_EQ(grid->ScrollHintWindow()->Caption(), "cw=<b>" + std::to_string(width) + "</b>");
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
  moveTo(centre(2, 2));
  // The sizing hint is gone once the mouse is released and moves away.
  EXPECT_FALSE(grid->ScrollHintWindow()->isVisible());
}

TEST_F(MouseMoveTest, MovedColumnTakesItsCellsAndTheSortColumnAlong) {
  grid->SortSettings.Column = 1;
  // The moved column takes its cells along. Column 2 moves left into place 1, so "b2" now reads
  // from column 1.
  grid->MoveColumn(1, 3);
  EXPECT_EQ(grid->Cells(3, 2), "a2");
  EXPECT_EQ(grid->Cells(1, 2), "b2");
  EXPECT_EQ(grid->SortSettings.Column, 3);
  ASSERT_EQ(grid->ColumnOrder().Count(), 4);
  // ColumnOrder keeps the original index at each place: place 3 now holds original column 1, and
  // place 1 holds original column 2.
  EXPECT_EQ(grid->ColumnOrder()[3], 1);
  EXPECT_EQ(grid->ColumnOrder()[1], 2);
  grid->SortSettings.Column = 2;
  grid->MoveColumn(3, 1);
  // Moving column 3 to place 1 shifts places 1 and 2 one to the right, so the sort column follows
  // its data from 2 to 3.
  EXPECT_EQ(grid->SortSettings.Column, 3);
  // The column a move lands on stays with its data in either direction.
  grid->MoveColumn(1, 3);
  // Moving place 1 to place 3 shifts places 2 and 3 one to the left, so sort column 3 becomes 2.
  EXPECT_EQ(grid->SortSettings.Column, 2);
}

TEST_F(MouseMoveTest, MovedRowIsAnnouncedOnceItsCellsStandInPlace) {
  std::vector<std::string> seen;
  grid->OnRowMoved = [&](TObject*, int from, int to) {
    // The handler reads the destination row while it runs. Seeing "a1" there shows the cells have
    // already moved when OnRowMoved fires.
    seen.push_back(std::to_string(from) + ">" + std::to_string(to) + " " + grid->Cells(1, to));
  };
  grid->MoveRow(1, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"1>3 a1"}));
}

struct KeepCase {
  const char* name;
  bool keep;
  friend void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }
};

class KeepHorizScrollTest : public MouseMoveTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepHorizScrollTest, DragOntoTheCutOffColumnScrollsOnlyWithoutKeepHorizScroll) {
  TGridOptions o = grid->Options();
  // Editing is switched off so the press selects rather than opening an editor.
  o.Exclude(goEditing);
  grid->setOptions(o);
  grid->Navigation.KeepHorizScroll = GetParam().keep;
  grid->SetColCountEx(12);
  // Eleven columns of 80 pixels are wider than the viewport, so the last column in view is cut
  // off.
  for (int c = 1; c < 12; ++c) grid->setColWidths(c, 80);
  // cutOff is the first column past those VisibleColCount counts as shown, i.e. the cut-off one
  // the assert below checks.
  const int cutOff = grid->LeftCol() + grid->VisibleColCount();
  const QPoint at(grid->viewport()->width() - 3, centre(1, 1).y());
  // Starting at -1 makes the assert fail visibly if MouseToCell sets neither value.
  int c = -1;
  int r = -1;
  grid->MouseToCell(at.x(), at.y(), c, r);
  ASSERT_EQ(c, cutOff);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(2, 1));
  QMouseEvent move(QEvent::MouseMove, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &move);
  // With KeepHorizScroll the view stays at column 1 during the drag. Without it the grid scrolls
  // toward the cut-off column.
  EXPECT_EQ(grid->LeftCol() == 1, GetParam().keep);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(grid->LeftCol() == 1, GetParam().keep);
  if (GetParam().keep) {
    // When kept, the selection still reaches the cut-off column even though it stays cut off.
    EXPECT_EQ(grid->Selection().Right, cutOff);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepHorizScrollTest,
                         ::testing::Values(KeepCase{"Keep", true}, KeepCase{"Scroll", false}),
                         [](const ::testing::TestParamInfo<KeepCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
