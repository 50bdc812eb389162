// Nodes: a row of column 0 heads a block of rows that contracting hides and expanding shows
// again; every row carries the number of blocks that cover it as its node level.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/paintlock.h"

namespace {

int levelOf(TExtStringGrid& g, int ARow) {
  if (ARow < 0 || ARow >= g.RowCount() || !g.HasCellProperties(0, ARow)) return 0;
  return g.GetCellProperties(0, ARow)->NodeLevel();
}
}  // namespace

TCellGraphic* TExtStringGrid::nodeAtReal(int Real) {
  auto* cp = dynamic_cast<TCellProperties*>(GetAllGraphicsObject(0, Real));
  auto* g = cp ? dynamic_cast<TCellGraphic*>(cp->GraphicObject()) : nullptr;
  return g && g->CellType == ctNode ? g : nullptr;
}

TCellGraphic* TExtStringGrid::nodeAt(int ARow) const {
  TCellGraphic* g = rawGraphic(0, ARow);
  return g && g->CellType == ctNode ? g : nullptr;
}

// The display row after a node's block. The span counts real rows: rows hidden inside the block
// take no display row.
int TExtStringGrid::spanEnd(int ARow, int Span) const {
  return std::min(RemapRow(ARow + std::max(Span, 0)), RowCount());
}

void TExtStringGrid::AddNode(int ARow, int Span) {
  // A hidden row has no display row: the node would land on the row below it.
  if (IsHiddenRow(ARow)) return;
  const int r = RemapRow(ARow);
  if (r < 0 || r >= RowCount()) return;
  TCellGraphic* g = rawGraphic(0, r);
  if (!g) g = CreateCellGraphic(0, r);
  g->CellType = ctNode;
  g->CellAngle = r;
  g->CellBoolean = false;
  g->CellIndex = Span;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vaCenter;
  g->CellErrFrom = 0;
  g->CellVar = -1;
  const int stop = spanEnd(ARow, Span);
  for (int i = r; i < stop; ++i) {
    TCellProperties* cp = GetCellProperties(0, i);
    cp->setNodeLevel(cp->NodeLevel() + 1);
  }
  if (FNumNodes == 0) InvalidateCol(0);
  ++FNumNodes;
  if (Col() == 0 && ColCount() > 1) setCol(1);
}

void TExtStringGrid::nodeSpansRemoved(const std::vector<int>& Rows) {
  if (FNumNodes == 0 || Rows.empty()) return;
  std::vector<int> reals(Rows.size());
  for (size_t i = 0; i < Rows.size(); ++i) reals[i] = RemapRowInv(Rows[i]);
  // Hidden nodes too: a contracted or hidden header's block loses the rows that go as well.
  for (int real = 0; real < RowCount() + NumHiddenRows(); ++real) {
    TCellGraphic* g = nodeAtReal(real);
    if (!g) continue;
    if (std::binary_search(reals.begin(), reals.end(), real)) {
      // The rows that stay of a block whose node goes belong to it no more.
      const int r = RemapRow(real);
      const int stop = spanEnd(real, g->CellIndex);
      for (int i = r + 1; i < stop; ++i)
        if (!std::binary_search(Rows.begin(), Rows.end(), i) && HasCellProperties(0, i)) {
          TCellProperties* row = GetCellProperties(0, i);
          row->setNodeLevel(std::max(0, row->NodeLevel() - 1));
        }
      if (FNumNodes > 0) --FNumNodes;
      continue;
    }
    const auto from = std::lower_bound(reals.begin(), reals.end(), real);
    const auto to = std::lower_bound(from, reals.end(), real + g->CellIndex);
    g->CellIndex -= static_cast<int>(to - from);
  }
}

