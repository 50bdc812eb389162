// Row and column counts, fixed rows and columns, and the operations that insert, remove, clear,
// move and merge rows and columns while texts, cell objects and heights stay together.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/paintlock.h"
#include "extgrid/model/rowcursor.h"

namespace {
// Puts a setting back when the scope ends, also when a step of the operation throws.
template <class T>
class Restore {
 public:
  Restore(T& Ref, T Value) : ref_(Ref), value_(Value) {}
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  ~Restore() { ref_ = value_; }

 private:
  T& ref_;
  T value_;
};
}  // namespace

// ---- counts ----

void TExtStringGrid::SetRowCountEx(int Value) {
  if (RowCount() == GetFixedRowsEx() && FixedRowAlways) UnHideSelection();
  const int keep = std::max(Value, 1);
  if (keep < RowCount()) {
    // The blank kept while every row is hidden is no row to keep past the count: it goes now,
    // rather than come back as a row of the user's.
    if (FBlankRowShown) {
      std::vector<int> blanks;
      for (int r = keep; r < RowCount(); ++r)
        if (isBlankRow(r)) blanks.push_back(r);
      if (!blanks.empty()) {
        rowMarksRemoved(blanks, true);
        hiddenRowsMoveUp(blanks);
        DeleteRows(blanks);
      }
    }
    // The rows past the count leave the display; the hidden rows stay, each moved up by the rows
    // cut above it.
    if (keep < RowCount() && !FGridItems.empty()) {
      std::vector<int> cut;
      for (int r = keep; r < RowCount(); ++r) cut.push_back(r);
      hiddenRowsMoveUp(cut);
    }
  }
  setRowCount(Value);
  rowCountChanged();
}

int TExtStringGrid::walkFixedRows() const {
  return GetFixedRowsEx();
}

void TExtStringGrid::hiddenRowsMoveUp(const std::vector<int>& Rows) {
  if (FGridItems.empty() || Rows.empty()) return;
  std::vector<int> reals(Rows.size());
  for (size_t i = 0; i < Rows.size(); ++i) reals[i] = RemapRowInv(Rows[i]);
  size_t k = 0;
  for (TGridItem& item : FGridItems) {
    while (k < reals.size() && reals[k] < item.Idx) ++k;
    item.Idx -= static_cast<int>(k);
  }
}

void TExtStringGrid::hiddenRowsMoveDown(int RowIndex, int RCount) {
  if (FGridItems.empty() || RCount <= 0) return;
  // Rows hidden behind the row above stay with it; the new rows go after them.
  const int at = RowIndex < RowCount() ? RemapRowInv(RowIndex) : RowCount() + NumHiddenRows();
  for (TGridItem& item : FGridItems)
    if (item.Idx >= at) item.Idx += RCount;
}

void TExtStringGrid::rowCountChanged() {
  // FixedRowAlways gives back the fixed rows asked for as far as the rows allow.
  if (FixedRowAlways) {
    const int fixed = std::max(0, std::min(FFixedRowsMin, RowCount() - 1));
    if (FixedRows() != fixed) setFixedRows(fixed);
  }
  FMaxRowCount = std::max(FMaxRowCount, RowCount());
  FNormalRowCount = RowCount();
  UpdateScrollBars(false);
  UpdateVScroller();
}

void TExtStringGrid::SetColCountEx(int Value) {
  setColCount(Value);
  if (FixedColAlways && FFixedColsMin < ColCount() && FixedCols() != FFixedColsMin)
    setFixedCols(FFixedColsMin);
  FMaxColCount = std::max(FMaxColCount, Value);
  SetBounds(Left(), Top(), Width(), Height());
  UpdateScrollBars(false);
  UpdateHScroller();
}

