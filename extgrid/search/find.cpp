// Finding the next or previous cell whose text matches, the incremental row look-up of typed
// letters, and marking every occurrence of a text in the cells with highlight tags.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "gridbase/EsgHTMLE.h"
#include "gridbase/ExtUtil.h"

namespace {
// Inclusive bounds of the search, columns c0..c1 and rows r0..r1. The area is empty when c1 < c0
// or r1 < r0.
struct Area {
  int c0, r0, c1, r1;
};

// A column is read down through rows that lie apart in memory: asking for the rows and cells a
// few rows ahead lets them arrive while the rows before are compared.
void PrefetchAhead(const TStringGrid& g, int col, int row, int d) {
  // Two distances are used. The row record 16 steps ahead in direction d is fetched, and the cell
  // text of col 8 steps ahead is fetched from a record asked for earlier. A null row record is
  // skipped. __builtin_prefetch is only a hint, so results never depend on it.
  if (const TGridRowData* far = g.RowData(row + 16 * d)) __builtin_prefetch(far);
  if (const TGridRowData* near = g.RowData(row + 8 * d))
    if (col >= 0 && static_cast<size_t>(col) < near->Cells.size())
      __builtin_prefetch(near->Cells[static_cast<size_t>(col)].data());
}

// Sets the flag for the life of the scope and clears it on every exit from FindInternal, including
// early returns, a found match and a throw. Copying is deleted so the flag is cleared once.
class BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
};
}  // namespace

// Wraps the search in start and done notifications, with one esExportNewRow for each cell tested
// in between. A throw sends esExportFail and is rethrown, so a listener always gets exactly one
// closing notification.
void TExtStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams FindParams,
                          TPoint& Result) {
  ExportNotification(esExportStart, -1);
  try {
    FindInternal(StartCell, s, FindParams, Result);
  } catch (...) {
    ExportNotification(esExportFail, -1);
    throw;
  }
  ExportNotification(esExportDone, -1);
}

// Returns {-1, -1} when nothing matches.
TPoint TExtStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams FindParams) {
  TPoint r{-1, -1};
  Find(StartCell, s, FindParams, r);
  return r;
}

void TExtStringGrid::FindInternal(TPoint StartCell, const std::string& s, TFindParams FindParams,
                                  TPoint& Result) {
  // Result is reset first, so every early return below reports no match.
  Result = {-1, -1};
  // Kept because MatchCell and gotoFound read the options from this member and not from a
  // parameter.
  FFindParams = FindParams;
  BusyScope busy(FFindBusy);
  // Without fnMatchCase the search text is upper-cased here and MatchCell upper-cases each cell
  // the same way. For example, "ab" and a cell "xAb" become "AB" and "XAB".
  SearchCache = FindParams.Contains(fnMatchCase) ? s : UpperCase(s);
  // The fixed rows the grid answers, as the sort and the filter pass them over.
  const int fixedRows = walkFixedRows();
  // There is nothing to search when only fixed columns or rows exist, or when the grid is empty.
  if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() == fixedRows || RowCount() == 0)
    return;

  // By default the area is the whole grid. Without fnIncludeFixed it is the scrollable part. For
  // example, ColCount 10, FixedCols 1 and one right fixed column give columns 1..8.
  Area a{0, 0, ColCount() - 1, RowCount() - 1};
  if (!FindParams.Contains(fnIncludeFixed))
    a = {FixedCols(), fixedRows, ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1};
  // Checked after the fixed-cell rule, so the selection wins, even where it covers fixed cells.
  if (FindParams.Contains(fnSelectedCells)) {
    const TGridRect sel = Selection();
    a = {sel.Left, sel.Top, sel.Right, sel.Bottom};
  }
  // Hidden columns lengthen the area by their count, because MatchCell then reads columns by real
  // index.
  if (FindParams.Contains(fnIncludeHiddenColumns)) a.c1 += NumHiddenColumns();
  // Rows are read by real row then, so the rows hidden in nodes or by the filter count too.
  if (FindParams.Contains(fnIncludeHiddenRows)) a.r1 += NumHiddenRows();
  if (a.c1 < a.c0 || a.r1 < a.r0) return;

  const bool leftRight = FindParams.Contains(fnDirectionLeftRight);
  const bool back = FindParams.Contains(fnBackward);
  int c = back ? a.c1 : a.c0;
  int r = back ? a.r1 : a.r0;
  // A start cell of {-1, -1} means the area's first cell in the search direction. Any other start
  // begins one step past it. For example, searching down forward over rows 1..9 from (3, 9) gives
  // r = 10, which wraps to r = 1 and c = 4. Stepping past the last column or row returns to the
  // area's first cell.
  if (StartCell.X != -1 || StartCell.Y != -1) {
    c = StartCell.X;
    r = StartCell.Y;
    const int d = back ? -1 : 1;
    // The cell after the start in the search order; past the area's end, its beginning.
    int& inner = leftRight ? c : r;
    int& outer = leftRight ? r : c;
    const int innerFirst = leftRight ? (back ? a.c1 : a.c0) : (back ? a.r1 : a.r0);
    const int innerLo = leftRight ? a.c0 : a.r0;
    const int innerHi = leftRight ? a.c1 : a.r1;
    const int outerLo = leftRight ? a.r0 : a.c0;
    const int outerHi = leftRight ? a.r1 : a.c1;
    inner += d;
    if (inner < innerLo || inner > innerHi) {
      inner = innerFirst;
      outer += d;
    }
    if (outer < outerLo || outer > outerHi) {
      c = back ? a.c1 : a.c0;
      r = back ? a.r1 : a.r0;
    }
  }
  // Applied after the start step, so these options override the start's row or column. A preset
  // row or column wins over the current one because it is set later.
  if (FindParams.Contains(fnFindInCurrentRow)) r = a.r0 = a.r1 = Row();
  if (FindParams.Contains(fnFindInPresetRow)) r = a.r0 = a.r1 = FindRow;
  if (FindParams.Contains(fnFindInCurrentCol)) c = a.c0 = a.c1 = Col();
  if (FindParams.Contains(fnFindInPresetCol)) c = a.c0 = a.c1 = FindCol;

  const int d = back ? -1 : 1;
  // Records the match in SearchCell and in Result. It returns void, so "return found(...)" ends
  // the whole search at the first match.
  auto found = [&](int fc, int fr) {
    SearchCell = Result = {fc, fr};
    if (FindParams.Contains(fnAutoGoto)) gotoFound(fc, fr);
  };
  if (leftRight) {
    // After each row the column restarts at the area's first column in the search direction. Only
    // the first row begins at the start column.
    for (; back ? r >= a.r0 : r <= a.r1; r += d, c = back ? a.c1 : a.c0)
      for (; back ? c >= a.c0 : c <= a.c1; c += d) {
        if (IsIgnoredColumn(c)) continue;
        ExportNotification(esExportNewRow, r);
        if (MatchCell(c, r)) return found(c, r);
      }
  } else {
    for (; back ? c >= a.c0 : c <= a.c1; c += d, r = back ? a.r1 : a.r0) {
      // This is the column MatchCell will read, so the prefetch fetches the same cell text.
      const int pc = FindParams.Contains(fnIncludeHiddenColumns) ? c : RemapCol(c);
      for (; back ? r >= a.r0 : r <= a.r1; r += d) {
        PrefetchAhead(*this, pc, r, d);
        ExportNotification(esExportNewRow, r);
        if (MatchCell(c, r)) return found(c, r);
      }
    }
  }
}

