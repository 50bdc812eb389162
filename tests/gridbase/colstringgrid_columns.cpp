// The column descriptions of the column string grid: kept in step with the grid, binding of
// editors to columns, and how cells are painted from them.
#include <QImage>

#include "tests/gridbase/colstringgrid_host.h"

TEST_F(ColGridTest, ColumnsFollowTheGrid) {
  EXPECT_EQ(grid->Columns().Count(), 5);
  // The column list grows and shrinks with ColCount; added columns start without an editor.
  grid->setColCount(7);
  EXPECT_EQ(grid->Columns().Count(), 7);
  EXPECT_EQ(grid->Columns()[6]->Editor(), nullptr);
  grid->setColCount(5);
  EXPECT_EQ(grid->Columns().Count(), 5);

  // Caption and header text are one value, whichever side sets it, and a column's width is the
  // grid's column width.
  grid->Columns()[2]->setCaption("Nazwa jednostki");
  EXPECT_EQ(grid->Cells(2, 0), "Nazwa jednostki");
  grid->setCells(2, 0, "Jednostka");
  EXPECT_EQ(grid->Columns()[2]->Caption(), "Jednostka");
  grid->Columns()[3]->setWidth(103);
  EXPECT_EQ(grid->ColWidths(3), 103);

  // Moving column 1 to 3 carries its editor along and shifts the next two columns left, so the
  // mask editor from column 2 now sits in column 1; Index follows the new position.
  grid->MoveColumn(1, 3);
  EXPECT_EQ(grid->Columns()[3]->Editor(), edit);
  EXPECT_EQ(grid->Columns()[1]->Editor(), mask);
  EXPECT_EQ(grid->Columns()[3]->Index(), 3);
}

TEST_F(ColGridTest, OneEditorServesColumnsOfOneGridOnly) {
  grid->Columns()[0]->setEditor(edit);
  // References counts the columns bound to the editor: column 1 already had it, and column 0 makes
  // 2.
  EXPECT_EQ(edit->References(), 2);
  auto* second = new TColStringGrid(host.get());
  second->setName("sgDrugi");
  try {
    // Binding to a column of a different grid throws, and the message names the editor and the
    // grid that owns it.
    second->Columns()[1]->setEditor(edit);
    FAIL() << "no error";
  } catch (const ECellEditorError& e) {
    EXPECT_STREQ(e.what(), "eTekst is allready assigned to sgTest");
  }
  EXPECT_EQ(second->Columns()[1]->Editor(), nullptr);
  // Once every binding is dropped, the editor is free (0 references, no grid) and may serve the
  // second grid.
  grid->Columns()[0]->setEditor(nullptr);
  grid->Columns()[1]->setEditor(nullptr);
  EXPECT_EQ(edit->References(), 0);
  EXPECT_EQ(edit->Grid(), nullptr);
  second->Columns()[1]->setEditor(edit);
  EXPECT_EQ(edit->Grid(), second);
}

TEST_F(ColGridTest, FreedEditorLeavesItsColumns) {
  // Deleting the editor unbinds it from its column, so editor mode on that column opens no editor.
  delete mask;
  EXPECT_EQ(grid->Columns()[2]->Editor(), nullptr);
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(2, 1);
  grid->setEditorMode(true);
  EXPECT_EQ(grid->CellEditor(), nullptr);
}

TEST_F(ColGridTest, EditorTakesTheColumnLookWhenAsked) {
  grid->Columns()[1]->setColor(clYellow);
  // With inheritance on, the edit box's base palette takes the column colour.
  grid->Columns()[1]->setEditorInheritsCellProps(true);
  setOptions({goEditing, goAlwaysShowEditor});
  goTo(1, 1);
  grid->setEditorMode(true);
  EXPECT_EQ(fromQColor(edit->Edit()->palette().color(QPalette::Base)), clYellow);
}

namespace {
TColor pixel(TColStringGrid* g, int x, int y) {
  const QImage img = g->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return fromQColor(img.pixelColor(x, y));
}
}  // namespace

TEST_F(ColGridTest, CellsArePaintedFromTheirColumn) {
  // The fixed row takes the column's header colour and the cells its colour. Frames are probed on
  // the Right pixel itself: black for fixed cells, silver for others.
  grid->setFixedLineColor(clBlack);
  grid->Columns()[1]->setHeaderColor(clLime);
  grid->Columns()[1]->setColor(clAqua);
  grid->Columns()[2]->setAlignment(taRightJustify);
  grid->setCells(2, 2, "X");
  grid->setCol(4);
  grid->setRow(5);
  grid->Repaint();
  const TRect head = grid->CellRect(1, 0);
  const TRect cell = grid->CellRect(1, 2);
  EXPECT_EQ(pixel(grid, head.Left + 3, head.Top + 3), clLime);
  EXPECT_EQ(pixel(grid, head.Right, head.Top + 3), clBlack) << "fixed frame";
  EXPECT_EQ(pixel(grid, cell.Left + 3, cell.Top + 3), clAqua);
  EXPECT_EQ(pixel(grid, cell.Right, cell.Top + 3), clSilver) << "cell frame";

  const TRect right = grid->CellRect(2, 2);
  const QImage img = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The scan looks column by column for the first pixel that differs from the grid colour; for
  // right-aligned text it must lie past the middle.
  int firstInk = -1;
  for (int x = right.Left + 1; x < right.Right - 1 && firstInk < 0; ++x)
    for (int y = right.Top + 1; y < right.Bottom - 1; ++y)
      if (fromQColor(img.pixelColor(x, y)) != ColorToRGB(grid->Color())) {
        firstInk = x;
        break;
      }
  EXPECT_GT(firstInk, (right.Left + right.Right) / 2) << "right-aligned text";

  const TRect sel = grid->CellRect(4, 5);
  // The selected cell shows the system highlight colour, converted to RGB for comparison.
  EXPECT_EQ(pixel(grid, sel.Left + 3, sel.Top + 3), ColorToRGB(clHighlight));
}

TEST_F(ColGridTest, NoFramesWithoutGridLines) {
  grid->Columns()[1]->setColor(clAqua);
  grid->Columns()[2]->setColor(clAqua);
  // With line width 0 no frame is drawn, so the pixel at the cell's right edge shows the aqua of
  // the two adjoining columns.
  grid->setGridLineWidth(0);
  grid->Repaint();
  const TRect cell = grid->CellRect(1, 2);
  EXPECT_EQ(pixel(grid, cell.Right, cell.Top + 3), clAqua);
}

TEST_F(ColGridTest, CellPropsHandlerHasTheLastWord) {
  // The handler takes the row before the column and runs after the column look: its red brush and
  // emptied text leave the whole cell red, centre included.
  grid->OnCellProps = [](TObject*, TCanvas* c, TAlignment&, std::string& text, TGridDrawState,
                         int ARow, int ACol) {
    if (ARow == 3 && ACol == 1) {
      c->Brush()->setColor(clRed);
      text.clear();
    }
  };
  grid->setCells(1, 3, "ukryty");
  grid->Repaint();
  const TRect cell = grid->CellRect(1, 3);
  EXPECT_EQ(pixel(grid, cell.Left + 3, cell.Top + 3), clRed);
  EXPECT_EQ(pixel(grid, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2), clRed);
}
