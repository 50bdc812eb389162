// Grouping: header rows made nodes over each run of equal values of one column, optional
// summary rows after each group, and the way back.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/paintlock.h"
#include "extgrid/model/rowcursor.h"
#include "extgrid/model/rowmarker.h"

namespace {

// A sub level of the column: its headers, shown or hidden, or the cells it keeps (by row mark
// and column).
template <class Kept>
bool hasSubLevel(TExtStringGrid& g, const Kept& kept, int Colindex) {
  for (const auto& k : kept)
    if (k.first.second == Colindex) return true;
  for (int real = 0; real < g.RowCount() + g.NumHiddenRows(); ++real) {
    const TCellGraphic* node = rowMarker(g, real);
    if (node && node->CellType == ctNode && node->CellVar == Colindex) return true;
  }
  return false;
}

// The node or summary of a real row, shown or hidden.
const TCellGraphic* subGroupRealMarker(TExtStringGrid& g, int Real) {
  auto* cp = dynamic_cast<TCellProperties*>(g.GetAllGraphicsObject(0, Real));
  const auto* m = cp ? dynamic_cast<const TCellGraphic*>(cp->GraphicObject()) : nullptr;
  return m && (m->CellType == ctNode || m->CellType == ctSummary) ? m : nullptr;
}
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

// Inserts every header row (and summary row) in one pass and makes each header a node over its
// group. A hidden row stays behind the shown row above it: the rows put in go right before the
// next shown row, so a group's span counts the hidden rows that follow its last shown row.
void TExtStringGrid::insertGroupRows(int Colindex, int FirstRow) {
  const int end = RowCount() - FFixedFooters;
  const int per = Grouping.Summary ? 2 : 1;
  std::vector<int> starts;
  {
    std::string last;
    for (int r = FirstRow; r < end; ++r) {
      std::string value = Cells(Colindex, r);
      if (r == FirstRow || value != last) starts.push_back(r);
      last = std::move(value);
    }
  }
  const int groups = static_cast<int>(starts.size());
  const int realCount = RowCount() + NumHiddenRows();
  auto realBefore = [&](int d) { return d < RowCount() ? RemapRowInv(d) : realCount; };
  // Where the new rows stand afterwards (display rows) and before which real row each goes.
  std::vector<int> added;
  std::vector<int> realAt;
  added.reserve(static_cast<size_t>(groups * per));
  realAt.reserve(static_cast<size_t>(groups * per));
  for (int g = 0; g < groups; ++g) {
    const int s = starts[static_cast<size_t>(g)];
    const int e = g + 1 < groups ? starts[static_cast<size_t>(g + 1)] : end;
    added.push_back(s + g * per);
    realAt.push_back(realBefore(s));
    if (per == 2) {
      added.push_back(e + g * per + 1);
      realAt.push_back(realBefore(e));
    }
  }
  {
    size_t k = 0;
    for (TGridItem& item : FGridItems) {
      while (k < realAt.size() && realAt[k] <= item.Idx) ++k;
      item.Idx += static_cast<int>(k);
    }
  }
  // Every row of a group gets a property object in column 0 for its node level, every header
  // (and summary) a graphic too: room for them all at once, not rehashed as they come.
  reserveProps(static_cast<size_t>(end - FirstRow) + added.size());
  FGraphics.reserve(FGraphics.size() + added.size());
  const int lastW = ColWidths(ColCount() - 1);
  InsertRowsAt(added, {});
  rowCountChanged();
  rowMarksInserted(added, nullptr);
  setColWidths(ColCount() - 1, lastW);

  const int c = Colindex == 1 ? 2 : 1;
  const bool colourSummary = !(Grouping.MergeSummary && Grouping.Summary);
  const int realEnd = RowCount() + NumHiddenRows();
  for (int g = 0; g < groups; ++g) {
    const int h = added[static_cast<size_t>(g * per)];
    // The header stands right before the group's first shown row.
    setCells(c, h, Cells(Colindex, h + 1));
    if (!Grouping.MergeHeader) colourGroupRow(h, 0, true);
    const int head = RemapRowInv(h);
    int next = realEnd;
    if (per == 2) {
      const int sr = added[static_cast<size_t>(g * per + 1)];
      next = RemapRowInv(sr);
      AddSummary(next);
      if (colourSummary) colourGroupRow(sr, 0, false);
    } else if (g + 1 < groups) {
      next = RemapRowInv(added[static_cast<size_t>(g + 1)]);
    } else if (RowCount() - FFixedFooters < RowCount()) {
      next = RemapRowInv(RowCount() - FFixedFooters);
    }
    AddNode(head, next - head);
  }
  if (!FDestroying) CellsChanged({0, FirstRow, ColCount() - 1, RowCount() - 1});
}

// The rows hidden now, the fixed rows and the footer rows lose the grouped column with the data
// rows, but no header gives it back to them: their cells wait here, under a mark their rows carry
// that no other row is ever given, wherever rows come and go meanwhile.
void TExtStringGrid::keepHiddenGroupCells(int Colindex) {
  FGroupKept.clear();
  const int first = walkFixedRows();
  const auto c = static_cast<size_t>(Colindex);
  auto keep = [&](TGridRowData& row, int shown) {
    TKeptCell kept;
    if (c < row.Cells.size()) kept.Text = row.Cells[c];
    if (c < row.Objects.size()) takeKeptObject(row.Objects[c], Colindex, shown, kept);
    kept.StayHidden = shown < 0;
    row.Tag = ++FRowTagSerial;
    FGroupKept.emplace(row.Tag, std::move(kept));
  };
  for (TGridItem& item : FGridItems) {
    // An empty row gets its own record, so that it is known again wherever it goes.
    if (!item.Items) item.Items = std::make_unique<TGridRowData>();
    keep(*item.Items, -1);
  }
  for (int r = 0; r < RowCount(); ++r) {
    if (r == first) r = std::max(r, RowCount() - FFixedFooters);
    if (r < RowCount()) keep(RowRecord(r), r);
  }
}

void TExtStringGrid::takeKeptObject(TObject*& Slot, int ACol, int Row, TKeptCell& Kept) {
  auto* cp = dynamic_cast<TCellProperties*>(Slot);
  if (!cp) return;
  Slot = nullptr;
  Kept.Props = std::make_unique<TCellProperties>(*cp);
  if (auto* g = dynamic_cast<TCellGraphic*>(cp->GraphicObject())) {
    // Only what the grid made is its to hand over; the row check boxes' stand-in stays.
    auto made = FGraphics.extract(g);
    if (!made.empty()) Kept.Graphic = std::move(made.mapped());
  }
  cp->setGraphicObject(nullptr);
  // The grid frees its object out of a shown cell's slot: a hidden row's goes through row 0's,
  // whose own object comes back after.
  const int slot = Row >= 0 ? Row : 0;
  TObject* own = GridObjects(ACol, slot);
  setGridObjects(ACol, slot, cp);
  ClearPropCell(ACol, slot);
  if (Row < 0) setGridObjects(ACol, slot, own);
}

void TExtStringGrid::Group(int Colindex) {
  // Column 0 holds the node glyphs: it cannot be the grouped column.
  if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= ColCount()) return;
  if (GroupColumn != -1) UnGroup();
  // The blank kept while every row is hidden is no row to group.
  dropBlankRows();
  // The fixed rows FixedRowAlways keeps in mind, not the platform's count lowered while no other
  // row shows: the header rows are no rows to group, and no row under them is a header.
  const int first = walkFixedRows();
  const int normal = RowCount() - first - FFixedFooters;
  if (normal <= 0 || (normal == 1 && isBlankRow(first))) return;
  {
    GridPaintLock lock(*this, FUpdateCount);
    FIsGrouping = true;
    GroupColumn = Colindex;
    try {
      FGroupWidth = ColWidths(Colindex);
      if (SortSettings.AutoSortForGrouping) {
        SortSettings.Column = Colindex;
        QSort();
      }
      insertGroupRows(Colindex, first);
      // Every fixed and footer row keeps its cell of the column.
      keepHiddenGroupCells(Colindex);
      RemoveCols(Colindex, 1);
      const bool mergeSummary = Grouping.MergeSummary && Grouping.Summary;
      if (Grouping.MergeHeader || mergeSummary) {
        const int lastRow = RowCount() - 1 - FFixedFooters;
        for (int row = first; row <= lastRow; ++row) {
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
      if (first < RowCount()) moveToRow(*this, first);
    } catch (...) {
      FIsGrouping = false;
      throw;
    }
    FIsGrouping = false;
  }
  Invalidate();
}

// A kept cell whose row was removed while grouped goes with its row: no other row takes it.
void TExtStringGrid::freeOrphanedGroupCells() {
  if (FGroupKept.empty()) return;
  std::unordered_set<std::uint64_t> present;
  const auto note = [&](const TGridRowData* row) {
    if (row && row->Tag) present.insert(row->Tag);
  };
  for (int r = 0; r < RowCount(); ++r) note(RowData(r));
  for (const TGridItem& item : FGridItems) note(item.Items.get());
  std::erase_if(FGroupKept, [&](const auto& kept) { return !present.count(kept.first); });
}

void TExtStringGrid::UnGroup() {
  if (GroupColumn <= 0) return;
  // The rows that were hidden before grouping and were never shown since stay hidden.
  std::unordered_set<std::uint64_t> stayHidden;
  for (const TGridItem& item : FGridItems) {
    if (!item.Items) continue;
    const auto kept = FGroupKept.find(item.Items->Tag);
    if (kept != FGroupKept.end() && kept->second.StayHidden) stayHidden.insert(kept->first);
  }
  // The second level goes first: its headers are no groups of this one.
  subUnGroupAll();
  ExpandAll();
  const int c = GroupColumn == 1 ? 2 : 1;
  {
    GridPaintLock lock(*this, FUpdateCount);
    InsertCols(GroupColumn, 1);
    freeOrphanedGroupCells();
    setColWidths(GroupColumn, FGroupWidth);
    FIsGrouping = true;
    // The rows hidden when grouping, the fixed and the footer rows may stand anywhere now, rows
    // having come and gone around them: each gets its own cell back by its mark. The other rows
    // are the headers, summaries and data rows, and rows put in since.
    const int rows = RowCount();
    std::vector<bool> done(static_cast<size_t>(rows), false);
    for (int r = 0; r < rows; ++r) {
      const TGridRowData* data = RowData(r);
      const auto kept = data && data->Tag ? FGroupKept.find(data->Tag) : FGroupKept.end();
      if (kept == FGroupKept.end()) continue;
      setGridCells(GroupColumn, r, kept->second.Text);
      if (kept->second.Props) {
        SetCellProperties(GroupColumn, r, std::move(kept->second.Props));
        if (TCellGraphic* g = kept->second.Graphic.get())
          FGraphics.emplace(g, std::move(kept->second.Graphic));
      }
      done[static_cast<size_t>(r)] = true;
    }
    std::string value;
    std::vector<int> gone;
    for (int r = 0; r < rows; ++r) {
      if (done[static_cast<size_t>(r)]) continue;
      // Every summary row goes by its mark, wherever rows that came or went since left it.
      if (IsSummary(r)) {
        resetGroupRow(r, 1, false);
        gone.push_back(r);
        continue;
      }
      if (!IsNode(r)) {
        setCells(GroupColumn, r, value);
        continue;
      }
      value = Cells(c, r);
      RemoveNode(RemapRowInv(r));
      resetGroupRow(r, 1, true);
      gone.push_back(r);
    }
    for (const int r : gone) {
      for (int col = 0; col < TotalColCount(); ++col) FreeCellGraphic(col, r);
      ClearPropRect(0, r, TotalColCount() - 1, r);
    }
    if (!gone.empty()) {
      removeDisplayRows(gone, nullptr, nullptr, true);
      FMaxRowCount -= static_cast<int>(gone.size());
    }
    if (!stayHidden.empty()) {
      std::vector<int> rows;
      for (int r = 0; r < RowCount(); ++r)
        if (const TGridRowData* data = RowData(r); data && stayHidden.count(data->Tag))
          rows.push_back(r);
      hideDisplayRows(rows);
    }
    FGroupKept.clear();
    FIsGrouping = false;
    GroupColumn = -1;
  }
  Invalidate();
}

// ---- a second level inside the groups ----

std::uint64_t TExtStringGrid::rowMark(TGridRowData& Row) {
  if (Row.Tag == 0) Row.Tag = ++FRowTagSerial;
  return Row.Tag;
}

void TExtStringGrid::SubGroup(int Colindex) {
  // The sub-headers' caption goes into the column right of Colindex: the last column has none,
  // and its values would be emptied with nowhere to stand.
  if (Colindex < FixedCols() || Colindex <= 0 || Colindex + 1 >= ColCount()) return;
  // A column sub-grouped already is taken apart first, as grouping ungroups first: its emptied
  // cells would otherwise be kept as its texts.
  if (hasSubLevel(*this, FSubKept, Colindex)) SubUnGroup(Colindex);
  // The blank kept while every row was hidden is no row to sub-group, as it is none to group.
  dropBlankRows();
  {
    GridPaintLock lock(*this, FUpdateCount);
    const int first = walkFixedRows();
    // The second level has its own column, caption and width: the first level's stay, so that
    // ungrouping puts its column back.
    FSubGroupColumn = Colindex;
    FSubGroupWidth = ColWidths(Colindex);
    FSubGroupCaption = first > 0 ? Cells(Colindex, 0) : std::string();
    // A row hidden now is passed over: its cell is its own, whatever sub-group it ends in. So are
    // the fixed and footer rows and a row above the first group, wherever the hidden rows shown
    // again push them.
    for (TGridItem& item : FGridItems) {
      if (!item.Items) item.Items = std::make_unique<TGridRowData>();
      FSubKept[{rowMark(*item.Items), Colindex}] = TSubKept{};
    }
    for (int r = 0; r < RowCount(); ++r) {
      if (r == first + 1) r = std::max(r, RowCount() - FFixedFooters);
      if (r < RowCount() && !IsNode(r) && !IsSummary(r))
        FSubKept[{rowMark(RowRecord(r)), Colindex}] = TSubKept{};
    }
    const int cc = Colindex + 1;
    const std::string none = "\xFF\xFE";
    int h = -1;
    std::string last = none;
    // The span counts real rows: the rows hidden behind the block's last row are in it.
    auto realOf = [&](int row) {
      return row < RowCount() ? RemapRowInv(row) : RowCount() + NumHiddenRows();
    };
    auto closeAt = [&](int realEnd) {
      if (h == -1 || IsNode(h) || IsSummary(h)) return;
      AddNode(RemapRowInv(h), realEnd - RemapRowInv(h));
      if (TCellGraphic* g = nodeAt(h)) g->CellVar = Colindex;
      h = -1;
    };
    // The ends (real) of the blocks the walk stands in, innermost last: a sub-group never reaches
    // past them, nor past a header or summary, shown or hidden.
    std::vector<int> ends;
    auto enter = [&](int real, const TCellGraphic* m) {
      closeAt(real);
      last = none;
      while (!ends.empty() && ends.back() <= real) ends.pop_back();
      if (m->CellType == ctNode && m->CellIndex > 0) ends.push_back(real + m->CellIndex);
    };
    auto pass = [&](int from, int to) {
      for (int q = from; q < to; ++q) {
        if (!ends.empty() && q >= ends.back()) {
          closeAt(ends.back());
          last = none;
          while (!ends.empty() && ends.back() <= q) ends.pop_back();
        }
        if (const TCellGraphic* m = subGroupRealMarker(*this, q)) enter(q, m);
      }
    };
    if (first < RowCount())
      if (const TCellGraphic* m = subGroupRealMarker(*this, RemapRowInv(first)))
        enter(RemapRowInv(first), m);
    int passed = realOf(first) + 1;
    auto header = [&](int row, const std::string& value) {
      if (cc < ColCount()) setCells(cc, row, value);
      if (Grouping.MergeHeader) {
        if (cc < ColCount()) MergeCells(cc, row, ColCount() - cc, 1);
      } else {
        colourGroupRow(row, 0, true);
      }
    };
    int r = first + 1;
    while (r < RowCount() - FFixedFooters) {
      // The hidden rows passed over and this row's own real row.
      pass(passed, realOf(r) + 1);
      passed = realOf(r) + 1;
      const bool marker = IsNode(r) || IsSummary(r);
      const std::string value = marker ? std::string() : Cells(Colindex, r);
      if (marker || value != last) {
        closeAt(realOf(r));
        h = r;
        if (!marker) {
          // Every block that holds the row takes its header in, a hidden one too.
          insertSubGroupRow(r, false);
          header(r, value);
          ++r;
          ++passed;
          // The blocks the walk stands in took the header in.
          for (int& e : ends) ++e;
        }
      }
      if (marker) {
        last = none;
      } else {
        last = Cells(Colindex, r);
        FSubKept[{rowMark(RowRecord(r)), Colindex}] = TSubKept{last, true};
        setCells(Colindex, r, "");
      }
      ++r;
    }
    pass(passed, realOf(r));
    const bool open = h != -1 && !IsNode(h) && !IsSummary(h);
    closeAt(std::min(realOf(r), ends.empty() ? realOf(r) : ends.back()));
    if (open && Grouping.Summary) {
      insertSubGroupRow(r, true);
      AddSummary(RemapRowInv(r));
      if (Grouping.MergeSummary && cc < ColCount())
        MergeCells(cc, r, ColCount() - cc, 1);
      else
        colourGroupRow(r, 0, false);
    }
    if (first < RowCount()) moveToRow(*this, first);
  }
  Invalidate();
}

void TExtStringGrid::SubUnGroup(int Colindex) {
  if (Colindex < 0 || Colindex >= ColCount()) return;
  ExpandAll();
  // The walk gives the data rows the values of the sub-groups it takes apart: without a level of
  // this column it would only empty the column. A level whose headers went still gives its rows
  // their texts back.
  const int first = walkFixedRows();
  if (!hasSubLevel(*this, FSubKept, Colindex)) return;
  {
    GridPaintLock lock(*this, FUpdateCount);
    auto dropHeader = [&](int row) {
      RemoveNode(RemapRowInv(row));
      if (Grouping.MergeHeader)
        SplitCells(Colindex + 1 < ColCount() ? Colindex + 1 : Colindex, row);
      else
        resetGroupRow(row, 0, true);
      removeSubGroupRow(row);
    };
    std::string value;
    int r = first;
    while (r <= RowCount() - 1 - FFixedFooters) {
      if (!IsNode(r)) {
        if (!IsSummary(r)) {
          // A row the sub level emptied gets its own text back, one it passed over hidden
          // keeps its own; a row come in since takes its sub-group's value.
          const TGridRowData* data = RowData(r);
          const auto kept =
              data && data->Tag ? FSubKept.find({data->Tag, Colindex}) : FSubKept.end();
          if (kept == FSubKept.end())
            setCells(Colindex, r, value);
          else if (kept->second.Emptied)
            setCells(Colindex, r, kept->second.Text);
        }
        ++r;
        continue;
      }
      TCellGraphic* g = nodeAt(r);
      if (!g || g->CellVar != Colindex) {
        ++r;
        continue;
      }
      value = Colindex + 1 < ColCount() ? Cells(Colindex + 1, r) : std::string();
      const int rows = RowCount();
      dropHeader(r);
      // The grid's last row is emptied, not removed: that blank is no row of the group's.
      if (RowCount() == rows) ++r;
    }
    // Among the fixed or footer rows now (rows having come and gone), a header of the level goes
    // too and a row it emptied gets its text back. Bottom up: a header gone moves no row above.
    for (int k = RowCount() - 1; k >= 0; --k) {
      if (k >= first && k < r) continue;
      if (const TCellGraphic* g = nodeAt(k); g && g->CellVar == Colindex) {
        dropHeader(k);
        continue;
      }
      const TGridRowData* data = RowData(k);
      const auto kept = data && data->Tag ? FSubKept.find({data->Tag, Colindex}) : FSubKept.end();
      if (kept != FSubKept.end() && kept->second.Emptied) setCells(Colindex, k, kept->second.Text);
    }
    for (auto it = FSubKept.begin(); it != FSubKept.end();)
      it = it->first.second == Colindex ? FSubKept.erase(it) : std::next(it);
    if (FSubGroupColumn == Colindex) FSubGroupColumn = -1;
  }
  Invalidate();
}

void TExtStringGrid::subUnGroupAll() {
  ExpandAll();
  std::vector<int> columns;
  for (int r = 0; r < RowCount(); ++r)
    if (const TCellGraphic* g = nodeAt(r); g && g->CellVar >= 0)
      if (std::find(columns.begin(), columns.end(), g->CellVar) == columns.end())
        columns.push_back(g->CellVar);
  // A level whose headers all went keeps its rows' texts too.
  for (const auto& kept : FSubKept)
    if (std::find(columns.begin(), columns.end(), kept.first.second) == columns.end())
      columns.push_back(kept.first.second);
  for (const int c : columns) SubUnGroup(c);
  FSubKept.clear();
  FSubGroupColumn = -1;
}
