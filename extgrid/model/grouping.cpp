// Grouping: header rows made nodes over each run of equal values of one column, optional
// summary rows after each group, and the way back.
#include <algorithm>
#include <vector>

#include "extgrid/ExtGrid.h"

namespace {
class PaintLock {
 public:
  explicit PaintLock(int& count) : count_(count) { ++count_; }
  ~PaintLock() { --count_; }
  PaintLock(const PaintLock&) = delete;
  PaintLock& operator=(const PaintLock&) = delete;

 private:
  int& count_;
};
}  // namespace

void TExtStringGrid::colourGroupRow(int ARow, int FromCol, bool Header) {
  const TColor color = Header ? Grouping.HeaderColor : Grouping.SummaryColor;
  const TColor colorTo = Header ? Grouping.HeaderColorTo : Grouping.SummaryColorTo;
  const TColor text = Header ? Grouping.HeaderTextColor : Grouping.SummaryTextColor;
  if (FromCol == 0) {
    if (color != clNone) SetRowColor(ARow, ColorToRGB(color));
    if (colorTo != clNone) SetRowColorTo(ARow, ColorToRGB(colorTo));
    if (text != clNone) SetRowFontColor(ARow, ColorToRGB(text));
    return;
  }
  for (int c = FromCol; c < ColCount(); ++c) {
    if (color != clNone) SetColors(c, ARow, ColorToRGB(color));
    if (colorTo != clNone) SetColorsTo(c, ARow, ColorToRGB(colorTo));
    if (text != clNone) SetFontColors(c, ARow, ColorToRGB(text));
  }
}

void TExtStringGrid::resetGroupRow(int ARow, int FromCol, bool Header) {
  const bool merged = Header ? Grouping.MergeHeader : (Grouping.MergeSummary && Grouping.Summary);
  if (merged) {
    if (FromCol < ColCount()) SplitCells(FromCol, ARow);
    return;
  }
  const TColor color = Header ? Grouping.HeaderColor : Grouping.SummaryColor;
  const TColor colorTo = Header ? Grouping.HeaderColorTo : Grouping.SummaryColorTo;
  if (color != clNone) SetRowColor(ARow, clNone);
  if (colorTo != clNone) SetRowColorTo(ARow, clNone);
}

void TExtStringGrid::Group(int Colindex) {
  // Column 0 holds the node glyphs: it cannot be the grouped column.
  if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= ColCount()) return;
  if (GroupColumn != -1) UnGroup();
  if (RowCount() - FixedRows() - FFixedFooters <= 0) return;
  {
    PaintLock lock(FUpdateCount);
    FIsGrouping = true;
    GroupColumn = Colindex;
    try {
      FGroupWidth = ColWidths(Colindex);
      if (FixedRows() > 0) FGroupCaption = Cells(Colindex, 0);
      if (FFixedFooters > 0) FGroupFooter = Cells(Colindex, RowCount() - 1);
      if (SortSettings.AutoSortForGrouping) {
        SortSettings.Column = Colindex;
        QSort();
      }
      const int c = Colindex == 1 ? 2 : 1;
      const bool summary = Grouping.Summary;
      const bool colourSummary = !(Grouping.MergeSummary && Grouping.Summary);
      auto addSummaryRow = [&](int at) {
        InsertRows(at, 1, true);
        AddSummary(at);
        if (colourSummary) colourGroupRow(at, 0, false);
      };
      int h = -1;
      std::string last = "\xFF\xFE";
      int r = FixedRows();
      while (r <= RowCount() - 1 - FFixedFooters) {
        const std::string value = Cells(Colindex, r);
        if (value != last) {
          if (h != -1) {
            if (summary && h > FixedRows()) {
              addSummaryRow(h);
              ++h;
              ++r;
            }
            AddNode(h, r - h);
          }
          InsertRows(r, 1, true);
          setCells(c, r, value);
          if (!Grouping.MergeHeader) colourGroupRow(r, 0, true);
          h = r;
          ++r;
        }
        if (r < RowCount()) last = Cells(Colindex, r);
        ++r;
      }
      if (h == -1) {
        AddNode(FixedRows(), r - 1);
      } else {
        if (summary && h > FixedRows()) {
          addSummaryRow(h);
          ++h;
          ++r;
        }
        AddNode(h, r - h);
        if (!Grouping.MergeHeader) colourGroupRow(h, 0, true);
      }
      if (summary) addSummaryRow(std::min(r, RowCount() - FFixedFooters));
      RemoveCols(Colindex, 1);
      const bool mergeSummary = Grouping.MergeSummary && Grouping.Summary;
      if (Grouping.MergeHeader || mergeSummary) {
        const int lastRow = RowCount() - 1 - FFixedFooters;
        for (int row = FixedRows(); row <= lastRow; ++row) {
          if (IsNode(row)) {
            if (Grouping.MergeHeader && ColCount() > 1) {
              MergeCells(1, row, ColCount() - 1, 1);
              colourGroupRow(row, 1, true);
            }
          } else if (mergeSummary && IsSummary(row) && ColCount() > 1) {
            MergeCells(1, row, ColCount() - 1, 1);
            colourGroupRow(row, 1, false);
          }
        }
      }
      if (FixedRows() < RowCount()) setRow(FixedRows());
    } catch (...) {
      FIsGrouping = false;
      throw;
    }
    FIsGrouping = false;
  }
  Invalidate();
}

