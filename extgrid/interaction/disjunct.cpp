// The free selection of single rows and columns besides the rectangle, the modified-row flags and
// the small repaints the rest of the grid asks for.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "platform/datetimefmt.h"

namespace {
bool within(int v, int a, int b) {
  return v >= std::min(a, b) && v <= std::max(a, b);
}
}  // namespace

void TExtStringGrid::checkRowRange(int ARow) const {
  // The upper bound counts hidden rows too, so flags exist for indexes up to RowCount +
  // NumHiddenRows - 1.
  if (ARow < 0 || ARow >= RowCount() + NumHiddenRows()) throw EExtGridError("Invalid row accessed");
}

bool TExtStringGrid::RowSelect(int ARow) {
  checkRowRange(ARow);
  // The row check boxes of column 0 are flags of their own.
  if (MouseActions.DisjunctRowSelect || MouseActions.HotmailRowSelect) {
    // Flags grow lazily, filled with false, so reading a row not yet flagged is false.
    if (static_cast<size_t>(ARow) >= FRowSelect.size()) FRowSelect.resize(ARow + 1u, false);
    return FRowSelect[static_cast<size_t>(ARow)];
  }
  // Without disjunct or check-box selection, a row is selected when it lies within the selection's
  // rows, in either order.
  const TGridRect s = Selection();
  return within(ARow, s.Top, s.Bottom);
}

void TExtStringGrid::setRowSelect(int ARow, bool Value) {
  checkRowRange(ARow);
  bool Allow = true;
  // A veto from OnRowDisjunctSelect leaves the flag, the list and OnRowDisjunctSelected untouched.
  if (OnRowDisjunctSelect) OnRowDisjunctSelect(this, ARow, Value, Allow);
  if (!Allow) return;
  if (static_cast<size_t>(ARow) >= FRowSelect.size()) FRowSelect.resize(ARow + 1u, false);
  const bool was = FRowSelect[static_cast<size_t>(ARow)];
  // With RowSelectPersistent, flags are kept by the row as given and repainted where RemapRow
  // shows it. The repaint happens only when the flag changes and the row is on screen.
  const int displ = MouseActions.RowSelectPersistent ? RemapRow(ARow) : ARow;
  if (was != Value && displ >= 0 && displ < RowCount()) RepaintRow(displ);
  FRowSelect[static_cast<size_t>(ARow)] = Value;
  // FSelectedRows holds each flagged row once, in the order rows were flagged.
  if (Value) {
    if (!FSelectedRows.HasValue(ARow)) FSelectedRows.Add(ARow);
  } else {
    const int i = FSelectedRows.IndexOf(ARow);
    if (i >= 0) FSelectedRows.Delete(i);
  }
  if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

bool TExtStringGrid::ColSelect(int ACol) {
  if (ACol < 0 || ACol >= ColCount()) throw EExtGridError("Invalid column accessed");
  if (static_cast<size_t>(ACol) >= FColSelect.size()) FColSelect.resize(ACol + 1u, false);
  return FColSelect[static_cast<size_t>(ACol)];
}

void TExtStringGrid::setColSelect(int ACol, bool Value) {
  if (ACol < 0 || ACol >= ColCount()) throw EExtGridError("Invalid column accessed");
  if (static_cast<size_t>(ACol) >= FColSelect.size()) FColSelect.resize(ACol + 1u, false);
  if (FColSelect[static_cast<size_t>(ACol)] != Value) RepaintCol(ACol);
  FColSelect[static_cast<size_t>(ACol)] = Value;
}

// Unlike setRowSelect, clearing fires no events.
void TExtStringGrid::ClearRowSelect() {
  if (FRowSelect.empty()) return;
  for (size_t r = 0; r < FRowSelect.size(); ++r) {
    if (!FRowSelect[r]) continue;
    const int displ =
        MouseActions.RowSelectPersistent ? RemapRow(static_cast<int>(r)) : static_cast<int>(r);
    if (displ >= 0 && displ < RowCount()) RepaintRow(displ);
    FRowSelect[r] = false;
  }
  FSelectedRows.Clear();
}

void TExtStringGrid::ClearColSelect() {
  for (size_t c = 0; c < FColSelect.size(); ++c) {
    if (!FColSelect[c]) continue;
    if (static_cast<int>(c) < ColCount()) RepaintCol(static_cast<int>(c));
    FColSelect[c] = false;
  }
}

void TExtStringGrid::SelectToRowSelect(bool All) {
  const TGridRect s = Selection();
  // With All, rows outside the selection are cleared and rows inside set; without it, only rows
  // inside are set. Under RowSelectPersistent, display row r is mapped back by RemapRowInv.
  for (int r = walkFixedRows(); r < RowCount(); ++r) {
    const bool in = within(r, s.Top, s.Bottom);
    if (!All && !in) continue;
    setRowSelect(MouseActions.RowSelectPersistent ? RemapRowInv(r) : r, in);
  }
}

void TExtStringGrid::SelectToColSelect(bool All) {
  const TGridRect s = Selection();
  for (int c = FixedCols(); c < ColCount(); ++c) {
    const bool in = within(c, s.Left, s.Right);
    if (All || in) setColSelect(c, in);
  }
}

int TExtStringGrid::RowSelectCount() {
  // Only DisjunctRowSelect counts flags. Otherwise the selection's height is returned: Top 2 and
  // Bottom 5 give 4.
  if (MouseActions.DisjunctRowSelect)
    return static_cast<int>(std::count(FRowSelect.begin(), FRowSelect.end(), true));
  const TGridRect s = Selection();
  return std::abs(s.Bottom - s.Top) + 1;
}

bool TExtStringGrid::RowModified(int ARow) const {
  // Only a stored value of 1 counts as modified; rows beyond the list are not.
  return ARow >= 0 && ARow < FModifiedRows.Count() && FModifiedRows[ARow] == 1;
}

void TExtStringGrid::setRowModified(int ARow, bool Value) {
  if (ARow < 0) return;
  while (FModifiedRows.Count() <= ARow) FModifiedRows.Add(0);
  FModifiedRows.setItems(ARow, Value ? 1 : 0);
  if (ARow < RowCount()) RepaintCell(0, ARow);
}

void TExtStringGrid::markRowModified(int ARow) {
  setRowModified(ARow, true);
}

void TExtStringGrid::SetDates(int ACol, int ARow, TDateTime Value) {
  // Values of zero or below give an empty cell unless ShowNullDates is set.
  if (Value > 0 || ShowNullDates)
    setCells(ACol, ARow, FormatDateTime(ShortDateFormat, Value));
  else
    setCells(ACol, ARow, "");
}

void TExtStringGrid::RepaintRect(TGridRect R) {
  // A negative coordinate does nothing. When either corner cell's rectangle has no area, the whole
  // grid is invalidated instead.
  if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0) return;
  const TRect a = CellRect(R.Left, R.Top);
  const TRect b = CellRect(R.Right, R.Bottom);
  const bool emptyA = a.Right <= a.Left || a.Bottom <= a.Top;
  const bool emptyB = b.Right <= b.Left || b.Bottom <= b.Top;
  if (emptyA || emptyB)
    InvalidateGrid();
  else
    InvalidateGridRect(R);
}

