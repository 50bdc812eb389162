// The grid as a drop target, driven by the desktop's drag events on its window: dropped text with
// inserted rows, dropped files, column drags, and a file that does not read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "extgrid/exchange/dragdrop.h"
#include "gridbase/ExtObjControls.h"
#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "tests/extgrid/support.h"

namespace {

// Fixture with 5 columns and 8 rows. The host window is shown and the grid is registered as a drop
// target before any drag is sent.
class GridDropTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->setColCount(5);
    grid->SetRowCountEx(8);
    host->show();
    grid->SetOleDropTarget(true);
  }
  QPoint cellCenter(int c, int r) {
    // Midpoint of the cell's rectangle with integer division. It is used as the event position on
    // the viewport.
    const TRect rc = grid->CellRect(c, r);
    return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  // One drag from entering the grid to the drop at the cell, as the desktop delivers it.
  bool dragTo(QPoint at, const QMimeData& data, bool drop = true) {
    // Sends enter, move and, unless `drop` is false, a drop to the viewport. Without the drop it
    // returns whether the move was accepted, which tells whether the grid would take the drag at
    // that point.
    QWidget* vp = grid->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    if (!drop) return move.isAccepted();
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(vp, &dropped);
    return dropped.isAccepted();
  }
  // Every cell of row r followed by "|", so an empty 5-column row reads "|||||".
  std::string cellsOf(int r) {
    std::string s;
    for (int c = 0; c < grid->ColCount(); ++c) s += grid->Cells(c, r) + "|";
    return s;
  }
};

// With OleInsertRows, two dropped lines at (2, 3) insert two rows, making RowCount 10 and moving
// "r3" to row 5. The pasted 2x2 block (2, 3)-(3, 4) becomes the selection and is passed to
// OnOleDropped.
TEST_F(GridDropTest, DroppedTextInsertsRowsPastesAndSelectsThePastedArea) {
  grid->DragDropSettings.OleInsertRows = true;
  grid->setOptions(grid->Options() + goEditing);  // a drop pastes as the clipboard does
  for (int r = 1; r < 8; ++r) grid->setCells(1, r, "r" + std::to_string(r));
  TGridRect dropped{-1, -1, -1, -1};
  grid->OnOleDropped = [&](TObject*, TGridRect r) { dropped = r; };
  QMimeData d;
  d.setText("a\tb\r\nc\td");
  EXPECT_TRUE(dragTo(cellCenter(2, 3), d));

  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(cellsOf(3), "||a|b||");
  EXPECT_EQ(cellsOf(4), "||c|d||");
  EXPECT_EQ(grid->Cells(1, 5), "r3");  // the rows below moved down by two
  const TGridRect s = grid->Selection();
  EXPECT_EQ((std::vector<int>{s.Left, s.Top, s.Right, s.Bottom}), (std::vector<int>{2, 3, 3, 4}));
  EXPECT_EQ(dropped.Top, 3);
}

// OnOleDrop refuses, so row 3 stays empty, yet OnOleDropped is still called exactly once.
TEST_F(GridDropTest, ARefusedDropChangesNothingAndStillReportsTheDrop) {
  int droppedCalls = 0;
  grid->OnOleDrop = [](TObject*, int, int, const std::string&, bool& Allow) { Allow = false; };
  grid->OnOleDropped = [&](TObject*, TGridRect) { ++droppedCalls; };
  QMimeData d;
  d.setText("x");
  dragTo(cellCenter(2, 3), d);
  EXPECT_EQ(cellsOf(3), "|||||");
  EXPECT_EQ(droppedCalls, 1);
}

// With two files dropped, OnOleDropFile is not asked and nothing is read. With one file, its name
// is reported, it is read from (0, 0), and `boxes` stays empty.
TEST_F(GridDropTest, OneDroppedCsvFileIsReadAndTwoFilesAreLeftAlone) {
  writeFile("data.csv.bak", "1;2;3\r\n4;5;6\r\n");
  writeFile("other.csv", "7;8\r\n");
  std::vector<std::string> asked;
  grid->OnOleDropFile = [&](TObject*, int, int, const std::string& f, bool&) {
    asked.push_back(ExtractFileName(f));
  };
  QMimeData two;
  two.setUrls({QUrl::fromLocalFile(toQ(dataDir() + "/data.csv.bak")),
               QUrl::fromLocalFile(toQ(dataDir() + "/other.csv"))});
  dragTo(cellCenter(1, 1), two);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(cellsOf(1), "|||||");

  QMimeData one;
  one.setUrls({QUrl::fromLocalFile(toQ(dataDir() + "/data.csv.bak"))});
  dragTo(cellCenter(1, 1), one);
  EXPECT_EQ(asked, std::vector<std::string>{"data.csv.bak"});
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(cellsOf(0), "1|2|3|||");
  EXPECT_EQ(cellsOf(1), "4|5|6|||");
}

