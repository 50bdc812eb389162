// Sorting the rows by one column, by a list of columns or inside each node's block, and putting
// them back into the order they had. The order is found first (a stable merge sort over the
// row numbers, each cell read once) and the rows are then moved once each, with everything that
// belongs to them: texts, cell objects and attachments, heights, marks and the cross-reference.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "extgrid/model/rowcursor.h"
#include "extgrid/model/rowmarker.h"
#include "extgrid/search/sortcompare.h"

namespace {
constexpr int kColumnBits = 0x7FFFFFFF;

// Column 0 of the fixed columns stays where it is while the rows move under it.
class FixedColumnKeeper {
 public:
  FixedColumnKeeper(TExtStringGrid& g, bool keep) : g_(g) {
    if (!keep) return;
    kept_ = true;
    const int n = g.RowCount();
    texts_.reserve(static_cast<size_t>(n));
    objects_.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
      texts_.push_back(g.GridCells(0, r));
      objects_.push_back(g.GridObjects(0, r));
    }
  }
  ~FixedColumnKeeper() {
    if (!kept_) return;
    const int n = std::min(g_.RowCount(), static_cast<int>(texts_.size()));
    for (int r = 0; r < n; ++r) {
      if (g_.GridCells(0, r) != texts_[static_cast<size_t>(r)])
        g_.setGridCells(0, r, texts_[static_cast<size_t>(r)]);
      g_.setGridObjects(0, r, objects_[static_cast<size_t>(r)]);
    }
  }
  FixedColumnKeeper(const FixedColumnKeeper&) = delete;
  FixedColumnKeeper& operator=(const FixedColumnKeeper&) = delete;

 private:
  TExtStringGrid& g_;
  bool kept_ = false;
  std::vector<std::string> texts_;
  std::vector<TObject*> objects_;
};

class UpdateScope {
 public:
  explicit UpdateScope(TExtStringGrid& g) : g_(g) { g_.BeginUpdate(); }
  ~UpdateScope() { g_.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  TExtStringGrid& g_;
};

template <class V>
void permute(V& values, size_t first, const std::vector<int>& order) {
  if (values.size() < first + order.size()) return;
  V moved(order.size());
  for (size_t k = 0; k < order.size(); ++k)
    moved[k] = values[first + static_cast<size_t>(order[k])];
  std::copy(moved.begin(), moved.end(), values.begin() + static_cast<std::ptrdiff_t>(first));
}

void permuteIntList(TIntList& list, size_t first, const std::vector<int>& order) {
  std::vector<int> values = list.Values();
  if (values.size() < first + order.size()) return;
  permute(values, first, order);
  for (size_t k = 0; k < order.size(); ++k) {
    const int i = static_cast<int>(first + k);
    if (list[i] != values[first + k]) list.setItems(i, values[first + k]);
  }
}
// A hidden node head or summary among the real rows between display row ARow and the one above.
bool hiddenMarkerBefore(TExtStringGrid& g, int ARow) {
  for (int real = g.RealRowIndex(ARow) - 1; real > g.RealRowIndex(ARow - 1); --real)
    if (rowMarker(g, real)) return true;
  return false;
}

}  // namespace

int TExtStringGrid::Compare(int Col, int ARow1, int ARow2, TSortDirection sd) {
  if (FSortComparer) return FSortComparer->Compare(Col, ARow1, ARow2, sd);
  TSortComparer c(*this);
  return c.Compare(Col, ARow1, ARow2, sd);
}

int TExtStringGrid::CompareLine(int Col, int ARow1, int ARow2) {
  const int last = TotalColCount() - 1;
  for (int c = Col;; ++c) {
    const int r = IsIgnoredColumn(c) ? 0 : Compare(c, ARow1, ARow2, SortSettings.Direction);
    if (r != 0 || !SortSettings.Full || c >= last) return r;
  }
}

int TExtStringGrid::CompareLineIndexed(int Colidx, int ARow1, int ARow2) {
  for (int i = Colidx; i < FSortIndexes.Count(); ++i) {
    const int c = FSortIndexes.SortColumns(i);
    const bool desc = FSortIndexes.Descending(i);
    const int r =
        IsIgnoredColumn(c) ? 0 : Compare(c, ARow1, ARow2, desc ? sdDescending : sdAscending);
    if (r != 0 || !SortSettings.Full) return desc ? -r : r;
  }
  return 0;
}

void TExtStringGrid::InitSortXRef() {
  FSortRowXRef.Clear();
  for (int r = 0; r < RowCount(); ++r) FSortRowXRef.Add(r);
}