// With hidden rows searched, ARow is a real row index. Contracted nodes over it are opened before
// the cursor moves. Each pass scans the visible rows above it for nodes whose span covers it. The
// scan takes the first covering node whose state is set, or else the last covering node. That node
// is expanded only if its state is set. The guard caps the loop at 64 expansions.
void TExtStringGrid::gotoFound(int ACol, int ARow) {
  int row = ARow;
  if (FFindParams.Contains(fnIncludeHiddenRows) && NumHiddenRows() > 0) {
    // Open the contracted nodes over the row, outermost first, until it shows.
    for (int guard = 0; IsHiddenRow(row) && guard < 64; ++guard) {
      int head = -1;
      int shown = -1;
      for (int h = walkFixedRows(); h < row; ++h) {
        if (IsHiddenRow(h)) continue;
        const int dr = RemapRow(h);
        if (IsNode(dr) && h + GetNodeSpan(dr) > row) {
          head = h;
          shown = dr;
          if (GetNodeState(dr)) break;
        }
      }
      if (head < 0 || !GetNodeState(shown)) break;
      ExpandNode(head);
    }
    // If the row is still hidden, the cursor does not move at all.
    if (IsHiddenRow(row)) return;
    row = RemapRow(row);
  }
  // A column found by real index is mapped back to its displayed position.
  const int col = FFindParams.Contains(fnIncludeHiddenColumns) ? RemapColInv(ACol) : ACol;
  // With disjunct row selection, the found row becomes the only selected row instead of moving the
  // cursor. The bounds check guards only MoveColRow.
  if (MouseActions.DisjunctRowSelect) {
    ClearRowSelect();
    setRowSelect(row, true);
  } else if (row >= 0 && row < RowCount() && col >= 0 && col < ColCount()) {
    MoveColRow(col, row, true, true);
  }
}

