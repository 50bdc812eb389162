// Hiding and showing rows: a hidden row leaves the string grid with its texts, cell objects and
// height and waits in the hidden-row list, kept in ascending order of its real index. Each
// operation moves every row once, however many rows it hides or shows.
#include <algorithm>
#include <vector>

#include "extgrid/ExtGrid.h"

namespace {
// Merges new hidden rows (ascending) into the list (ascending) in one pass from the end, in place.
void mergeHidden(std::vector<TGridItem>& items, std::vector<TGridItem>&& added) {
  if (added.empty()) return;
  size_t src = items.size();
  size_t k = added.size();
  items.resize(items.size() + added.size());
  for (size_t w = items.size(); k > 0;) {
    --w;
    if (src > 0 && items[src - 1].Idx > added[k - 1].Idx)
      items[w] = std::move(items[--src]);
    else
      items[w] = std::move(added[--k]);
  }
}
}  // namespace

bool TExtStringGrid::isBlankRow(int ARow) const {
  const TGridRowData* row = RowData(ARow);
  if (!row || row->Tag != kBlankRowTag) return false;
  return std::all_of(row->Cells.begin(), row->Cells.end(),
                     [](const std::string& s) { return s.empty(); }) &&
         std::all_of(row->Objects.begin(), row->Objects.end(),
                     [](const TObject* o) { return o == nullptr; });
}

void TExtStringGrid::dropBlankRows() {
  if (!FBlankRowShown) return;
  std::vector<int> blanks;
  bool other = false;
  for (int r = 0; r < RowCount(); ++r) {
    const TGridRowData* row = RowData(r);
    if (row && row->Tag == kBlankRowTag) {
      if (isBlankRow(r)) {
        blanks.push_back(r);
        continue;
      }
      RowRecord(r).Tag = 0;
    }
    other = true;
  }
  // The grid keeps one row: a blank that is the only one stays.
  if (!other) {
    FBlankRowShown = !blanks.empty();
    return;
  }
  FBlankRowShown = false;
  if (blanks.empty()) return;
  rowMarksRemoved(blanks, true);
  // Each hidden row moves up by the blanks above it.
  hiddenRowsMoveUp(blanks);
  DeleteRows(blanks);
  rowCountChanged();
}

void TExtStringGrid::keepBlankAfterRemoval(int Removed, int Before) {
  if (Removed < Before || FGridItems.empty() || RowCount() != 1) return;
  RowRecord(0).Tag = kBlankRowTag;
  FBlankRowShown = true;
}

void TExtStringGrid::hideDisplayRows(const std::vector<int>& Rows) {
  // The blank that stands in for hidden rows is no row of the user's: it has nothing to hide.
  std::vector<int> rows;
  rows.reserve(Rows.size());
  for (const int r : Rows)
    if (!FBlankRowShown || !isBlankRow(r)) rows.push_back(r);
  if (rows.empty()) return;
  std::vector<TGridItem> added(rows.size());
  // With rows hidden already the listed rows are display rows: each keeps its real index.
  if (FGridItems.empty())
    for (size_t i = 0; i < rows.size(); ++i) added[i].Idx = rows[i];
  else
    for (size_t i = 0; i < rows.size(); ++i) added[i].Idx = RemapRowInv(rows[i]);
  // The marks kept by display row wait with their rows.
  const bool selByDisplay = !MouseActions.RowSelectPersistent;
  for (size_t i = 0; i < rows.size(); ++i) {
    const size_t r = static_cast<size_t>(rows[i]);
    added[i].Marks.Modified = RowModified(rows[i]);
    added[i].Marks.Selected = selByDisplay && r < FRowSelect.size() && FRowSelect[r];
  }
  std::vector<TGridRowPtr> taken;
  std::vector<int> heights;
  const bool all = rows.size() == static_cast<size_t>(RowCount());
  // The cell objects now belong to the hidden rows: the removal must not free them.
  removeDisplayRows(rows, &taken, &heights, false);
  if (all) {
    // The platform grid keeps one row: a blank, marked so that it is known again wherever it
    // goes, and as long as nothing is written into it.
    RowRecord(0).Tag = kBlankRowTag;
    FBlankRowShown = true;
  }
  for (size_t i = 0; i < added.size(); ++i) {
    // A blank written into and hidden is a row of the user's.
    if (taken[i] && taken[i]->Tag == kBlankRowTag) taken[i]->Tag = 0;
    added[i].Items = std::move(taken[i]);
    added[i].Height = heights[i];
  }
  mergeHidden(FGridItems, std::move(added));
}

