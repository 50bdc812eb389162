// Moving columns and rows by dragging their headers: the header carried under the mouse, the
// arrows at the drop border, the handlers that refuse a place, scrolling at the edges, and the
// release that moves the column or row with its width or height.
#include <QGuiApplication>
#include <ostream>
#include <string>
#include <vector>

#include "gridbase/ExtObjControls.h"
#include "platform/screen.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// A grid with a column hidden the way the hidden-column table keeps it: its cells stay at their
// real index, past the shown columns' count.
class HiddenColGrid : public TExtStringGrid {
 public:
  using TExtStringGrid::TExtStringGrid;
  // Clears the column's visible flag and adds to the hidden count. Shrinking ColCount by one then
  // leaves the hidden column's cells at its real index, past the shown count.
  void hideColumn(int Real) {
    FVisibleCol[static_cast<size_t>(Real)] = false;
    ++FNumHidden;
    setColCount(ColCount() - 1);
  }
};

class RowColMoveTest : public ExtGridInputTest {
 protected:
  // The headers are unlike each other, and so are the sizes (widths 60/80/100, heights 20/30/40).
  // That way a width, height or title after a move tells which column or row it came from.
  void SetUp() override {
    ExtGridInputTest::SetUp();
    g = grid;
    prepare(g);
    g->setCells(1, 0, "Nazwa");
    g->setCells(2, 0, "Cena");
    g->setCells(3, 0, "Ilość");
    for (int r = 1; r < 4; ++r) g->setCells(0, r, "w" + std::to_string(r));
    g->setColWidths(1, 60);
    g->setColWidths(2, 80);
    g->setColWidths(3, 100);
    g->setRowHeights(1, 20);
    g->setRowHeights(2, 30);
    g->setRowHeights(3, 40);
  }
  void TearDown() override {
    // A drag sets the screen cursor to crDrag or crNoDrop. Resetting it keeps a failed test from
    // leaving it set for the next one.
    Screen->setCursor(crDefault);
    ExtGridInputTest::TearDown();
  }
  void prepare(TExtStringGrid* x) {
    TGridOptions o = x->Options();
    // Editing is off so a press on a header starts a move rather than an editor.
    o.Exclude(goEditing);
    o.Include(goColMoving);
    o.Include(goRowMoving);
    x->setOptions(o);
    // Each place the drag passes is logged as "moving N". Only the place equal to refused is
    // denied.
    x->OnColumnMoving = [this](TObject*, int c, bool& allow) {
      events.push_back("moving " + std::to_string(c));
      if (c == refused) allow = false;
    };
    x->OnRowMoving = [this](TObject*, int r, bool& allow) {
      events.push_back("moving " + std::to_string(r));
      if (r == refused) allow = false;
    };
    x->OnColumnMoved = [this](TObject*, int from, int to) {
      events.push_back("moved " + std::to_string(from) + ">" + std::to_string(to));
    };
    // Rows share the column handler, so both log "moved from>to".
    x->OnRowMoved = x->OnColumnMoved;
  }
  QPoint mid(int c, int r) {
    const TRect rc = g->CellRect(c, r);
    // Integer halves of the cell rectangle, so the point lies inside the cell.
    return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  QPoint global(int x, int y) const { return g->viewport()->mapToGlobal(QPoint(x, y)); }
  void press(QPoint p) { QTest::mousePress(g->viewport(), Qt::LeftButton, {}, p); }
  // The move event is built by hand so it reports the left button held, which the drag code needs
  // to carry the header.
  void moveHeld(QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
  }
  void release(QPoint p) { QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p); }
  // The shown cells of a row or a column, '|' between them.
  std::string shownRow(int r) {
    std::string s;
    // RemapCol turns a shown index into the real one, so this lists what the user sees. Column 0
    // is included, and its title cell is empty, so every expected row string starts with "|".
    for (int c = 0; c < g->ColCount(); ++c) s += (c ? "|" : "") + g->Cells(g->RemapCol(c), r);
    return s;
  }
  std::string shownCol(int c) {
    std::string s;
    for (int r = 0; r < g->RowCount(); ++r) s += (r ? "|" : "") + g->Cells(c, r);
    return s;
  }
  std::vector<int> widths() {
    std::vector<int> v;
    // Fixed column 0 is left out, so only the movable columns' widths are listed, in shown order.
    for (int c = 1; c < g->ColCount(); ++c) v.push_back(g->ColWidths(c));
    return v;
  }
  std::vector<int> heights() {
    std::vector<int> v;
    for (int r = 1; r < g->RowCount(); ++r) v.push_back(g->RowHeights(r));
    return v;
  }
  bool overrideShape(Qt::CursorShape s) const {
    // overrideCursor() is null when no override is set, so it is tested before its shape is read.
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == s;
  }
  bool nothingLeftShown() const {
    // After a finished or cancelled drag there must be no carried header, none of the four arrows,
    // a default screen cursor and no override cursor.
    return !g->MoveButton->isVisible() && !g->ArwU->isVisible() && !g->ArwD->isVisible() &&
           !g->ArwL->isVisible() && !g->ArwR->isVisible() && Screen->Cursor() == crDefault &&
           !QGuiApplication::overrideCursor();
  }
  TExtStringGrid* g = nullptr;
  // -1 refuses nothing, since no column or row has that index.
  int refused = -1;
  std::vector<std::string> events;
};