void TExtStringGrid::InvalidateGridRect(TGridRect R) {
  const TRect a = CellRect(R.Left, R.Top);
  const TRect b = CellRect(R.Right, R.Bottom);
  // The invalidated area is the bounding box of the two corner cells, whichever corner is first.
  InvalidateRect({std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                  std::max(a.Bottom, b.Bottom)});
}

void TExtStringGrid::RepaintRow(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  const TRect a = CellRect(0, ARow);
  // A row repaints from column 0 to the last visible column, capped at the grid's last column.
  const TRect b = CellRect(std::min(LeftCol() + VisibleColCount(), ColCount() - 1), ARow);
  InvalidateRect({a.Left, a.Top, std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)});
}

void TExtStringGrid::RepaintCol(int ACol) {
  if (ACol < 0 || ACol >= ColCount()) return;
  const TRect a = CellRect(ACol, TopRow());
  const TRect b = CellRect(ACol, std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
  InvalidateRect({a.Left, a.Top, std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)});
}

bool TExtStringGrid::disjunctCellSelect(int ACol, int ARow, TShiftState Shift) {
  const TPoint p = BaseCell(ACol, ARow);
  if (IsFixed(p.X, p.Y)) return false;
  bool CanSelect = true;
  if (OnSelectCell) OnSelectCell(this, p.X, p.Y, CanSelect);
  if (!CanSelect) return false;
  // The row goes into the high bits and the column into the low 16 bits, so column 3 of row 2
  // packs to 0x20003.
  auto pack = [](int c, int r) { return (r << 16) | (c & 0xFFFF); };
  auto repaintListed = [this] {
    for (int v : FSelectedCells.Values()) RepaintCell(v & 0xFFFF, v >> 16);
  };
  const int cell = pack(p.X, p.Y);
  // Ctrl toggles the cell in the list. Otherwise the listed cells are repainted and the list is
  // replaced by this one.
  if (Shift.Contains(ssCtrl)) {
    const int i = FSelectedCells.IndexOf(cell);
    if (i >= 0)
      FSelectedCells.Delete(i);
    else
      FSelectedCells.Add(cell);
  } else {
    repaintListed();
    FSelectedCells.Clear();
    FSelectedCells.Add(cell);
  }
  const TGridRect s = Selection();
  // When the rectangle covers more than one cell, each of its cells is added once.
  if (s.Left != s.Right || s.Top != s.Bottom) {
    for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
      for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
        if (pack(c, r) != cell && !FSelectedCells.HasValue(pack(c, r)))
          FSelectedCells.Add(pack(c, r));
    repaintListed();
  }
  RepaintCell(p.X, p.Y);
  return true;
}
