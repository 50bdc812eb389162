// Dragging out of the grid: a press on the selected cells that moves on carries their text, or a
// header's column, to wherever the drag ends; a move leaves the dragged cells empty.
#include <QCursor>
#include <QMimeData>
#include <ostream>
#include <string>
#include <vector>

#include "gridbase/EsgDD.h"
#include "gridbase/ExtObjControls.h"
#include "platform/wndproc.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class MouseDragTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    // Editing is off and the grid acts as a drop source. The start and stop handlers log "start
    // col,row" and "stop effect"; the start handler receives the row first.
    ExtGridInputTest::SetUp();
    TGridOptions o = grid->Options();
    o.Exclude(goEditing);
    grid->setOptions(o);
    grid->DragDropSettings.OleDropSource = true;
    grid->setCells(1, 0, "Nazwa");
    grid->setCells(2, 0, "Cena");
    grid->OnOleDragStart = [this](TObject*, int r, int c) {
      seen.push_back("start " + std::to_string(c) + "," + std::to_string(r));
    };
    grid->OnOleDragStop = [this](TObject*, DWORD e) {
      seen.push_back("stop " + std::to_string(e));
    };
  }
  void TearDown() override {
    // The installed loop captures this fixture, so it is cleared before the fixture goes away.
    SetDragLoop(nullptr);
    ExtGridInputTest::TearDown();
  }
  // The drag ends with the effect given (DROPEFFECT_NONE: cancelled); what it carried is kept.
  void dropWith(DWORD effect) {
    // The loop records the carried text and rebuilds a data object to read its column format, with
    // -1 when there is none. It then gives feedback, counts the drag and returns the chosen
    // effect.
    SetDragLoop([this, effect](const QMimeData& m, DWORD, IDropSource& s) {
      carried = m.text().toStdString();
      auto back = DataObjectFromMimeData(m);
      TEnumFormats f(back.get());
      column = f.HasCol() ? f.Col() : -1;
      s.GiveFeedback(effect);
      ++drags;
      return effect;
    });
  }
  // Presses at p, moves the mouse dx pixels on with the button held, releases.
  void dragFrom(QPoint p, int dx) {
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p);
    // The move carries the left button in its button state, so the grid sees a drag 8 or 2 pixels
    // from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(dx, 0)),
                     grid->viewport()->mapToGlobal(QPointF(p + QPoint(dx, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p + QPoint(dx, 0));
  }
  void selectCells(int c1, int r1, int c2, int r2) {
    grid->setSelection(TGridRect{c1, r1, c2, r2});
  }
  std::vector<std::string> seen;
  std::string carried;
  // The value -2 means no drag ran, which keeps it apart from -1, a drag without a column.
  int column = -2;
  int drags = 0;
};

struct DragEndCase {
  const char* name;
  DWORD effect;
  bool copyAlways;
  // This is the expected text of cell (2,1) after the drag. events is the expected start/stop log.
  const char* leftInB1;
  std::vector<std::string> events;
  friend void PrintTo(const DragEndCase& c, std::ostream* os) { *os << c.name; }
};

class DragEndTest : public MouseDragTest, public ::testing::WithParamInterface<DragEndCase> {};