// The mouse is pressed on from, held over via and released on to. shown, sizes and events are the
// expected titles, sizes and event log after the release.
struct MoveCase {
  const char* name;
  int from;
  int via;
  int to;
  int refused;  // the place the moving handler refuses; -1: none
  const char* shown;
  std::vector<int> sizes;
  std::vector<std::string> events;
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

// One name generator serves both the column and the row suites.
auto caseName = [](const ::testing::TestParamInfo<MoveCase>& i) {
  return std::string(i.param.name);
};

class ColumnMoveTest : public RowColMoveTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColumnMoveTest, ReleaseMovesTheColumnWithItsWidthWhereThePlaceIsAllowed) {
  const MoveCase& c = GetParam();
  refused = c.refused;
  // The drop point lies beside the press point also when the column comes back to its place.
  const QPoint drop = mid(c.to, 0) + QPoint(3, 0);
  press(mid(c.from, 0));
  moveHeld(mid(c.via, 0));
  moveHeld(drop);
  // The cursor shows no-drop only when the place under the mouse is the refused one. A refusal
  // earlier on the way leaves no trace.
  EXPECT_EQ(Screen->Cursor(), c.to == c.refused ? crNoDrop : crDrag);
  release(drop);
  EXPECT_EQ(shownRow(0), std::string("|") + c.shown);
  EXPECT_EQ(widths(), c.sizes);
  // Each held move asks about the place under it, so via and to each give one "moving" entry.
  // "moved" comes only from a release that changed something.
  EXPECT_EQ(events, c.events);
  EXPECT_TRUE(nothingLeftShown());
  EXPECT_EQ(g->GridState(), gsNormal);
}

// Traces: Right moves column 1 past 2 to 3, and its width of 60 goes along. BackOntoItself asks
// twice but moves nothing. Refused drops on the denied place 3, so nothing changes.
// RefusedOnTheWayOnly passes the denied 3 but drops on 2, and that move is done.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnMoveTest,
    ::testing::Values(
        MoveCase{"Right",
                 1,
                 2,
                 3,
                 -1,
                 "Cena|Ilość|Nazwa",
                 {80, 100, 60},
                 {"moving 2", "moving 3", "moved 1>3"}},
        MoveCase{"Left",
                 3,
                 2,
                 1,
                 -1,
                 "Ilość|Nazwa|Cena",
                 {100, 60, 80},
                 {"moving 2", "moving 1", "moved 3>1"}},
        MoveCase{"BackOntoItself",
                 2,
                 3,
                 2,
                 -1,
                 "Nazwa|Cena|Ilość",
                 {60, 80, 100},
                 {"moving 3", "moving 2"}},
        MoveCase{
            "Refused", 1, 2, 3, 3, "Nazwa|Cena|Ilość", {60, 80, 100}, {"moving 2", "moving 3"}},
        MoveCase{"RefusedOnTheWayOnly",
                 1,
                 3,
                 2,
                 3,
                 "Cena|Nazwa|Ilość",
                 {80, 60, 100},
                 {"moving 3", "moving 2", "moved 1>2"}}),
    caseName);