void TExtStringGrid::UnGroup() {
  if (GroupColumn <= 0) return;
  ExpandAll();
  const int c = GroupColumn == 1 ? 2 : 1;
  {
    PaintLock lock(FUpdateCount);
    InsertCols(GroupColumn, 1);
    setColWidths(GroupColumn, FGroupWidth);
    if (FixedRows() > 0) setCells(GroupColumn, 0, FGroupCaption);
    if (FFixedFooters > 0) setCells(GroupColumn, RowCount() - 1, FGroupFooter);
    FIsGrouping = true;
    std::string value;
    int r = FixedRows();
    while (r <= RowCount() - 1 - FFixedFooters) {
      if (!IsNode(r)) {
        if (!IsSummary(r)) setCells(GroupColumn, r, value);
        ++r;
        continue;
      }
      const int span = GetNodeSpan(r);
      if (Grouping.Summary) {
        const int s = r + span;
        if (s < RowCount() && IsSummary(s)) {
          resetGroupRow(s, 1, false);
          RemoveRows(s, 1);
        }
      }
      value = Cells(c, r);
      RemoveNode(RemapRowInv(r));
      resetGroupRow(r, 1, true);
      ClearRect(0, r, ColCount() - 1, r);
      RemoveRows(r, 1);
    }
    FIsGrouping = false;
    GroupColumn = -1;
  }
  Invalidate();
}

// ---- a second level inside the groups ----

void TExtStringGrid::SubGroup(int Colindex) {
  if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= ColCount()) return;
  {
    PaintLock lock(FUpdateCount);
    GroupColumn = Colindex;
    FGroupWidth = ColWidths(Colindex);
    if (FixedRows() > 0) FGroupCaption = Cells(Colindex, 0);
    if (FFixedFooters > 0) FGroupFooter = Cells(Colindex, RowCount() - 1);
    const int cc = Colindex + 1;
    const std::string none = "\xFF\xFE";
    int h = -1;
    std::string last = none;
    auto closeOpen = [&](int end) {
      if (h == -1 || IsNode(h) || IsSummary(h)) return;
      AddNode(RemapRowInv(h), end - h);
      if (TCellGraphic* g = nodeAt(h)) g->CellVar = Colindex;
    };
    auto header = [&](int row, const std::string& value) {
      if (cc < ColCount()) setCells(cc, row, value);
      if (Grouping.MergeHeader) {
        if (cc < ColCount()) MergeCells(cc, row, ColCount() - cc, 1);
      } else {
        colourGroupRow(row, 0, true);
      }
    };
    int r = FixedRows() + 1;
    while (r < RowCount() - FFixedFooters) {
      const bool marker = IsNode(r) || IsSummary(r);
      const std::string value = marker ? std::string() : Cells(Colindex, r);
      if (marker || value != last) {
        closeOpen(r);
        h = r;
        if (!marker) {
          InsertChildRow(RemapRowInv(r), 0);
          header(r, value);
          ++r;
        }
      }
      if (marker) {
        last = none;
      } else {
        last = Cells(Colindex, r);
        setCells(Colindex, r, "");
      }
      ++r;
    }
    const bool open = h != -1 && !IsNode(h) && !IsSummary(h);
    closeOpen(r);
    if (open && Grouping.Summary) {
      InsertChildRow(RemapRowInv(r - 1), 1);
      AddSummary(RemapRowInv(r));
      if (Grouping.MergeSummary && cc < ColCount())
        MergeCells(cc, r, ColCount() - cc, 1);
      else
        colourGroupRow(r, 0, false);
    }
    if (FixedRows() < RowCount()) setRow(FixedRows());
  }
  Invalidate();
}

void TExtStringGrid::SubUnGroup(int Colindex) {
  if (Colindex < 0 || Colindex >= ColCount()) return;
  ExpandAll();
  {
    PaintLock lock(FUpdateCount);
    std::string value;
    int r = FixedRows();
    while (r <= RowCount() - 1 - FFixedFooters) {
      if (!IsNode(r)) {
        if (!IsSummary(r)) setCells(Colindex, r, value);
        ++r;
        continue;
      }
      TCellGraphic* g = nodeAt(r);
      if (!g || g->CellVar != Colindex) {
        ++r;
        continue;
      }
      value = Colindex + 1 < ColCount() ? Cells(Colindex + 1, r) : std::string();
      RemoveNode(RemapRowInv(r));
      if (Grouping.MergeHeader)
        SplitCells(Colindex + 1 < ColCount() ? Colindex + 1 : Colindex, r);
      else
        resetGroupRow(r, 0, true);
      RemoveChildRow(RemapRowInv(r));
    }
  }
  Invalidate();
}