int TExtStringGrid::nodeSpansInserted(int RowIndex, int RCount, bool Closing, bool SubNodes) {
  if (FNumNodes == 0 || RCount <= 0) return 0;
  // The new rows go after the rows hidden behind the row above, as the hidden rows move.
  const int total = RowCount() + NumHiddenRows();
  const int at = RowIndex < RowCount() ? RemapRowInv(RowIndex) : total;
  int level = 0;
  for (int real = 0; real < at; ++real) {
    TCellGraphic* g = nodeAtReal(real);
    if (!g) continue;
    const int end = real + g->CellIndex;
    if (Closing ? at > end : at >= end) continue;
    g->CellIndex += RCount;
    if (SubNodes) g->CellErrFrom += RCount;
    ++level;
  }
  return level;
}

void TExtStringGrid::removeSubGroupRow(int ARow) {
  const int at = RemapRowInv(ARow);
  if (at < 0) return;
  for (int real = 0; real < at; ++real) {
    TCellGraphic* g = nodeAtReal(real);
    if (!g || at >= real + g->CellIndex) continue;
    --g->CellIndex;
    if (g->CellErrFrom > 0) --g->CellErrFrom;
  }
  removeRowsKeepingSpans(ARow, 1);
  --FMaxRowCount;
}

void TExtStringGrid::AddSummary(int ARow) {
  const int r = RemapRow(ARow);
  if (r < 0 || r >= RowCount()) return;
  TCellGraphic* g = rawGraphic(0, r);
  if (!g) g = CreateCellGraphic(0, r);
  g->CellType = ctSummary;
}

void TExtStringGrid::RemoveNode(int ARow) {
  ExpandNodeInt(ARow);
  const int r = RemapRow(ARow);
  TCellGraphic* g = nodeAt(r);
  if (!g) return;
  const int stop = spanEnd(ARow, g->CellIndex);
  for (int i = r; i < stop; ++i)
    if (HasCellProperties(0, i)) {
      TCellProperties* cp = GetCellProperties(0, i);
      cp->setNodeLevel(std::max(0, cp->NodeLevel() - 1));
    }
  FreeCellGraphic(0, r);
  if (FNumNodes > 0) --FNumNodes;
}

void TExtStringGrid::RemoveAllNodes() {
  int r = 0;
  while (r < RowCount()) {
    TCellGraphic* g = nodeAt(r);
    if (!g) {
      ++r;
      continue;
    }
    ExpandNode(RemapRowInv(r));
    const int stop = std::max(spanEnd(RemapRowInv(r), g->CellIndex), r + 1);
    for (int i = r; i < stop; ++i)
      if (HasCellProperties(0, i)) GetCellProperties(0, i)->setNodeLevel(0);
    FreeCellGraphic(0, r);
    if (FNumNodes > 0) --FNumNodes;
    // Nodes nested in this one's span are removed too: the walk goes on at the next row.
    ++r;
  }
}

bool TExtStringGrid::GetNodeState(int ARow) {
  TCellGraphic* g = nodeAt(ARow);
  return g && g->CellBoolean;
}

int TExtStringGrid::GetNodeLevel(int ARow) {
  return nodeAt(ARow) ? levelOf(*this, ARow) : -1;
}

int TExtStringGrid::GetNodeSpan(int ARow) {
  TCellGraphic* g = nodeAt(ARow);
  return g ? g->CellIndex : -1;
}

int TExtStringGrid::GetSubNodeCount(int ARow) {
  TCellGraphic* g = nodeAt(ARow);
  return g ? g->CellErrFrom : 0;
}

void TExtStringGrid::UpdateNodeSpan(int ARow, int N) {
  if (TCellGraphic* g = nodeAt(ARow)) g->CellIndex += N;
}

void TExtStringGrid::UpdateSubNodeCount(int ARow, int N) {
  if (TCellGraphic* g = nodeAt(ARow)) g->CellErrFrom += N;
}

void TExtStringGrid::ExpandNode(int ARow) {
  if (CellNode.ExpandOne) {
    const int last = RowCount() - 1;
    for (int r = walkFixedRows(); r <= last && r < RowCount(); ++r) {
      TCellGraphic* g = nodeAt(r);
      if (g && !g->CellBoolean) ContractNode(RemapRowInv(r));
    }
  }
  ExpandNodeInt(ARow);
}