void TExtStringGrid::HideRows(int FromRow, int ToRow) {
  const int realCount = RowCount() + NumHiddenRows();
  FromRow = std::max(FromRow, 0);
  ToRow = std::min(ToRow, realCount - 1);
  if (FromRow > ToRow) return;
  // The shown rows of the real range are one run of display rows.
  const int first = RemapRow(FromRow);
  const int end = RemapRow(ToRow) + (IsHiddenRow(ToRow) ? 0 : 1);
  std::vector<int> rows;
  for (int d = first; d < end; ++d) rows.push_back(d);
  hideDisplayRows(rows);
}

void TExtStringGrid::HideRowList(const TIntList& Rows) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(Rows.Count()));
  for (int i = 0; i < Rows.Count(); ++i)
    if (Rows[i] >= 0 && Rows[i] < RowCount()) rows.push_back(Rows[i]);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.empty()) return;
  const int top = TopRow();
  hideDisplayRows(rows);
  if (top < RowCount() && top >= FixedRows()) setTopRow(top);
}

void TExtStringGrid::showHidden(size_t From, size_t To) {
  if (From >= To) return;
  // The rows hidden before From stay hidden: each shown row lands that many rows higher.
  std::vector<int> at;
  std::vector<TGridRowPtr> rows;
  std::vector<int> heights;
  std::vector<TRowMarks> marks;
  at.reserve(To - From);
  rows.reserve(To - From);
  heights.reserve(To - From);
  marks.reserve(To - From);
  for (size_t k = From; k < To; ++k) {
    at.push_back(FGridItems[k].Idx - static_cast<int>(From));
    rows.push_back(std::move(FGridItems[k].Items));
    heights.push_back(FGridItems[k].Height);
    marks.push_back(FGridItems[k].Marks);
  }
  // The items leave the list only once their rows stand in the grid: a refused insertion (rows
  // out of step) leaves every row hidden where it was.
  try {
    InsertRowData(at, std::move(rows), heights);
  } catch (...) {
    for (size_t k = From; k < To; ++k)
      if (rows[k - From]) FGridItems[k].Items = std::move(rows[k - From]);
    throw;
  }
  FGridItems.erase(FGridItems.begin() + static_cast<std::ptrdiff_t>(From),
                   FGridItems.begin() + static_cast<std::ptrdiff_t>(To));
  rowMarksInserted(at, &marks);
  // Rows kept since before grouping that are shown again no longer stay hidden after it.
  if (!FGroupKept.empty())
    for (const int d : at)
      if (const TGridRowData* row = RowData(d)) {
        const auto kept = FGroupKept.find(row->Tag);
        if (kept != FGroupKept.end()) kept->second.StayHidden = false;
      }
  dropBlankRows();
  rowCountChanged();
}

void TExtStringGrid::UnHideRows(int FromRow, int ToRow) {
  if (!IsHiddenRow(FromRow)) return;
  const auto byIdx = [](const TGridItem& i, int r) { return i.Idx < r; };
  const auto first = std::lower_bound(FGridItems.begin(), FGridItems.end(), FromRow, byIdx);
  const auto last = std::lower_bound(first, FGridItems.end(), ToRow + 1, byIdx);
  showHidden(static_cast<size_t>(first - FGridItems.begin()),
             static_cast<size_t>(last - FGridItems.begin()));
}

void TExtStringGrid::UnHideRowList() {
  showHidden(0, FGridItems.size());
}

void TExtStringGrid::SetRowEx(int Value) {
  setRow(Value);
  if (Row() != FOldRowSel && OnRowUpdate) {
    OnRowUpdate(this, FOldRowSel, Row());
    FOldRowSel = Row();
  }
}
