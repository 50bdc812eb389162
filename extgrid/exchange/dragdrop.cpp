/*
 * Connects the grid to the desktop's OLE drag and drop, as a drop target and as a drop source.
 * SetOleDropTarget creates a TGridDropTarget bound to the grid and registers it on the viewport,
 * or revokes it. During a drag, DragMouseMove maps the screen point to a cell, scrolls the grid,
 * decides whether a drop is allowed and places the arrow windows. DragMouseLeave and Drop stop the
 * drag scrolling. The Drop handlers then apply text, RTF, a file or a column through grid methods
 * and the grid's events, and hide the arrows afterwards.
 */
#include "extgrid/exchange/dragdrop.h"

#include <QCursor>
#include <QString>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtObjControls.h"
#include "platform/application.h"

void ExtGridOleInitialize() {
  const HRESULT r = OleInitialize(nullptr);
  // S_FALSE means OLE was already initialized on this thread, which counts as success. Any other
  // result throws with the HRESULT in hex.
  if (r != S_OK && r != S_FALSE)
    throw EAssertionFailed(
        QString::asprintf("OleInitialize failed ($%x)", static_cast<unsigned>(r)).toStdString());
}

void TExtStringGrid::SetOleDropTarget(bool Value) {
  DragDropSettings.OleDropTarget = Value;
  // The flag records whether RegisterDragDrop succeeded, so a failed registration stays false and
  // a later call with true tries again. The accept settings are copied only when the target is
  // created.
  if (Value && !FOleDropTargetRegistered) {
    FGridDropTarget = std::make_shared<TGridDropTarget>(this);
    FGridDropTarget->setAcceptText(DragDropSettings.OleAcceptText);
    FGridDropTarget->setAcceptFiles(DragDropSettings.OleAcceptFiles);
    FGridDropTarget->setAcceptCols(DragDropSettings.OleColumnDragDrop);
    FOleDropTargetRegistered = RegisterDragDrop(viewport(), FGridDropTarget) == S_OK;
  } else if (!Value && FOleDropTargetRegistered) {
    RevokeDragDrop(viewport());
    FOleDropTargetRegistered = false;
    FGridDropTarget.reset();
  }
}

// ---- drop target ----

void TGridDropTarget::cellAt(TPoint Pt, int& ACol, int& ARow, TPoint* Client) const {
  // Drop points arrive in screen coordinates. A point outside the viewport yields the cell -1, -1.
  const QPoint c = FGrid->viewport()->mapFromGlobal(QPoint(Pt.X, Pt.Y));
  if (Client) *Client = TPoint{c.x(), c.y()};
  ACol = -1;
  ARow = -1;
  if (!FGrid->viewport()->rect().contains(c)) return;
  FGrid->MouseToCell(c.x(), c.y(), ACol, ARow);
}

void TGridDropTarget::hideArrows() {
  for (QWidget* w : {static_cast<QWidget*>(FGrid->ArwL), static_cast<QWidget*>(FGrid->ArwD),
                     static_cast<QWidget*>(FGrid->ArwU)})
    if (w) w->hide();
}