class RowMoveTest : public RowColMoveTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(RowMoveTest, ReleaseMovesTheRowWithItsHeightWhereThePlaceIsAllowed) {
  const MoveCase& c = GetParam();
  refused = c.refused;
  // The drop lies 3 pixels below the row's middle, the row form of the column test's offset.
  const QPoint drop = mid(0, c.to) + QPoint(0, 3);
  press(mid(0, c.from));
  moveHeld(mid(0, c.via));
  moveHeld(drop);
  release(drop);
  EXPECT_EQ(shownCol(0), std::string("|") + c.shown);
  EXPECT_EQ(heights(), c.sizes);
  EXPECT_EQ(events, c.events);
  EXPECT_TRUE(nothingLeftShown());
}

// Down carries w1 past w2 to the bottom, and its height of 20 goes along. Refused drops w3 on the
// denied place 1, which leaves the rows unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowMoveTest,
    ::testing::Values(
        MoveCase{
            "Down", 1, 2, 3, -1, "w2|w3|w1", {30, 40, 20}, {"moving 2", "moving 3", "moved 1>3"}},
        MoveCase{
            "Up", 3, 2, 1, -1, "w3|w1|w2", {40, 20, 30}, {"moving 2", "moving 1", "moved 3>1"}},
        MoveCase{"Refused", 3, 2, 1, 1, "w1|w2|w3", {20, 30, 40}, {"moving 2", "moving 1"}}),
    caseName);

TEST_F(RowColMoveTest, CarriedHeaderFollowsTheMouseAndArrowsMarkTheDropBorder) {
  const QPoint p = mid(2, 0);
  const TRect from = g->CellRect(2, 0);
  press(p);
  // A press alone shows nothing. The header is carried only once the mouse moves.
  EXPECT_FALSE(g->MoveButton->isVisible());

  const QPoint right = mid(3, 0) + QPoint(7, 3);
  moveHeld(right);
  ASSERT_TRUE(g->MoveButton->isVisible());
  EXPECT_EQ(g->MoveButton->Caption(), "Cena");
  // The carried header has the dragged column's size: 80 wide and as tall as the header row.
  EXPECT_EQ(g->MoveButton->size(), QSize(80, g->RowHeights(0)));
  // The header keeps the place under the mouse where the press took it.
  EXPECT_EQ(g->MoveButton->pos(),
            global(right.x() - (p.x() - from.Left), right.y() - (p.y() - from.Top)));
  // Moving right, the arrows mark the target's right border. ArwD sits 5 pixels left of it and 8
  // above the cell, and ArwU sits at the cell's bottom.
  const TRect r3 = g->CellRect(3, 0);
  EXPECT_TRUE(g->ArwD->isVisible());
  EXPECT_TRUE(g->ArwU->isVisible());
  EXPECT_EQ(g->ArwD->pos(), global(r3.Right - 5, r3.Top - 8));
  EXPECT_EQ(g->ArwU->pos(), global(r3.Right - 5, r3.Bottom));
  EXPECT_EQ(g->MoveColInd(), 3);
  EXPECT_EQ(Screen->Cursor(), crDrag);
  // The screen cursor is crDrag, and the application override shows the drag-move shape.
  EXPECT_TRUE(overrideShape(Qt::DragMoveCursor));

  // Moving left, the arrows stand at the target's left border.
  moveHeld(mid(1, 0));
  const TRect r1 = g->CellRect(1, 0);
  EXPECT_EQ(g->ArwD->pos(), global(r1.Left - 5, r1.Top - 8));
  EXPECT_EQ(g->ArwU->pos(), global(r1.Left - 5, r1.Bottom));

  // Denying place 1 only counts once the handler is asked again. The one-pixel move makes that
  // happen, and the override turns to forbidden.
  refused = 1;
  moveHeld(mid(1, 0) + QPoint(1, 0));
  EXPECT_TRUE(overrideShape(Qt::ForbiddenCursor));
  release(mid(1, 0));
  // Released on the denied place, the columns stay as they were.
  EXPECT_EQ(shownRow(0), "|Nazwa|Cena|Ilość");
  EXPECT_TRUE(nothingLeftShown());
}

