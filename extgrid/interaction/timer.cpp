// The grid timer's half-second jobs: forgetting the incremental-search text, the current cell
// following a resting mouse, and blinking text.
#include <QCursor>

#include "extgrid/ExtGrid.h"

void TExtStringGrid::WMTimer(TMessage& Msg) {
  if (static_cast<int>(Msg.WParam) != FGridTimerID || FGridTimerID == 0) {
    TBaseGrid::WMTimer(Msg);
    return;
  }
  ++FTimerTicks;
  if (Navigation.AutoGotoIncremental) {
    ++SearchTics;
    // Each tick counts only while AutoGotoIncremental is on; the fourth clears the typed search
    // text, so a pause of four ticks starts a new search.
    if (SearchTics == 4) {
      SearchInc.clear();
      SearchTics = 0;
    }
  }
  // Moves the current cell to the non-fixed cell under a resting mouse, only when the mouse is
  // inside the viewport.
  if (FHovering && isVisible()) {
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(p)) {
      int c = -1;
      int r = -1;
      MouseToCell(p.x(), p.y(), c, r);
      if (c >= FixedCols() && r >= FixedRows() && c < ColCount() && r < RowCount()) {
        SetFocus();
        setRow(r);
        setCol(c);
      }
    }
  }
  if (EnableBlink) {
    FGridBlink = !FGridBlink;
    auto blinks = [this](int c, int r) {
      return UpperCase(Cells(c, r)).find("<BLI") != std::string::npos;
    };
    // Clamped to the last row, e.g. TopRow 5, 10 visible rows, RowCount 12: min(11, 14) = 11.
    const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
    const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
    for (int r = TopRow(); r <= lastRow; ++r)
      for (int c = LeftCol(); c <= lastCol; ++c)
        if (blinks(c, r)) RepaintCell(c, r);
    // Fixed rows and columns stay in view whatever the scroll, so they are scanned apart from the
    // scrolled cells.
    for (int r = 0; r < FixedRows(); ++r)
      for (int c = LeftCol(); c <= lastCol; ++c)
        if (blinks(c, r)) RepaintCell(c, r);
    for (int c = 0; c < FixedCols(); ++c)
      for (int r = TopRow(); r <= lastRow; ++r)
        if (blinks(c, r)) RepaintCell(c, r);
  }
}