int TExtStringGrid::GetFixedRowsEx() const {
  if (!FixedRowAlways) return FixedRows();
  // Held at the fixed rows it keeps, every row is one of them: the platform's count, lowered
  // below the rows, is not what the grid keeps.
  if (RowCount() <= FFixedRowsMin) return RowCount();
  // The rows asked for, also when FixedRowAlways came on after the platform lowered its count:
  // the next change of the rows gives them back.
  return std::max(FFixedRowsMin, 1);
}

void TExtStringGrid::SetFixedRowsEx(int Value) {
  if (Value >= RowCount() && FixedRowAlways)
    setFixedRows(RowCount() - 1);
  else
    setFixedRows(Value);
  if (!FLoading) FFixedRowsMin = Value;
  // Asked for while filtered: what the filter gives back when it goes.
  if (FilterActive()) FFilterFixedRows = Value;
}

int TExtStringGrid::GetFixedColsEx() const {
  return (FixedCols() == 0 && FixedColAlways) ? 1 : FixedCols();
}

void TExtStringGrid::SetFixedColsEx(int Value) {
  setFixedCols(Value);
  if (!FLoading) FFixedColsMin = Value;
}

void TExtStringGrid::SetDefRowHeightEx(int Value) {
  setDefaultRowHeight(Value);
}

void TExtStringGrid::SetFixedRowHeight(int Value) {
  FFixedRowHeight = Value;
  if (FLoading) return;
  if (Value == DefaultRowHeight()) {
    SetDefRowHeightEx(Value);
    return;
  }
  for (int r = 0; r < FixedRows(); ++r) setRowHeights(r, Value);
}

void TExtStringGrid::SetFixedColWidth(int Value) {
  if (FLoading || Value == DefaultColWidth()) return;
  for (int c = 0; c < FixedCols(); ++c) setColWidths(c, Value);
}

void TExtStringGrid::SetFixedFooters(int Value) {
  FFixedFooters = Value;
  Invalidate();
}

void TExtStringGrid::SetFixedRightCols(int Value) {
  FFixedRightCols = Value;
  Invalidate();
}

void TExtStringGrid::DoAppendRow() {
  SetRowCountEx(RowCount() + 1);
}

// ---- rows ----

void TExtStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
  (void)UpdateCellControls;  // no control is embedded in a cell of this grid
  if (RCount <= 0 || RowIndex < 0) return;
  RowIndex = std::min(RowIndex, RowCount());
  const int level = nodeSpansInserted(RowIndex, RCount);
  insertRowsKeepingSpans(RowIndex, RCount);
  if (level > 0)
    for (int r = RowIndex; r < RowIndex + RCount; ++r) GetCellProperties(0, r)->setNodeLevel(level);
}

void TExtStringGrid::insertSubGroupRow(int ARow, bool Closing) {
  ARow = std::clamp(ARow, 0, RowCount());
  const int level = nodeSpansInserted(ARow, 1, Closing, true);
  insertRowsKeepingSpans(ARow, 1);
  if (level > 0) GetCellProperties(0, ARow)->setNodeLevel(level);
}