TEST_F(RowColMoveTest, RowMoveCarriesTheRowsFirstCellAndMarksTheRowBorder) {
  const QPoint p = mid(0, 1);
  press(p);
  moveHeld(mid(0, 3));
  ASSERT_TRUE(g->MoveButton->isVisible());
  EXPECT_EQ(g->MoveButton->Caption(), "w1");
  // For a row the carried cell is the row's fixed title: column 0's width by row 1's height of 20.
  EXPECT_EQ(g->MoveButton->size(), QSize(g->ColWidths(0), 20));
  const TRect r3 = g->CellRect(0, 3);
  // ArwL sits at the right end of the last column, but never past the viewport's width.
  const int right = std::min(g->CellRect(3, 3).Right, g->viewport()->width());
  EXPECT_TRUE(g->ArwR->isVisible());
  EXPECT_TRUE(g->ArwL->isVisible());
  EXPECT_EQ(g->ArwR->pos(), global(r3.Left - 10, r3.Bottom - 5));
  EXPECT_EQ(g->ArwL->pos(), global(right, r3.Bottom - 5));
  EXPECT_EQ(g->MoveRowInd(), 3);
  release(mid(0, 3));
  // Column 1 shows row 1's cell "a1" now at the bottom.
  EXPECT_EQ(shownCol(1), "Nazwa|a2|a3|a1");
}

TEST_F(RowColMoveTest, ColumnMoveRefusedAtItsStartEndsWithNothingMovedOrShown) {
  g->OnColumnMove = [this](TObject*, int c, bool& allow) {
    events.push_back("move " + std::to_string(c));
    // Refusing in OnColumnMove stops the drag at its start. No "moving" events follow, and nothing
    // is drawn.
    allow = false;
  };
  press(mid(1, 0));
  moveHeld(mid(3, 0));
  EXPECT_TRUE(nothingLeftShown());
  release(mid(3, 0));
  EXPECT_EQ(shownRow(0), "|Nazwa|Cena|Ilość");
  EXPECT_EQ(events, (std::vector<std::string>{"move 1"}));
}

TEST_F(RowColMoveTest, MoveScrollsAColumnAtATimePastEitherEdge) {
  g->SetColCountEx(12);
  for (int c = 1; c < 12; ++c) {
    g->setColWidths(c, 80);
    g->setCells(c, 0, "k" + std::to_string(c));
  }
  const int y = mid(1, 0).y();
  press(mid(2, 0));
  // Each held move past the right edge scrolls by one column. The x differs by a pixel so the
  // second event is a move to a new point.
  moveHeld(QPoint(g->viewport()->width() + 5, y));
  EXPECT_EQ(g->LeftCol(), 2);
  moveHeld(QPoint(g->viewport()->width() + 6, y));
  EXPECT_EQ(g->LeftCol(), 3);
  // Near the left edge the view scrolls back one column.
  moveHeld(QPoint(3, y));
  EXPECT_EQ(g->LeftCol(), 2);
  release(QPoint(3, y));
  // The drag ends with column 2's cells still in place.
  EXPECT_EQ(g->Cells(2, 0), "k2");
  EXPECT_TRUE(nothingLeftShown());
}