TEST_P(DragEndTest, SelectedTextIsCarriedAndAMoveEmptiesTheCells) {
  const DragEndCase& c = GetParam();
  grid->DragDropSettings.OleCopyAlways = c.copyAlways;
  // Cells (1,1) to (2,1) are carried as "a1\tb1", and the drag starts at (2,1), so it is logged as
  // "start 2,1". Only a move without OleCopyAlways empties b1, and a cancelled drag logs no stop.
  selectCells(1, 1, 2, 1);
  dropWith(c.effect);
  dragFrom(centre(2, 1), 8);
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(carried, "a1\tb1");
  EXPECT_EQ(grid->Cells(2, 1), c.leftInB1);
  EXPECT_EQ(grid->Cells(1, 2), "a2");
  EXPECT_EQ(seen, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, DragEndTest,
    ::testing::Values(
        DragEndCase{"Move", DROPEFFECT_MOVE, false, "", {"start 2,1", "stop 2"}},
        DragEndCase{"Copy", DROPEFFECT_COPY, false, "b1", {"start 2,1", "stop 1"}},
        DragEndCase{"MoveWithCopyAlways", DROPEFFECT_MOVE, true, "b1", {"start 2,1", "stop 2"}},
        DragEndCase{"Cancelled", DROPEFFECT_NONE, false, "b1", {"start 2,1"}}),
    [](const ::testing::TestParamInfo<DragEndCase>& i) { return std::string(i.param.name); });

TEST_F(MouseDragTest, SmallMovesAndRefusedDragsStartNothing) {
  selectCells(2, 2, 2, 2);
  dropWith(DROPEFFECT_MOVE);
  // A 2-pixel move starts no drag.
  dragFrom(centre(2, 2), 2);
  EXPECT_EQ(drags, 0);

  // OnOleDrag refuses the text "b2". The drag never starts, nothing is logged and the cell keeps
  // its text.
  grid->OnOleDrag = [](TObject*, int, int, const std::string& data, bool& allow) {
    allow = data != "b2";
  };
  selectCells(2, 2, 2, 2);
  dragFrom(centre(2, 2), 8);
  EXPECT_EQ(drags, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(grid->Cells(2, 2), "b2");
}

TEST_F(MouseDragTest, MovedRowsAreRemovedWhenTheGridDragsWholeRows) {
  TGridOptions o = grid->Options();
  o.Include(goRowSelect);
  grid->setOptions(o);
  grid->DragDropSettings.OleRemoveRows = true;
  // With row select and OleRemoveRows, moving rows 1 and 2 removes them. The count goes from 4 to
  // 2 and a3 becomes row 1.
  selectCells(1, 1, 3, 2);
  dropWith(DROPEFFECT_MOVE);
  dragFrom(centre(2, 1), 8);
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(1, 1), "a3");
}

TEST_F(MouseDragTest, HeaderPressDragsTheColumn) {
  grid->DragDropSettings.OleColumnDragDrop = true;
  grid->EnhRowColMove = false;
  dropWith(DROPEFFECT_COPY);
  // With column drag on and EnhRowColMove off, a press on header 2 drags column 2 as a copy.
  // MoveButton is hidden afterwards and no cell changes.
  dragFrom(centre(2, 0), 8);
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"start 2,0", "stop 1"}));
  ASSERT_NE(grid->MoveButton, nullptr);
  EXPECT_FALSE(grid->MoveButton->isVisible());
  EXPECT_EQ(grid->Cells(2, 1), "b1");
}

TEST_F(MouseDragTest, DraggedHeaderStandsWithItsBottomLeftCornerAtTheMouse) {
  grid->DragDropSettings.OleColumnDragDrop = true;
  grid->EnhRowColMove = false;
  const QPoint cursor = grid->viewport()->mapToGlobal(QPoint(333, 222));
  const QPoint before = QCursor::pos();
  QRect during;
  bool shownDuring = false;
  SetDragLoop([&](const QMimeData&, DWORD, IDropSource& s) {
    // Inside the drag the cursor is moved and QueryContinueDrag is asked, so the grid places
    // MoveButton while the drag runs.
    QCursor::setPos(cursor);
    s.QueryContinueDrag(false, MK_LBUTTON);
    during = grid->MoveButton->geometry();
    shownDuring = grid->MoveButton->isVisible();
    s.GiveFeedback(DROPEFFECT_NONE);
    return DWORD(DROPEFFECT_NONE);
  });
  dragFrom(centre(2, 0), 8);
  QCursor::setPos(before);
  EXPECT_TRUE(shownDuring);
  // QRect's bottom is top + height - 1, so the bottom-left lies 1 pixel above the cursor. The
  // button takes column 2's width and row 0's height.
  EXPECT_EQ(during.bottomLeft(), cursor - QPoint(0, 1));
  EXPECT_EQ(during.size(), QSize(grid->ColWidths(2), grid->RowHeights(0)));
  EXPECT_FALSE(grid->MoveButton->isVisible());
}

}  // namespace