void TGridDropTarget::DragMouseMove(TPoint Pt, bool& Allow, TDropFormats DropFormats) {
  TExtStringGrid& g = *FGrid;
  int ACol = -1, ARow = -1;
  TPoint client;
  cellAt(Pt, ACol, ARow, &client);
  g.DragOverScroll(client.X, client.Y, false);
  Allow = ACol >= 0 && ARow >= 0;
  const bool colDrag = DropFormats.Contains(dfCol);

  if (Allow && !colDrag) {
    // Pointing at row 0 scrolls up one row while rows are hidden below the fixed ones. With no
    // fixed rows, the top 8 pixels do the same. Pointing just past the last visible row scrolls
    // down one row.
    if (ARow == 0 && g.TopRow() > g.FixedRows())
      g.setTopRow(g.TopRow() - 1);
    else if (g.FixedRows() == 0 && client.Y < 8 && g.TopRow() > 0)
      g.setTopRow(g.TopRow() - 1);
    else if (ARow == g.TopRow() + g.VisibleRowCount() && ARow < g.RowCount())
      g.setTopRow(g.TopRow() + 1);
    // At most one column per timer period.
    if (g.FTimerTicks % 2 == 0) {
      // The increment makes the count odd, which skips further column moves until the count is
      // even again.
      ++g.FTimerTicks;
      if (ACol == 0 && g.LeftCol() > g.FixedCols())
        g.setLeftCol(g.LeftCol() - 1);
      else if (ACol == g.LeftCol() + g.VisibleColCount() && ACol < g.ColCount())
        g.setLeftCol(g.LeftCol() + 1);
    }
  }

  if (colDrag) {
    // A column may land only on a header (fixed) row of a non-fixed column.
    Allow = Allow && ARow < g.FixedRows() && ACol >= g.FixedCols();
  } else if (ARow >= 0 && ARow < g.FixedRows()) {
    // Text may land on a fixed row only when FixedRowAlways is set and the grid holds nothing but
    // its fixed rows.
    if (!(g.FixedRowAlways && g.RowCount() == g.FixedRows())) Allow = false;
  }

  if (g.OnOleDragOver) g.OnOleDragOver(&g, ARow, ACol, Allow);
  // Checked again after the event, so a handler cannot allow a drop outside any cell.
  Allow = Allow && ACol >= 0 && ARow >= 0;

  if (!Allow) {
    hideArrows();
    return;
  }
  // The arrows are windows of their own, placed on the screen.
  auto place = [&g](QWidget* w, int col, int row, int dx, int dy, bool bottom) {
    if (!w) return;
    const TRect r = g.CellRect(col, row);
    const QPoint at = g.viewport()->mapToGlobal(QPoint(r.Left, bottom ? r.Bottom : r.Top));
    w->move(at.x() + dx, at.y() + dy);
    w->show();
    w->raise();
  };
  if (colDrag) {
    // The down arrow sits above the cell's top edge and the up arrow below its bottom edge, both
    // centred on the left edge where the column would go.
    if (g.ArwD) place(g.ArwD, ACol, ARow, -g.ArwD->width() / 2, -8 - g.ArwD->height() / 2, false);
    if (g.ArwU) place(g.ArwU, ACol, ARow, -g.ArwU->width() / 2, 0, true);
  } else {
    int col = ACol, row = ARow;
    if (g.DragDropSettings.OleEntireRows) col = g.FixedCols();
    // This matches DropText, which moves such a drop to row 1.
    if (row == 0 && g.FixedRowAlways) row = 1;
    if (g.ArwL) place(g.ArwL, col, row, -10 - g.ArwL->width() / 2, 0, false);
  }
}

void TGridDropTarget::DragMouseLeave() {
  hideArrows();
  FGrid->DragOverScroll(0, 0, true);
}

HRESULT TGridDropTarget::Drop(IDataObject* data, DWORD keys, TPoint pt, DWORD& effect) {
  FGrid->DragOverScroll(0, 0, true);
  return TESGDropTarget::Drop(data, keys, pt, effect);
}

void TGridDropTarget::DropText(TPoint Pt, const std::string& s) {
  TExtStringGrid& g = *FGrid;
  int ACol = -1, ARow = -1;
  cellAt(Pt, ACol, ARow);
  bool Allow = true;
  TPoint size{0, 0};
  // The code treats size.Y as the number of rows beyond the first: it inserts rows + 1 rows and
  // ends the selection at ARow + rows.
  TExtStringGrid::PasteSize(s, size);
  const int cols = size.X;
  const int rows = size.Y;
  const bool rowSelect = g.Options().Contains(goRowSelect);
  if (rowSelect) ACol = g.DragDropSettings.OleEntireRows ? 0 : g.FixedCols();

  if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, s, Allow);
  TGridRect area = g.Selection();
  if (Allow && ACol >= 0 && ARow >= 0) {
    // If the dragged rows lie at or below the drop row, the saved drop selection shifts down by
    // the number of inserted rows so it still covers them. The same number of unselected entries
    // goes into FRowSelect.
    if (g.FDropSelection.Top >= ARow && g.DragDropSettings.OleRemoveRows) {
      g.FDropSelection.Top += rows + 1;
      g.FDropSelection.Bottom += rows + 1;
      if (g.MouseActions.DisjunctRowSelect && static_cast<size_t>(ARow) <= g.FRowSelect.size())
        g.FRowSelect.insert(g.FRowSelect.begin() + ARow, static_cast<size_t>(rows + 1), false);
    }
    if (ARow == 0 && g.FixedRowAlways && g.RowCount() == g.FixedRows()) ARow = 1;
    if (g.DragDropSettings.OleInsertRows) {
      const int top = g.TopRow();
      g.InsertRows(ARow, rows + 1);
      // Keeps the same rows in view after the insertion.
      g.setTopRow(top > g.FixedRows() ? top + 1 : top);
    }
    g.PasteText(ACol, ARow, s);
    area.Left = std::max(ACol, g.FixedCols());
    area.Top = ARow;
    area.Bottom = std::min(area.Top + rows, g.RowCount() - 1);
    // For example, with ACol 3 and cols 4 and no row select, Right is 6. The clamp keeps Right
    // between Left and the last column.
    area.Right = rowSelect ? area.Left + cols - g.FixedCols() : area.Left + cols - 1;
    area.Right = std::clamp(area.Right, area.Left, g.ColCount() - 1);
    g.setSelection(area);
  }
  if (g.ArwL) g.ArwL->hide();
  if (g.ArwD) g.ArwD->hide();
  if (g.MoveButton) g.MoveButton->hide();
  // This is also called when the drop was refused, with the selection unchanged.
  if (g.OnOleDropped) g.OnOleDropped(&g, area);
}