void TExtStringGrid::insertRowsKeepingSpans(int RowIndex, int RCount) {
  if (RCount <= 0 || RowIndex < 0) return;
  RowIndex = std::min(RowIndex, RowCount());
  const int lastW = ColWidths(ColCount() - 1);
  if (RowCount() == GetFixedRowsEx() && FixedRowAlways) UnHideSelection();
  hiddenRowsMoveDown(RowIndex, RCount);
  InsertRowsAt(RowIndex, RCount);
  rowCountChanged();
  std::vector<int> opened(static_cast<size_t>(RCount));
  for (int i = 0; i < RCount; ++i) opened[static_cast<size_t>(i)] = RowIndex + i;
  rowMarksInserted(opened, nullptr);
  setColWidths(ColCount() - 1, lastW);
  if (!FDestroying) CellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TExtStringGrid::AddRow() {
  if (FloatingFooter.Visible) {
    InsertRows(RowCount() - 1, 1, true);
    if (FloatingFooter.FooterStyle == fsFixedLastRow) ClearRows(RowCount() - 2, 1);
  } else {
    InsertRows(RowCount(), 1, true);
    ClearRows(RowCount() - 1, 1);
  }
}

void TExtStringGrid::RemoveRows(int RowIndex, int RCount) {
  if (RowIndex > RowCount() || RowIndex < 0) return;
  // Rows past the end do not exist: removing them must not take rows from before RowIndex.
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (RCount <= 0) return;
  std::vector<int> gone(static_cast<size_t>(RCount));
  for (int i = 0; i < RCount; ++i) gone[static_cast<size_t>(i)] = RowIndex + i;
  nodeSpansRemoved(gone);
  for (int c = 0; c < ColCount(); ++c)
    for (int r = RowIndex; r < RowIndex + RCount; ++r) FreeCellGraphic(c, r);
  ClearPropRect(0, RowIndex, ColCount() - 1, RowIndex + RCount - 1);
  const int lastW = ColWidths(ColCount() - 1);
  {
    Restore<bool> entered(FEntered, FEntered);
    FEntered = false;
    SelectCell(Col(), Row());
    GridPaintLock lock(*this, FUpdateCount);
    const int oldTop = TopRow();
    const int oldRow = Row();
    Restore<bool> footerVisible(FloatingFooter.Visible, FloatingFooter.Visible);
    Restore<int> footers(FFixedFooters, FFixedFooters);
    FloatingFooter.Visible = false;
    rowMarksRemoved(gone, true);
    // Each hidden row moves up by the removed rows above it, also when hidden rows stand between
    // the removed ones.
    hiddenRowsMoveUp(gone);
    const int before = RowCount();
    DeleteRows(gone);
    keepBlankAfterRemoval(RCount, before);
    rowCountChanged();
    FMaxRowCount -= RCount;
    if (oldRow < RowCount() - FFixedFooters) {
      moveToRow(*this, oldRow);
      setTopRow(oldTop);
    } else if (GetFixedRowsEx() < RowCount() - FFixedFooters) {
      moveToRow(*this, RowCount() - FFixedFooters - 1);
      FSelHidden = false;
    } else {
      HideSelection();
      FSelHidden = false;
    }
    setColWidths(ColCount() - 1, lastW);
  }
  CellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
  const int visible = VisibleRowCount();
  const int t = RowCount() - visible + FixedRows() - 2;
  if (TopRow() >= t && RowCount() - visible - 1 > 0) setTopRow(t);
}

void TExtStringGrid::RemoveRowsInternal(int RowIndex, int RCount) {
  std::vector<int> rows;
  for (int r = std::max(RowIndex, 0); r < std::min(RowIndex + RCount, RowCount()); ++r)
    rows.push_back(r);
  nodeSpansRemoved(rows);
  removeRowsKeepingSpans(RowIndex, RCount);
}

void TExtStringGrid::removeRowsKeepingSpans(int RowIndex, int RCount) {
  const int last = std::min(RowIndex + RCount, RowCount()) - 1;
  for (int c = 0; c < TotalColCount(); ++c)
    for (int r = RowIndex; r <= last; ++r) FreeCellGraphic(c, r);
  ClearPropRect(0, RowIndex, TotalColCount() - 1, last);
  IRemoveRows(RowIndex, RCount, true);
}

void TExtStringGrid::IRemoveRows(int RowIndex, int RCount, bool flg) {
  if (RowIndex >= RowCount() || RowIndex < 0) return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (RCount <= 0) return;
  std::vector<int> rows(static_cast<size_t>(RCount));
  for (int i = 0; i < RCount; ++i) rows[static_cast<size_t>(i)] = RowIndex + i;
  removeDisplayRows(rows, nullptr, nullptr, flg);
}

void TExtStringGrid::removeDisplayRows(const std::vector<int>& Rows,
                                       std::vector<TGridRowPtr>* Taken, std::vector<int>* Heights,
                                       bool flg) {
  if (Rows.empty()) return;
  Restore<int> footers(FFixedFooters, FFixedFooters);
  FFixedFooters = 0;
  Restore<bool> footerVisible(FloatingFooter.Visible, FloatingFooter.Visible);
  FloatingFooter.Visible = false;
  const int lastW = ColWidths(ColCount() - 1);
  bool rowSelectTaken = false;
  {
    Restore<bool> entered(FEntered, FEntered);
    FEntered = false;
    GridPaintLock lock(*this, FUpdateCount);
    const int oldTop = TopRow();
    const int oldRow = Row();
    if (Options().Contains(goRowSelect)) {
      setOptions(Options() - goRowSelect);
      rowSelectTaken = true;
    }
    // A hidden selection stands past the last row: there is no current cell to move.
    if (HasNodes() && ColCount() > 1 && Row() < RowCount()) setCol(1);
    rowMarksRemoved(Rows, Taken == nullptr);
    // Each hidden row moves up by the removed rows above it.
    if (flg) hiddenRowsMoveUp(Rows);
    // The cell objects leave the grid without being freed: their owner keeps them.
    const int before = RowCount();
    if (Taken || Heights) {
      std::vector<TGridRowPtr> dropped;
      std::vector<int> heights;
      ExtractRows(Rows, Taken ? *Taken : dropped, Heights ? *Heights : heights);
    } else {
      DeleteRows(Rows);
    }
    keepBlankAfterRemoval(static_cast<int>(Rows.size()), before);
    FNormalRowCount = RowCount();
    if (oldRow < RowCount()) {
      moveToRow(*this, oldRow);
      setTopRow(oldTop);
    } else if (GetFixedRowsEx() < RowCount()) {
      moveToRow(*this, RowCount() - 1);
      if (Row() >= RowCount()) HideSelection();
      FSelHidden = false;
    } else {
      HideSelection();
      FSelHidden = false;
    }
    setColWidths(ColCount() - 1, lastW);
  }
  CellsChanged({0, Rows.front(), ColCount() - 1, Rows.back() + 1});
  if (TopRow() >= RowCount() - 1) setTopRow(RowCount() - 1);
  if (rowSelectTaken && FixedRows() < RowCount()) setOptions(Options() + goRowSelect);
}

void TExtStringGrid::RemoveRowsEx(int RowIndex, int RCount) {
  if (RowIndex < 0 || RowIndex >= RowCount()) return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (RCount <= 0) return;
  const int lastW = ColWidths(ColCount() - 1);
  const int oldRow = Row();
  const int oldTop = TopRow();
  {
    GridPaintLock lock(*this, FUpdateCount);
    // The cell objects go with their rows, unfreed, as the caller asked.
    std::vector<int> rows(static_cast<size_t>(RCount));
    for (int i = 0; i < RCount; ++i) rows[static_cast<size_t>(i)] = RowIndex + i;
    nodeSpansRemoved(rows);
    rowMarksRemoved(rows, true);
    hiddenRowsMoveUp(rows);
    const int before = RowCount();
    DeleteRows(rows);
    keepBlankAfterRemoval(RCount, before);
    rowCountChanged();
    FMaxRowCount -= RCount;
    setColWidths(ColCount() - 1, lastW);
    if (oldRow < RowCount()) {
      moveToRow(*this, oldRow);
      setTopRow(oldTop);
    } else if (FixedRows() < RowCount()) {
      moveToRow(*this, FixedRows());
      setTopRow(FixedRows());
    }
  }
  CellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TExtStringGrid::RemoveSelectedRows() {
  GridPaintLock lock(*this, FUpdateCount);
  std::vector<int> rows;
  // Marked fixed rows and footers, which stay, when the marks go with the display rows.
  std::vector<int> kept;
  const int first = walkFixedRows();
  if (MouseActions.DisjunctRowSelect && !MouseActions.RowSelectPersistent) {
    // The marks are read straight: every marked row goes, so the rows that stay are unmarked.
    const int size = static_cast<int>(FRowSelect.size());
    const int end = std::min(RowCount() - FFixedFooters, size);
    for (int r = first; r < end; ++r)
      if (FRowSelect[static_cast<size_t>(r)]) rows.push_back(r);
    for (int r = 0; r < size; ++r) {
      if (r == first) r = std::max(r, end);
      if (r < size && FRowSelect[static_cast<size_t>(r)]) kept.push_back(r);
    }
  } else if (MouseActions.DisjunctRowSelect) {
    for (int r = first; r < RowCount() - FFixedFooters; ++r)
      if (RowSelect(RemapRowInv(r))) rows.push_back(r);
  } else {
    const TGridRect s = Selection();
    const int top = std::max(std::min(s.Top, s.Bottom), 0);
    const int bottom = std::min(std::max(s.Top, s.Bottom), RowCount() - 1);
    for (int r = top; r <= bottom; ++r) rows.push_back(r);
  }
  if (rows.empty()) return;
  nodeSpansRemoved(rows);
  // A row whose cells hold no object has nothing to free.
  if (HoldsObjects())
    for (int r : rows) {
      const TGridRowData* data = RowData(r);
      if (!data || data->Objects.empty()) continue;
      for (int c = 0; c < TotalColCount(); ++c) FreeCellGraphic(c, r);
      ClearPropRect(0, r, TotalColCount() - 1, r);
    }
  const bool plainMarks = MouseActions.DisjunctRowSelect && !MouseActions.RowSelectPersistent;
  if (plainMarks) FRowSelect.clear();
  removeDisplayRows(rows, nullptr, nullptr, true);
  if (plainMarks) {
    FRowSelect.assign(static_cast<size_t>(RowCount()), false);
    FSelectedRows.Clear();
    for (const int r : kept) {
      // Footer rows moved up by the rows removed above them.
      const int at = r < first ? r : r - static_cast<int>(rows.size());
      if (at < 0 || at >= RowCount()) continue;
      FRowSelect[static_cast<size_t>(at)] = true;
      FSelectedRows.Add(at);
    }
  }
}

void TExtStringGrid::DoInsertRow(int ARow) {
  InsertRows(ARow, 1, true);
  if (OnAutoInsertRow) OnAutoInsertRow(this, ARow);
}

void TExtStringGrid::DoDeleteRow(int ARow) {
  if (RowCount() - FixedRows() - FFixedFooters == 1 && !FixedRowAlways)
    ClearRows(ARow, 1);
  else
    RemoveRowsInternal(ARow, 1);
  if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

void TExtStringGrid::MoveRow(int FromIndex, int ToIndex) {
  TBaseGrid::MoveRow(FromIndex, ToIndex);
}

// ---- clearing ----

void TExtStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = ARow1; r <= ARow2; ++r) {
    // Cells past what a row stores hold nothing: a large, mostly empty grid clears in a pass over
    // the rows it stores, not over every cell of its counts.
    const TGridRowData* row = RowData(r);
    if (!row) continue;
    const int stored = static_cast<int>(std::max(row->Cells.size(), row->Objects.size()));
    for (int c = ACol1; c <= ACol2; ++c) {
      const int cc = SaveHiddenCells ? RemapCol(c) : c;
      if (cc >= stored) {
        if (!SaveHiddenCells) break;
        continue;
      }
      if (!ClearTextOnly && GridObjects(cc, r)) {
        if (NilObjects) {
          NilCell(cc, r);
        } else {
          FreeCellGraphic(cc, r);
          ClearPropCell(cc, r);
        }
      }
      if (!FDestroying && !GridCells(cc, r).empty()) {
        setGridCells(cc, r, "");
        if (cc != c && r < RowCount()) RepaintCell(c, r);
      }
    }
  }
  if (!FDestroying) CellsChanged({RemapCol(ACol1), ARow1, RemapCol(ACol2), ARow2});
}

void TExtStringGrid::ClearRows(int RowIndex, int RCount) {
  if (RowCount() <= 0 || ColCount() <= 0 || RCount <= 0) return;
  ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TExtStringGrid::ClearCols(int ColIndex, int CCount) {
  if (RowCount() <= 0 || ColCount() <= 0 || CCount <= 0) return;
  ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TExtStringGrid::ClearSelection() {
  if (MouseActions.DisjunctRowSelect) {
    for (int r = walkFixedRows(); r < RowCount(); ++r)
      if (RowSelect(MouseActions.RowSelectPersistent ? RemapRowInv(r) : r)) ClearRows(r, 1);
  } else if (MouseActions.DisjunctColSelect) {
    for (int c = FixedCols(); c < ColCount(); ++c)
      if (ColSelect(c)) ClearCols(c, 1);
  } else {
    const TGridRect s = Selection();
    ClearRect(s.Left, s.Top, s.Right, s.Bottom);
  }
}

void TExtStringGrid::Clear() {
  RemoveAllNodes();
  if (RowCount() > 0 && ColCount() > 0) ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
}

// ---- columns ----

void TExtStringGrid::InsertCols(int ColIndex, int CCount) {
  if (CCount <= 0 || ColIndex < 0) return;
  SetColCountEx(ColCount() + CCount);
  const int total = TotalColCount();
  for (int p = total - 1; p >= ColIndex + CCount; --p) {
    for (int r = 0; r < RowCount(); ++r) {
      setGridCells(p, r, GridCells(p - CCount, r));
      setGridObjects(p, r, GridObjects(p - CCount, r));
    }
    if (p < ColCount()) setColWidths(p, ColWidths(p - CCount));
    if (p < 512) FVisibleCol[static_cast<size_t>(p)] = !IsHiddenColumn(p - CCount);
  }
  // Hidden rows keep their cells in step with the columns.
  for (TGridItem& item : FGridItems) {
    if (!item.Items) continue;
    auto& cells = item.Items->Cells;
    auto& objects = item.Items->Objects;
    const auto at = static_cast<size_t>(ColIndex);
    if (at < cells.size())
      cells.insert(cells.begin() + ColIndex, static_cast<size_t>(CCount), std::string());
    if (at < objects.size())
      objects.insert(objects.begin() + ColIndex, static_cast<size_t>(CCount), nullptr);
  }
  for (int p = ColIndex; p < ColIndex + CCount && p < total; ++p) {
    setColWidths(p, DefaultColWidth());
    if (p < 512) FVisibleCol[static_cast<size_t>(p)] = true;
    for (int r = 0; r < RowCount(); ++r) {
      setGridCells(p, r, "");
      setGridObjects(p, r, nullptr);
    }
  }
}

void TExtStringGrid::RemoveCols(int ColIndex, int CCount) {
  if (ColIndex < 0) return;
  CCount = std::min(CCount, TotalColCount() - ColIndex);
  // The grid keeps at least one column.
  CCount = std::min(CCount, ColCount() - 1);
  if (CCount <= 0) return;
  ClearCols(ColIndex, CCount);
  const int hidden = FNumHidden;
  if (hidden) setColCount(ColCount() + hidden);
  // Row by row: each row's cells move left in one visit, not once per column.
  for (int r = 0; r < RowCount(); ++r) {
    // A row that holds nothing stays without storage.
    if (!RowData(r)) continue;
    for (int p = ColIndex; p < ColCount(); ++p) {
      const int from = p + CCount;
      static const std::string none;
      const std::string& v = from < ColCount() ? GridCells(from, r) : none;
      if (!v.empty() || !GridCells(p, r).empty()) setGridCells(p, r, v);
      TObject* o = from < ColCount() ? GridObjects(from, r) : nullptr;
      if (o || GridObjects(p, r)) setGridObjects(p, r, o);
    }
  }
  for (int p = ColIndex; p < ColCount(); ++p) {
    const int from = p + CCount;
    if (from < ColCount()) setColWidths(p, ColWidths(from));
    if (p < 512) FVisibleCol[static_cast<size_t>(p)] = from >= 512 || !IsHiddenColumn(from);
  }
  if (hidden) setColCount(ColCount() - hidden);
  setColCount(ColCount() - CCount);
  // Hidden rows keep their cells in step with the columns.
  for (TGridItem& item : FGridItems) {
    if (!item.Items) continue;
    auto drop = [&](auto& v) {
      const auto from = std::min(v.size(), static_cast<size_t>(ColIndex));
      const auto to = std::min(v.size(), static_cast<size_t>(ColIndex + CCount));
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(from),
              v.begin() + static_cast<std::ptrdiff_t>(to));
    };
    drop(item.Items->Cells);
    drop(item.Items->Objects);
  }
  CellsChanged({ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TExtStringGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FColumnOrder.Count() == 0) SetColumnOrder();
  TBaseGrid::MoveColumn(FromIndex, ToIndex);
}

void TExtStringGrid::SetColumnOrder() {
  FColumnOrder.Clear();
  for (int c = 0; c < ColCount(); ++c) FColumnOrder.Add(c);
}

// ---- merging equal cells down a column ----

void TExtStringGrid::MergeColumnCells(int ColIndex, bool MainMerge) {
  const int last = RowCount() - FFixedFooters - 1;
  const int first = walkFixedRows();
  int start = first;
  int len = 1;
  auto close = [&] {
    if (len > 1) MergeCells(ColIndex, start, 1, len);
  };
  for (int r = first + 1; r <= last; ++r) {
    const bool same = GridCells(ColIndex, r) == GridCells(ColIndex, r - 1) &&
                      (MainMerge || RowSpanIdentical(r, r - 1));
    if (same) {
      ++len;
    } else {
      close();
      start = r;
      len = 1;
    }
  }
  if (start <= last) close();
}

void TExtStringGrid::SplitColumnCells(int ColIndex) {
  int i = 0;
  while (i < RowCount() - FFixedFooters - 1) {
    if (IsYMergedCell(ColIndex, i) && IsBaseCell(ColIndex, i)) {
      const int span = CellSpan(ColIndex, i).Y;
      SplitCells(ColIndex, i);
      i += span + 1;
    } else {
      ++i;
    }
  }
}

void TExtStringGrid::ApplyColumnMerge() {
  for (int i = 0; i < FMergedColumns.Count(); ++i) MergeColumnCells(FMergedColumns[i], i == 0);
}

void TExtStringGrid::UndoColumnMerge() {
  for (int c = 0; c < ColCount(); ++c) SplitColumnCells(c);
}

void TExtStringGrid::MergedColumnsChanged() {
  UndoColumnMerge();
  ApplyColumnMerge();
}

// ---- selection visibility ----

void TExtStringGrid::SetSelectionEx(const TGridRect& Value) {
  // A selection past the cells is brought inside them: the current cell it gives must be one
  // every later call can move from.
  auto clampTo = [](int v, int count) { return std::clamp(v, 0, std::max(count - 1, 0)); };
  setSelection({clampTo(Value.Left, ColCount()), clampTo(Value.Top, RowCount()),
                clampTo(Value.Right, ColCount()), clampTo(Value.Bottom, RowCount())});
  if (ActiveCellShow) {
    InvalidateRow(0);
    InvalidateCol(0);
  }
}

void TExtStringGrid::HideSelection() {
  FOldSelection = Selection();
  setSelection({ColCount(), RowCount(), ColCount(), RowCount()});
  FSelHidden = true;
}

void TExtStringGrid::UnHideSelection() {
  FSelHidden = false;
  if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
    setSelection(FOldSelection);
    return;
  }
  const int top = (FixedRowAlways && RowCount() == FFixedRowsMin) ? 0 : FixedRows();
  const int left = (FixedColAlways && ColCount() == FFixedColsMin) ? 0 : FixedCols();
  setSelection({left, top, left, top});
}