void TExtStringGrid::ExpandNodeInt(int ARow) {
  const int r = RemapRow(ARow);
  TCellGraphic* g = nodeAt(r);
  if (!g || !g->CellBoolean) return;
  g->CellBoolean = false;
  int next = r + 1;
  if (g->CellIndex == 0) {
    next = RowCount();
    for (int i = r + 1; i < RowCount(); ++i)
      if (IsNode(i)) {
        next = i;
        break;
      }
  }
  const int top = TopRow();
  const int row = Row();
  const bool rowSelect = Options().Contains(goRowSelect);
  if (rowSelect) setOptions(Options() - goRowSelect);
  const int realNext = next < RowCount() ? RemapRowInv(next) : RowCount() + NumHiddenRows();
  {
    GridPaintLock lock(*this, FUpdateCount);
    UnHideRows(RemapRowInv(r) + 1, realNext - 1);
  }
  if (rowSelect) {
    setOptions(Options() + goRowSelect);
    if (row < RowCount()) setRow(row);
    if (top < RowCount()) setTopRow(top);
  }
  CalcFooter(-1);
}

void TExtStringGrid::ContractNode(int ARow) {
  HideInplaceEdit();
  const int r = RemapRow(ARow);
  TCellGraphic* g = nodeAt(r);
  if (!g || g->CellBoolean) return;
  g->CellBoolean = true;
  // The block is counted in real rows, so rows hidden inside it already are no reason to reach
  // past its end.
  const int realHead = RemapRowInv(r);
  int realEnd = RowCount() + NumHiddenRows();
  if (g->CellIndex > 0) {
    realEnd = std::min(realEnd, realHead + g->CellIndex);
  } else {
    for (int i = r + 1; i < RowCount(); ++i)
      if (IsNode(i)) {
        realEnd = RemapRowInv(i);
        break;
      }
  }
  // Contracted sub-nodes come back with this node's rows: they are marked expanded.
  const int shownEnd = RemapRow(realEnd);
  for (int i = r + 1; i < std::min(shownEnd, RowCount()); ++i)
    if (TCellGraphic* sub = nodeAt(i)) sub->CellBoolean = false;
  if (realEnd - 1 > realHead) HideRows(realHead + 1, realEnd - 1);
  CalcFooter(-1);
}

void TExtStringGrid::ExpandAll() {
  UnHideRowList();
  for (int r = walkFixedRows(); r < RowCount(); ++r)
    if (TCellGraphic* g = nodeAt(r)) g->CellBoolean = false;
  CalcFooter(-1);
}

void TExtStringGrid::ContractAll() {
  // Rows hidden since before grouping come back only for the moment: hidden again, they have
  // not been shown.
  std::unordered_set<std::uint64_t> stillHidden;
  for (const TGridItem& item : FGridItems) {
    if (!item.Items) continue;
    const auto kept = FGroupKept.find(item.Items->Tag);
    if (kept != FGroupKept.end() && kept->second.StayHidden) stillHidden.insert(kept->first);
  }
  {
    GridPaintLock lock(*this, FUpdateCount);
    ExpandAll();
    TIntList rows;
    int r = walkFixedRows();
    while (r < RowCount()) {
      TCellGraphic* g = nodeAt(r);
      if (!g) {
        ++r;
        continue;
      }
      g->CellBoolean = true;
      int end = RowCount();
      if (g->CellIndex > 0) {
        end = std::min(r + g->CellIndex, RowCount());
      } else {
        for (int i = r + 1; i < RowCount(); ++i)
          if (IsNode(i)) {
            end = i;
            break;
          }
      }
      for (int i = r + 1; i < end; ++i) rows.Add(i);
      r = std::max(end, r + 1);
    }
    HideRowList(rows);
  }
  for (const TGridItem& item : FGridItems)
    if (item.Items && stillHidden.count(item.Items->Tag))
      FGroupKept[item.Items->Tag].StayHidden = true;
  CalcFooter(-1);
}