void TGridDropTarget::DropRTF(TPoint Pt, const std::string& s) {
  TExtStringGrid& g = *FGrid;
  int ACol = -1, ARow = -1;
  cellAt(Pt, ACol, ARow);
  bool Allow = true;
  if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, s, Allow);
  if (Allow && ACol >= 0 && ARow >= 0) g.setCells(ACol, ARow, s);
  if (g.ArwL) g.ArwL->hide();
  if (g.ArwD) g.ArwD->hide();
}

void TGridDropTarget::DropFiles(TPoint Pt, TStrings& Files) {
  TExtStringGrid& g = *FGrid;
  // Drops of several files are ignored.
  if (Files.Count() != 1) return;
  int ACol = -1, ARow = -1;
  cellAt(Pt, ACol, ARow);
  const std::string name = Files.Get(0);
  bool Allow = true;
  if (g.OnOleDropFile) g.OnOleDropFile(&g, ARow, ACol, name, Allow);
  if (Allow) {
    const std::string upper = UpperCase(name);
    // The match is case-insensitive and may occur anywhere in the name, and CSV wins. For example,
    // "data.xlsx" is treated as XLS.
    const bool csv = upper.find(".CSV") != std::string::npos;
    const bool xls = !csv && upper.find(".XLS") != std::string::npos;
    if (csv || xls) {
      // A second veto is offered, with the cell -1, -1 and the file name as the text.
      if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, Allow);
      // A drop runs inside the desktop's drag loop: a file that does not read is reported
      // here, and the grid stays as it was.
      if (Allow) try {
          if (csv)
            g.LoadFromCSV(name, -1);
          else
            g.LoadFromXLS(name);
        } catch (const std::exception& e) {
          if (Application) Application->ShowException(e);
        }
    }
  }
  if (g.ArwL) g.ArwL->hide();
  if (g.ArwD) g.ArwD->hide();
}

void TGridDropTarget::DropCol(TPoint Pt, int ColIndex) {
  TExtStringGrid& g = *FGrid;
  int ACol = -1, ARow = -1;
  cellAt(Pt, ACol, ARow);
  if (g.ArwD) g.ArwD->hide();
  if (g.ArwU) g.ArwU->hide();
  if (g.MoveButton) g.MoveButton->hide();
  if (g.OnOleDropCol) g.OnOleDropCol(&g, ARow, ACol, ColIndex);
}

// ---- drop source ----

void TGridDropSource::CurrentEffect(DWORD Effect) {
  // Other effects are ignored, so FLastEffect keeps the last copy or move.
  if (Effect == deCopy || Effect == deMove) FLastEffect = Effect;
}

void TGridDropSource::QueryDrag() {
  TExtStringGrid& g = *FGrid;
  // The move button follows the cursor only when cells are not shown during the drag.
  if (g.DragDropSettings.ShowCells() || !g.MoveButton) return;
  // The button is a window of its own: its bottom-left corner goes to the cursor on the screen.
  const QPoint at = QCursor::pos();
  g.MoveButton->move(at.x(), at.y() - g.MoveButton->height());
}