void TExtStringGrid::applyRowOrder(int From, const std::vector<int>& Order) {
  const size_t n = Order.size();
  size_t moved = 0;
  for (size_t k = 0; k < n; ++k) moved += Order[k] != static_cast<int>(k);
  if (moved == 0) return;
  Swaps += static_cast<int>(moved);
  const size_t first = static_cast<size_t>(From);
  permuteIntList(FSortRowXRef, first, Order);

  if (SortSettings.SingleColumn) {
    const int col = SortSettings.Column & kColumnBits;
    std::vector<std::string> texts(n);
    std::vector<TObject*> objects(n);
    for (size_t k = 0; k < n; ++k) {
      texts[k] = Cells(col, From + Order[k]);
      objects[k] = GridObjects(col, From + Order[k]);
    }
    for (size_t k = 0; k < n; ++k) {
      setGridCells(col, From + static_cast<int>(k), texts[k]);
      setGridObjects(col, From + static_cast<int>(k), objects[k]);
    }
    return;
  }

  PermuteRows(From, Order);
  std::vector<int> heights(n);
  for (size_t k = 0; k < n; ++k) heights[k] = RowHeights(From + Order[k]);
  for (size_t k = 0; k < n; ++k) {
    const int r = From + static_cast<int>(k);
    if (RowHeights(r) != heights[k]) setRowHeights(r, heights[k]);
  }
  if (MouseActions.DisjunctRowSelect && Navigation.MoveRowOnSort) {
    // The marks are kept by real row while rows are hidden.
    std::vector<bool> marks(n);
    auto index = [&](int d) {
      return static_cast<size_t>(NumHiddenRows() > 0 ? RemapRowInv(d) : d);
    };
    for (size_t k = 0; k < n; ++k) {
      const size_t i = index(From + Order[k]);
      marks[k] = i < FRowSelect.size() && FRowSelect[i];
    }
    for (size_t k = 0; k < n; ++k) {
      const size_t i = index(From + static_cast<int>(k));
      if (i >= FRowSelect.size()) FRowSelect.resize(i + 1, false);
      FRowSelect[i] = marks[k];
    }
  }
  if (ShowModified.Enabled) {
    if (FModifiedRows.Count() < From + static_cast<int>(n)) {
      while (FModifiedRows.Count() < From + static_cast<int>(n)) FModifiedRows.Add(0);
    }
    permuteIntList(FModifiedRows, first, Order);
  }
  if (SortRow >= From && SortRow < From + static_cast<int>(n)) {
    for (size_t k = 0; k < n; ++k)
      if (From + Order[k] == SortRow) {
        SortRow = From + static_cast<int>(k);
        break;
      }
  }
}

void TExtStringGrid::SortSwapRows(int ARow1, int ARow2) {
  if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0) return;
  const int lo = std::min(ARow1, ARow2);
  const int hi = std::max(ARow1, ARow2);
  std::vector<int> order(static_cast<size_t>(hi - lo + 1));
  std::iota(order.begin(), order.end(), 0);
  std::swap(order.front(), order.back());
  applyRowOrder(lo, order);
}

void TExtStringGrid::sortRange(int From, int To, bool Indexed) {
  if (To <= From) return;
  std::vector<int> order(static_cast<size_t>(To - From + 1));
  std::iota(order.begin(), order.end(), 0);
  // A row goes before another when the other compares to it as the partition's pivot would
  // to a row left of it.
  if (Indexed) {
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CompareLineIndexed(0, From + b, From + a) == 1; });
  } else if (FSortComparer && !IsIgnoredColumn(SortSettings.Column & kColumnBits)) {
    // CompareLine without its detours: the sort column read in one pass, the columns to the
    // right asked only for ties.
    const int col = SortSettings.Column & kColumnBits;
    if (col >= TotalColCount()) return;
    const int dir = SortDir;
    const bool full = SortSettings.Full && col < TotalColCount() - 1;
    const TSortDirection sd = SortSettings.Direction;
    TSortComparer& cmp = *FSortComparer;
    cmp.Prefill(col, From, To);
    if (const std::vector<std::string>* texts = cmp.OrdinalTexts(col, From, To)) {
      const std::string* t = texts->data() + From;
      const bool blanks = SortSettings.IgnoreBlanks;
      const int blankFirst = (SortSettings.BlankPos == blFirst) == (sd == sdAscending) ? -1 : 1;
      // The first eight bytes of each text travel with its row number, so most comparisons
      // need not reach the text itself.
      struct Entry {
        std::uint64_t head;
        int row;
      };
      std::vector<Entry> entries(order.size());
      for (size_t k = 0; k < entries.size(); ++k) {
        const std::string& s = t[k];
        std::uint64_t h = 0;
        for (size_t i = 0; i < 8; ++i)
          h = (h << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
        entries[k] = {h, static_cast<int>(k)};
      }
      std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        ++Compares;
        const std::string& s1 = t[b.row];
        const std::string& s2 = t[a.row];
        int r = 0;
        if (b.head != a.head) {
          r = b.head < a.head ? -1 : 1;
        } else {
          r = s1.compare(s2);
          r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        if (blanks && (b.head == 0 || a.head == 0) && s1.empty() != s2.empty())
          r = s1.empty() ? blankFirst : -blankFirst;
        if (r == 0 && full) r = CompareLine(col + 1, From + b.row, From + a.row);
        return r == dir;
      });
      for (size_t k = 0; k < entries.size(); ++k) order[k] = entries[k].row;
    } else {
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int r = cmp.Compare(col, From + b, From + a, sd);
        if (r == 0 && full) r = CompareLine(col + 1, From + b, From + a);
        return r == dir;
      });
    }
  } else {
    const int col = SortSettings.Column & kColumnBits;
    if (col >= TotalColCount()) return;
    const int dir = SortDir;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CompareLine(col, From + b, From + a) == dir; });
  }
  applyRowOrder(From, order);
}