// Takes the real cell through GetCellsEx when hidden rows are searched, and the displayed cell
// otherwise. Tags are stripped before case folding. The search text made of two quote characters
// matches only empty cells. Otherwise the text is a substring test: fnMatchStart needs it at
// position 0 and fnMatchFull needs the whole text to be equal. For example, "AB" in "XAB" is found
// at 1, which fails fnMatchStart.
bool TExtStringGrid::MatchCell(int Col, int Row) {
  const int col = FFindParams.Contains(fnIncludeHiddenColumns) ? Col : RemapCol(Col);
  std::string text =
      FFindParams.Contains(fnIncludeHiddenRows) ? GetCellsEx(col, Row) : Cells(col, Row);
  if (FFindParams.Contains(fnIgnoreHTMLTags)) text = HTMLStrip(text);
  const bool matchCase = FFindParams.Contains(fnMatchCase);
  if (!matchCase) text = UpperCase(text);
  if (SearchCache == "\"\"") return text.empty();
  if (FFindParams.Contains(fnMatchRegular)) return MatchStrEx(SearchCache, text, matchCase);
  const size_t p = text.find(SearchCache);
  const bool at = FFindParams.Contains(fnMatchStart) ? p == 0 : p != std::string::npos;
  if (!at) return false;
  return !FFindParams.Contains(fnMatchFull) || text == SearchCache;
}

// Returns the first row at or below the fixed rows whose stripped cell begins with s, ignoring
// case on the cell only, so the caller passes s upper-cased. For example, s = "AB" and a cell
// "<b>Abc</b>" give "Abc", then "Ab", then "AB", which matches. The column is the sort column (the
// low 31 bits of SortSettings.Column, or the first sort index) when sorting shows. An out-of-range
// column falls back to FixedCols(). Fewer than two rows give -1.
int TExtStringGrid::Search(const std::string& s) {
  if (RowCount() <= 1) return -1;
  int col = FixedCols();
  if (SortSettings.Show) {
    if (!SortSettings.IndexShow)
      col = SortSettings.Column & 0x7FFFFFFF;
    else if (FSortIndexes.Count() > 0)
      col = FSortIndexes.SortColumns(0);
  }
  if (col >= TotalColCount()) col = FixedCols();
  for (int r = walkFixedRows(); r < RowCount(); ++r) {
    std::string t = HTMLStrip(Cells(col, r));
    if (t.size() > s.size()) t.resize(s.size());
    if (UpperCase(t) == s) return r;
  }
  return -1;
}

// With AutoGotoIncremental, keys build up a prefix, backspace removes the last key, and SearchTics
// is reset. Otherwise each key is searched alone. A key with no matching row clears the prefix, so
// the next key starts afresh.
void TExtStringGrid::IncrementalSearchKey(char Key) {
  if (Navigation.AutoGotoIncremental) {
    if (Key == '\b') {
      if (!SearchInc.empty()) SearchInc.pop_back();
    } else {
      SearchInc.push_back(Key);
    }
    SearchTics = 0;
  } else {
    SearchInc.assign(1, Key);
  }
  const int r = Search(UpperCase(SearchInc));
  if (r == -1)
    SearchInc.clear();
  else
    setRow(r);
}

// The range is clipped to 0 below and to the grid's size above. Only cells whose text HiLight
// actually changes are written back, so empty and unmatched cells are left untouched.
void TExtStringGrid::MarkCells(const std::string& s, const std::string& tag, bool DoCase,
                               int FromCol, int FromRow, int ToCol, int ToRow) {
  for (int r = std::max(FromRow, 0); r <= ToRow && r < RowCount(); ++r)
    for (int c = std::max(FromCol, 0); c <= ToCol && c < ColCount(); ++c) {
      const std::string& old = GridCells(c, r);
      if (old.empty()) continue;
      std::string marked = HiLight(old, s, tag, DoCase);
      if (marked != old) setGridCells(c, r, marked);
    }
}

// Same clipping and write-back rule as MarkCells, removing the tag instead of adding it.
void TExtStringGrid::UnMarkCells(const std::string& tag, int FromCol, int FromRow, int ToCol,
                                 int ToRow) {
  for (int r = std::max(FromRow, 0); r <= ToRow && r < RowCount(); ++r)
    for (int c = std::max(FromCol, 0); c <= ToCol && c < ColCount(); ++c) {
      const std::string& old = GridCells(c, r);
      if (old.empty()) continue;
      std::string plain = UnHiLight(old, tag);
      if (plain != old) setGridCells(c, r, plain);
    }
}

// Marks with the "hi" tag, either in the whole grid or in the same scrollable area that Find
// searches by default.
void TExtStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  if (DoFixed)
    MarkCells(HiText, "hi", DoCase, 0, 0, ColCount() - 1, RowCount() - 1);
  else
    MarkCells(HiText, "hi", DoCase, FixedCols(), walkFixedRows(), ColCount() - FFixedRightCols - 1,
              RowCount() - FFixedFooters - 1);
}

void TExtStringGrid::UnHilightInGrid(bool DoFixed) {
  if (DoFixed)
    UnMarkCells("hi", 0, 0, ColCount() - 1, RowCount() - 1);
  else
    UnMarkCells("hi", FixedCols(), walkFixedRows(), ColCount() - FFixedRightCols - 1,
                RowCount() - FFixedFooters - 1);
}