int TExtStringGrid::GetParentRow(int ARow) {
  if (FNumNodes == 0) return -1;
  int lvl = 65535;
  int result = -1;
  if (IsNode(ARow)) {
    lvl = levelOf(*this, ARow);
    result = ARow;
  }
  // The spans count real rows: rows hidden inside a block, contracted or not, take no display
  // row.
  const int real = RemapRowInv(ARow);
  if (real < 0) return result;
  const int first = walkFixedRows();
  for (int i = ARow; i >= first; --i) {
    TCellGraphic* g = nodeAt(i);
    if (!g || levelOf(*this, i) >= lvl) continue;
    if (real < RemapRowInv(i) + g->CellIndex) return i;
  }
  return result;
}

int TExtStringGrid::GetNodeSpanType(int ARow) {
  if (IsNode(ARow)) return 0;
  if (ARow >= RowCount() - FFixedFooters - 1) return 1;
  if (!HasCellProperties(0, ARow + 1)) return 1;
  if (levelOf(*this, ARow + 1) < levelOf(*this, ARow)) return 1;
  return 2;
}

bool TExtStringGrid::InNodeRect(int ARow, int X) {
  const int lvl = GetNodeLevel(ARow);
  const int w = CellNode.NodeIndent;
  return (lvl - 1) * w < X && X < lvl * w;
}

void TExtStringGrid::InsertNormalRow(int ARow) {
  // The insertion moves the hidden rows below down.
  InsertRows(RemapRow(ARow), 1, true);
}

void TExtStringGrid::RemoveNormalRow(int ARow) {
  // The removal itself moves the hidden rows below up and lowers the row high-water mark.
  RemoveRows(RemapRow(ARow), 1);
}

void TExtStringGrid::InsertChildRow(int ARow, int InsertAt) {
  const int n = RemapRow(ARow);
  const int p = GetParentRow(n);
  int lvl = 1;
  if (p != -1) {
    UpdateNodeSpan(p, 1);
    UpdateSubNodeCount(p, 1);
    ExpandNode(RemapRowInv(p));
    lvl = levelOf(*this, p);
    int prev = p;
    int prevLvl = lvl;
    while (prevLvl > 1) {
      const int q = GetParentRow(prev);
      if (q == -1 || q == prev || levelOf(*this, q) >= prevLvl) break;
      UpdateNodeSpan(q, 1);
      UpdateSubNodeCount(q, 1);
      ExpandNode(RemapRowInv(q));
      prev = q;
      prevLvl = levelOf(*this, q);
    }
  }
  const int at = RemapRow(ARow) + InsertAt;
  // The insertion moves the hidden rows below down; the parents' spans are raised above.
  insertRowsKeepingSpans(at, 1);
  if (p != -1) GetCellProperties(0, at)->setNodeLevel(lvl);
}

void TExtStringGrid::RemoveChildRow(int ARow) {
  const int n = RemapRow(ARow);
  int p = GetParentRow(n);
  if (p != -1) {
    const int d = levelOf(*this, p);
    if (GetNodeSpan(p) > 1) {
      UpdateNodeSpan(p, -1);
      UpdateSubNodeCount(p, -1);
    }
    for (;;) {
      ExpandNode(RemapRowInv(p));
      if (levelOf(*this, p) <= 1) break;
      const int q = GetParentRow(p);
      if (q == -1 || q == p || levelOf(*this, q) >= d) break;
      p = q;
      if (GetNodeSpan(p) > 1) {
        UpdateNodeSpan(p, -1);
        UpdateSubNodeCount(p, -1);
      }
    }
  }
  removeRowsKeepingSpans(RemapRow(ARow), 1);
  --FMaxRowCount;
}