// A file that fails to read adds exactly one entry to `boxes` and leaves the cell and the row
// count unchanged.
TEST_F(GridDropTest, ADroppedFileThatDoesNotReadIsReportedAndTheGridStays) {
  grid->setCells(1, 1, "keep");
  writeFile("broken.xls", "not a workbook");
  QMimeData d;
  d.setUrls({QUrl::fromLocalFile(toQ(dataDir() + "/broken.xls"))});
  dragTo(cellCenter(1, 1), d);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(grid->Cells(1, 1), "keep");
  EXPECT_EQ(grid->RowCount(), 8);
}

// The column setting is only taken when the target is made, hence off then on. A drag of column 2
// is refused over a cell and no arrows show. Over the header both arrows show, and the drop
// reports ACol 3 and DropCol 2, then hides the arrows.
TEST_F(GridDropTest, AColumnDragIsAllowedOnlyOverTheHeader) {
  grid->DragDropSettings.OleColumnDragDrop = true;
  grid->SetOleDropTarget(false);
  grid->SetOleDropTarget(true);  // the target takes the column setting when it is made
  int droppedCol = -1, atCol = -1;
  grid->OnOleDropCol = [&](TObject*, int, int ACol, int DropCol) {
    atCol = ACol;
    droppedCol = DropCol;
  };
  TSourceDataObject col("", 2, "");
  const auto mime = MimeDataFromDataObject(col);

  EXPECT_FALSE(dragTo(cellCenter(3, 4), *mime, false));
  EXPECT_FALSE(grid->ArwD->isVisible());
  EXPECT_FALSE(grid->ArwU->isVisible());

  EXPECT_TRUE(dragTo(cellCenter(3, 0), *mime, false));
  EXPECT_TRUE(grid->ArwD->isVisible());
  EXPECT_TRUE(grid->ArwU->isVisible());
  dragTo(cellCenter(3, 0), *mime);
  EXPECT_EQ(droppedCol, 2);
  EXPECT_EQ(atCol, 3);
  EXPECT_FALSE(grid->ArwD->isVisible());
}

// Text is refused over header row 0 and accepted over a cell, where ArwL shows. A leave event
// hides it again.
TEST_F(GridDropTest, TextIsRefusedOverTheHeaderAndTheArrowShowsOverCells) {
  QMimeData d;
  d.setText("x");
  EXPECT_FALSE(dragTo(cellCenter(2, 0), d, false));
  EXPECT_FALSE(grid->ArwL->isVisible());
  EXPECT_TRUE(dragTo(cellCenter(2, 2), d, false));
  EXPECT_TRUE(grid->ArwL->isVisible());
  QDragLeaveEvent leave;
  QApplication::sendEvent(grid->viewport(), &leave);
  EXPECT_FALSE(grid->ArwL->isVisible());
}

// The point is 3 pixels below the top of row 5, the top row. The move alone does not scroll; each
// DragTimerProc tick moves TopRow up by one, from 5 to 4 to 3.
TEST_F(GridDropTest, ADragHeldNearTheTopEdgeScrollsUpOnEachTick) {
  grid->SetRowCountEx(30);
  grid->setTopRow(5);
  grid->DragScrollOptions.Active = true;
  QMimeData d;
  d.setText("x");
  const QPoint nearTop(cellCenter(2, 5).x(), grid->CellRect(2, 5).Top + 3);
  dragTo(nearTop, d, false);
  EXPECT_EQ(grid->TopRow(), 5);
  grid->DragTimerProc();
  EXPECT_EQ(grid->TopRow(), 4);
  grid->DragTimerProc();
  EXPECT_EQ(grid->TopRow(), 3);
}

// Revoking clears both the registration and the viewport's acceptDrops. Enabling again registers
// anew.
TEST_F(GridDropTest, RevokingTheTargetStopsTheDrops) {
  grid->SetOleDropTarget(false);
  EXPECT_FALSE(grid->OleDropTargetRegistered());
  EXPECT_FALSE(grid->viewport()->acceptDrops());
  grid->SetOleDropTarget(true);
  EXPECT_TRUE(grid->OleDropTargetRegistered());
}

}  // namespace