void TExtStringGrid::sortGroups(bool Indexed) {
  const int last = RowCount() - FFixedFooters - 1;
  // The ends (past the last row) of the expanded node blocks the walk is inside, innermost last.
  std::vector<int> ends;
  int r = walkFixedRows();
  while (r <= last) {
    while (!ends.empty() && ends.back() <= r) ends.pop_back();
    if (IsNode(r)) {
      if (!GetNodeState(r)) ends.push_back(r + std::max(GetNodeSpan(r), 1));
      ++r;
      continue;
    }
    if (ends.empty() || IsSummary(r)) {
      ++r;
      continue;
    }
    // A run of plain rows of one block: sub-node heads and summaries keep their places, hidden
    // ones too, so that no row leaves its group for one whose header is hidden.
    const int end = std::min(ends.back(), last + 1);
    const int start = r;
    do {
      ++r;
    } while (r < end && !IsNode(r) && !IsSummary(r) && !hiddenMarkerBefore(*this, r));
    sortRange(start, r - 1, Indexed);
  }
}

void TExtStringGrid::runSort(bool Indexed, bool Groups) {
  if (Indexed && FSortIndexes.Count() == 0)
    throw EExtGridError("No indexes specified for indexed sort");
  // The blank kept while every row was hidden is no row to sort: it would take a row's place
  // among the hidden rows.
  dropBlankRows();
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  UpdateScope update(*this);
  FixedColumnKeeper keeper(*this, SortSettings.NormalCellsOnly && FixedCols() > 0);
  SortRow = Row();
  SortDir = SortSettings.Direction == sdDescending ? -1 : 1;
  TSortComparer comparer(*this);
  struct Active {
    TSortComparer*& p;
    ~Active() { p = nullptr; }
  } active{FSortComparer};
  FSortComparer = &comparer;
  if (Groups)
    sortGroups(Indexed);
  else
    sortRange(walkFixedRows(), RowCount() - FFixedFooters - 1, Indexed);
  if (Navigation.MoveRowOnSort) {
    if (SortRow >= 0 && SortRow < RowCount()) moveToRow(*this, SortRow);
    FOldRowSel = -1;
  }
}

void TExtStringGrid::QSort() {
  FSortIndexes.Clear();
  runSort(false, false);
  if (OnRowUpdate && !Navigation.MoveRowOnSort) OnRowUpdate(this, Row(), Row());
}

void TExtStringGrid::QSortIndexed() {
  runSort(true, false);
}

void TExtStringGrid::QSortGroup() {
  runSort(false, true);
}

void TExtStringGrid::QSortGroupIndexed() {
  runSort(true, true);
}

void TExtStringGrid::QUnSort() {
  if (FSortRowXRef.Count() != RowCount()) return;
  FUnSortRowXRef.Clear();
  for (int v : FSortRowXRef.Values()) FUnSortRowXRef.Add(v);
  const std::vector<int>& ref = FUnSortRowXRef.Values();
  std::vector<int> order(ref.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ref[static_cast<size_t>(a)] < ref[static_cast<size_t>(b)];
  });
  UpdateScope update(*this);
  FixedColumnKeeper keeper(*this, SortSettings.NormalCellsOnly && FixedCols() > 0);
  applyRowOrder(0, order);
}