TEST_F(RowColMoveTest, HiddenColumnsStayHiddenWhereTheyWereWhenAColumnMovesPastThem) {
  grid->hide();
  auto* hidden = new HiddenColGrid(host.get());
  // The bounds give the new grid a size of its own, so its cells can be laid out.
  hidden->SetBounds(0, 0, 500, 300);
  hidden->SetColCountEx(5);
  const char* titles[] = {"", "Nazwa", "Ukryta", "Cena", "Ilość"};
  for (int c = 0; c < 5; ++c) hidden->setCells(c, 0, titles[c]);
  hidden->hideColumn(2);
  g = hidden;
  prepare(g);
  g->setColWidths(1, 60);
  g->setColWidths(2, 80);
  g->setColWidths(3, 100);
  hidden->show();
  // Events are processed so the shown grid is laid out before CellRect and the mouse use it.
  QApplication::processEvents();
  ASSERT_EQ(shownRow(0), "|Nazwa|Cena|Ilość");

  press(mid(1, 0));
  moveHeld(mid(2, 0));
  moveHeld(mid(3, 0));
  release(mid(3, 0));
  EXPECT_EQ(shownRow(0), "|Cena|Ilość|Nazwa");
  EXPECT_EQ(widths(), (std::vector<int>{80, 100, 60}));
  EXPECT_EQ(g->NumHiddenColumns(), 1);
  // The hidden column now sits at real index 1, and it is that index that reads as hidden.
  EXPECT_EQ(g->Cells(1, 0), "Ukryta");
  EXPECT_TRUE(g->IsHiddenColumn(1));
  EXPECT_FALSE(g->IsHiddenColumn(2));
  EXPECT_FALSE(g->IsHiddenColumn(4));
}

TEST_F(RowColMoveTest, MovedColumnTakesItsHiddenCellsColoursAndSortPlacesAlong) {
  g->SetRowCountEx(5);
  g->setCells(1, 4, "ukryty");
  g->setCells(3, 4, "x");
  // Setup: a colour on cell (1, 2), a hidden row 4 holding cells of columns 1 and 3, and three
  // sort indexes on columns 1, 3 and 2.
  g->SetColors(1, 2, 0x123456);
  g->HideRows(4, 4);
  g->SortSettings.Column = 1;
  g->SortSettings.IndexShow = true;
  g->SortIndexes().Clear();
  g->SortIndexes().AddIndex(1, false);
  g->SortIndexes().AddIndex(3, true);
  g->SortIndexes().AddIndex(2, true);

  press(mid(1, 0));
  moveHeld(mid(2, 0));
  moveHeld(mid(3, 0));
  release(mid(3, 0));
  ASSERT_EQ(shownRow(0), "|Cena|Ilość|Nazwa");

  // The colour travels with column 1 to place 3.
  EXPECT_EQ(g->GetColors(3, 2), 0x123456);
  EXPECT_EQ(g->SortSettings.Column, 3);
  ASSERT_EQ(g->SortIndexes().Count(), 3);
  EXPECT_EQ(g->SortIndexes().SortColumns(0), 3);
  // AddIndex(1, false) is what reads back as descending. The entries are remapped by the move: 1
  // becomes 3, while 3 and 2 each shift left to 2 and 1.
  EXPECT_TRUE(g->SortIndexes().Descending(0));
  EXPECT_EQ(g->SortIndexes().SortColumns(1), 2);
  EXPECT_EQ(g->SortIndexes().SortColumns(2), 1);
  g->UnHideRowList();
  // The hidden row's cells moved too: "ukryty" is now in column 3 and "x" in column 2.
  EXPECT_EQ(shownRow(4), "||x|ukryty");
}

TEST_F(RowColMoveTest, RowDroppedOnAFixedFooterRowLeavesTheRowsAsTheyWere) {
  g->FloatingFooter.FooterStyle = fsFixedLastRow;
  g->FloatingFooter.Visible = true;
  const QPoint drop = mid(0, 3);
  press(mid(0, 1));
  moveHeld(mid(0, 2));
  moveHeld(drop);
  // With the last row as a fixed footer, row 3 is no drop place, so no row arrow is shown.
  EXPECT_FALSE(g->ArwL->isVisible());
  release(drop);
  EXPECT_EQ(shownCol(0), "|w1|w2|w3");
  EXPECT_TRUE(nothingLeftShown());
}

}  // namespace
