// Hiding and showing rows: a hidden row leaves the string grid with its texts, cell objects and
// height and waits in the hidden-row list, kept in ascending order of its real index.
#include <algorithm>
#include <vector>

#include "extgrid/ExtGrid.h"

namespace {
// Raises the column count by the hidden columns for the life of a row move, so that their
// cells travel with the rows.
class HiddenColsShown {
 public:
  HiddenColsShown(TExtStringGrid& g, int hidden) : g_(g), hidden_(hidden) {
    if (hidden_) g_.setColCount(g_.ColCount() + hidden_);
  }
  ~HiddenColsShown() {
    if (hidden_) g_.setColCount(g_.ColCount() - hidden_);
  }
  HiddenColsShown(const HiddenColsShown&) = delete;
  HiddenColsShown& operator=(const HiddenColsShown&) = delete;

 private:
  TExtStringGrid& g_;
  int hidden_;
};

TGridItem takeRow(TBaseGrid& g, int cols, int row, int realIdx) {
  TGridItem item;
  item.Idx = realIdx;
  item.Height = g.RowHeights(row);
  for (int c = 0; c < cols; ++c) item.Items.AddObject(g.GridCells(c, row), g.GridObjects(c, row));
  return item;
}

void putRow(TBaseGrid& g, int cols, int row, const TGridItem& item) {
  for (int c = 0; c < cols; ++c) {
    const bool has = c < item.Items.Count();
    g.setGridCells(c, row, has ? item.Items.Get(c) : std::string());
    g.setGridObjects(c, row, has ? item.Items.GetObject(c) : nullptr);
  }
  g.setRowHeights(row, item.Height);
}

void insertSorted(std::vector<TGridItem>& items, TGridItem item) {
  auto at = std::lower_bound(items.begin(), items.end(), item.Idx,
                             [](const TGridItem& i, int idx) { return i.Idx < idx; });
  items.insert(at, std::move(item));
}
}  // namespace

void TExtStringGrid::HideRows(int FromRow, int ToRow) {
  const int realCount = RowCount() + NumHiddenRows();
  FromRow = std::max(FromRow, 0);
  ToRow = std::min(ToRow, realCount - 1);
  if (FromRow > ToRow) return;
  int before = 0;
  int already = 0;
  for (const TGridItem& item : FGridItems) {
    if (item.Idx < FromRow) ++before;
    if (item.Idx >= FromRow && item.Idx <= ToRow) ++already;
  }
  const int count = ToRow - FromRow + 1 - already;
  if (count == 0) return;
  const int j = FromRow - before;
  {
    HiddenColsShown shown(*this, FNumHidden);
    const int cols = ColCount();
    int d = j;
    for (int r = FromRow; r <= ToRow; ++r)
      if (!IsHiddenRow(r)) insertSorted(FGridItems, takeRow(*this, cols, d++, r));
  }
  // The cell objects now belong to the hidden rows: the removal must not free them.
  IRemoveRows(j, count, false);
}

void TExtStringGrid::HideRowList(const TIntList& Rows) {
  std::vector<bool> listed(static_cast<size_t>(RowCount()), false);
  int count = 0;
  for (int i = 0; i < Rows.Count(); ++i) {
    const int r = Rows[i];
    if (r < 0 || r >= RowCount() || listed[static_cast<size_t>(r)]) continue;
    listed[static_cast<size_t>(r)] = true;
    ++count;
  }
  if (count == 0) return;
  std::vector<int> heights;
  for (int r = 0; r < RowCount(); ++r) heights.push_back(RowHeights(r));
  {
    HiddenColsShown shown(*this, FNumHidden);
    const int cols = ColCount();
    // With rows hidden already the listed rows are display rows: each keeps its real index.
    std::vector<TGridItem> taken;
    for (int r = 0; r < RowCount(); ++r)
      if (listed[static_cast<size_t>(r)]) taken.push_back(takeRow(*this, cols, r, RemapRowInv(r)));
    for (TGridItem& item : taken) insertSorted(FGridItems, std::move(item));
    int w = 0;
    for (int r = 0; r < RowCount(); ++r) {
      if (listed[static_cast<size_t>(r)]) continue;
      if (w != r) {
        for (int c = 0; c < cols; ++c) {
          setGridCells(c, w, GridCells(c, r));
          setGridObjects(c, w, GridObjects(c, r));
        }
        setRowHeights(w, heights[static_cast<size_t>(r)]);
      }
      ++w;
    }
    for (int r = w; r < RowCount(); ++r)
      for (int c = 0; c < cols; ++c) {
        setGridCells(c, r, "");
        setGridObjects(c, r, nullptr);
      }
  }
  const int top = TopRow();
  SetRowCountEx(RowCount() - count);
  if (top < RowCount() && top >= FixedRows()) setTopRow(top);
}

void TExtStringGrid::UnHideRows(int FromRow, int ToRow) {
  if (!IsHiddenRow(FromRow)) return;
  int before = 0;
  for (const TGridItem& item : FGridItems)
    if (item.Idx < FromRow) ++before;
  // Each unbroken run of hidden rows of the range goes back in one insertion at its display row.
  size_t i = static_cast<size_t>(before);
  while (i < FGridItems.size() && FGridItems[i].Idx <= ToRow) {
    size_t end = i + 1;
    while (end < FGridItems.size() && FGridItems[end].Idx <= ToRow &&
           FGridItems[end].Idx == FGridItems[end - 1].Idx + 1)
      ++end;
    const int at = FGridItems[i].Idx - before;
    const int n = static_cast<int>(end - i);
    InsertRows(at, n, false);
    {
      HiddenColsShown shown(*this, FNumHidden);
      for (size_t k = i; k < end; ++k)
        putRow(*this, ColCount(), at + static_cast<int>(k - i), FGridItems[k]);
    }
    FGridItems.erase(FGridItems.begin() + static_cast<std::ptrdiff_t>(i),
                     FGridItems.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

void TExtStringGrid::UnHideRowList() {
  if (FGridItems.empty()) return;
  const int oldCount = RowCount();
  const int n = NumHiddenRows();
  {
    HiddenColsShown shown(*this, FNumHidden);
    SetRowCountEx(oldCount + n);
    const int cols = ColCount();
    int item = n - 1;
    int old = oldCount - 1;
    for (int w = RowCount() - 1; w >= 0; --w) {
      if (item >= 0 && FGridItems[static_cast<size_t>(item)].Idx == w) {
        putRow(*this, cols, w, FGridItems[static_cast<size_t>(item)]);
        --item;
      } else if (old >= 0) {
        if (old != w) {
          for (int c = 0; c < cols; ++c) {
            setGridCells(c, w, GridCells(c, old));
            setGridObjects(c, w, GridObjects(c, old));
          }
          setRowHeights(w, RowHeights(old));
        }
        --old;
      }
    }
  }
  FGridItems.clear();
}

void TExtStringGrid::SetRowEx(int Value) {
  setRow(Value);
  if (Row() != FOldRowSel && OnRowUpdate) {
    OnRowUpdate(this, FOldRowSel, Row());
    FOldRowSel = Row();
  }
}
