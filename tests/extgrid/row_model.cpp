// The plain list of rows an advanced grid is compared with: what each step should do to the rows,
// worked out on the list alone, then compared with every real row of the grid.
#include "tests/extgrid/row_model.h"

#include <QWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>

#include "extgrid/model/rowmarker.h"

namespace rowmodel {
namespace {

constexpr int kCols = 5;
constexpr std::uint64_t kBlankTag = ~std::uint64_t{0};
// The grid grows no further: a longer order finds more, a bigger grid only costs time.
constexpr int kMaxRows = 16;

std::uint32_t next(std::uint32_t& rnd) {
  rnd ^= rnd << 13;
  rnd ^= rnd >> 17;
  rnd ^= rnd << 5;
  return rnd;
}
int pick(std::uint32_t& rnd, int n) {
  return n <= 0 ? 0 : static_cast<int>(next(rnd) % static_cast<std::uint32_t>(n));
}

Row emptyRow() {
  return Row{std::vector<std::string>(kCols), false};
}

// The blank the grid keeps while every row of its own is hidden is no row of the user's: the
// list has none, so the grid's is passed over.
bool isBlank(TExtStringGrid* g, int d) {
  const TGridRowData* row = g->RowData(d);
  if (!row || row->Tag != kBlankTag) return false;
  for (const std::string& c : row->Cells)
    if (!c.empty()) return false;
  for (const TObject* o : row->Objects)
    if (o) return false;
  return true;
}

// The grid's rows as they stand before a step.
struct View {
  int shown = 0;
  int real = 0;
  std::vector<bool> hidden;      // by real row
  std::vector<bool> blank;       // by real row
  std::vector<int> realOf;       // by display row
  std::vector<int> listIndexOf;  // by real row: its place in the list (blanks: the next row's)
  explicit View(TExtStringGrid* g) {
    shown = g->RowCount();
    real = shown + g->NumHiddenRows();
    hidden.resize(static_cast<size_t>(real));
    blank.resize(static_cast<size_t>(real));
    listIndexOf.resize(static_cast<size_t>(real) + 1);
    int k = 0;
    for (int r = 0; r < real; ++r) {
      hidden[static_cast<size_t>(r)] = g->IsHiddenRow(r);
      if (!hidden[static_cast<size_t>(r)]) {
        realOf.push_back(r);
        blank[static_cast<size_t>(r)] = isBlank(g, static_cast<int>(realOf.size()) - 1);
      }
      listIndexOf[static_cast<size_t>(r)] = k;
      if (!blank[static_cast<size_t>(r)]) ++k;
    }
    listIndexOf[static_cast<size_t>(real)] = k;
  }
  bool blankAt(int d) const { return blank[static_cast<size_t>(realOf[static_cast<size_t>(d)])]; }
  int listAt(int d) const {
    return listIndexOf[static_cast<size_t>(realOf[static_cast<size_t>(d)])];
  }
};

// What a real row of the grid is: a data row, or a group or sub-group header (its column).
Item::Kind kindOf(TExtStringGrid* g, int real, int& subCol) {
  const TCellGraphic* node = rowMarker(*g, real);
  subCol = -1;
  if (node && node->CellType == ctSummary) return Item::Summary;
  if (!node || node->CellType != ctNode) return Item::Data;
  subCol = node->CellVar;
  return subCol >= 0 ? Item::Sub : Item::Header;
}

unsigned colBit(int col) {
  return 1u << static_cast<unsigned>(col);
}

// The keys a step writes as numbers: they sort before the texts, by value.
const char* const kNumberKeys[] = {"10", "9", "111"};

// A cell the grid's automatic sort takes for a number: the model writes digits alone.
bool plainNumber(const std::string& s, double& v) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  v = std::stod(s);
  return true;
}

// Two cells of a column as the grid's automatic sort orders them: numbers first by value (equal
// values by their text), then the texts.
int cellOrder(const std::string& a, const std::string& b) {
  double x = 0;
  double y = 0;
  const bool na = plainNumber(a, x);
  const bool nb = plainNumber(b, y);
  if (na != nb) return na ? -1 : 1;
  if (na && x != y) return x < y ? -1 : 1;
  return a.compare(b);
}

int argAt(const std::string& s, size_t& p) {
  size_t used = 0;
  const int v = std::stoi(s.substr(p), &used);
  p += used;
  if (p < s.size() && s[p] == ',') ++p;
  return v;
}

}  // namespace

std::string GridSetup::Name() const {
  std::string n = "Fixed" + std::to_string(fixed);
  if (always) n += "Always";
  if (footers) n += "Footer" + std::to_string(footers);
  if (summary) n += "Summary";
  if (fmt) n += "Fmt";
  if (more) n += "More";
  return n;
}

void Fill(TExtStringGrid* g, const GridSetup& s, std::uint32_t seed) {
  std::uint32_t rnd = seed * 2654435761u + 1;
  g->FixedRowAlways = s.always;
  g->SetColCountEx(kCols);
  g->SetRowCountEx(s.fixed + 5 + s.footers);
  g->SetFixedRowsEx(s.fixed);
  g->SetFixedFooters(s.footers);
  // The footer rows are shown in the floating footer.
  g->FloatingFooter.Visible = s.footers > 0;
  // Rows are copied, cut and pasted whole, the fixed ones too; a paste adds the rows it needs.
  g->Navigation.AllowClipboardAlways = true;
  g->Navigation.AllowClipboardRowGrow = true;
  g->Grouping.Summary = s.summary;
  g->Navigation.AllowFmtClipboard = s.fmt;
  int r = 0;
  // Column 0 holds the numbers the footer sums: a fixed row's would show in the sum.
  for (int i = 0; i < s.fixed; ++i, ++r) {
    g->setCells(0, r, std::to_string(100 * (i + 1)));
    g->setCells(1, r, "h" + std::to_string(i));
    g->setCells(2, r, "K" + std::to_string(i));
    g->setCells(3, r, "S" + std::to_string(i));
    g->setCells(4, r, "E" + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i, ++r) {
    g->setCells(0, r, std::to_string(i + 1));
    g->setCells(1, r, "r" + std::to_string(i));
    g->setCells(2, r, std::string(1, static_cast<char>('a' + pick(rnd, 3))));
    g->setCells(3, r, std::string(1, static_cast<char>('x' + pick(rnd, 2))));
    g->setCells(4, r, "e" + std::to_string(i));
  }
  for (int i = 0; i < s.footers; ++i, ++r) {
    g->setCells(1, r, "f" + std::to_string(i));
    g->setCells(2, r, "Fk");
    g->setCells(3, r, "Fs");
    g->setCells(4, r, "Fe");
  }
  // The filter shows the rows whose key is "a".
  g->OnCustomFilter = [g](TObject*, int ARow, bool& Allow) { Allow = g->Cells(2, ARow) == "a"; };
}

Checked::Checked(TExtStringGrid* g, const GridSetup& s)
    : g_(g), s_(s), fixedNow_(s.fixed), asked_(s.fixed), always_(s.always) {
  const int real = g->RowCount();
  for (int r = 0; r < real; ++r) {
    Row row = emptyRow();
    for (int c = 0; c < kCols; ++c) row.cells[static_cast<size_t>(c)] = g->Cells(c, r);
    rows_.push_back(row);
  }
}

// The fixed rows the grid answers, where every walk of it starts: under FixedRowAlways the rows
// asked for, one at least, and every row while it holds no more.
int Checked::walkFixed(int platformRows) const {
  if (!always_) return fixedNow_;
  return platformRows <= asked_ ? platformRows : std::max(asked_, 1);
}

// The platform's fixed rows FixedRowAlways keeps: the rows asked for as far as the rows allow.
int Checked::alwaysFixed(int platformRows) const {
  return platformRows > asked_ ? asked_ : platformRows - 1;
}

void Checked::switchFilter(bool on, int shown, int rows) {
  filter_ = on;
  if (on)
    filterFixed_ = walkFixed(std::max(shown, 1));
  else if (!always_ && filterFixed_ < rows)
    fixedNow_ = filterFixed_;
}

// The real rows of the grid but the blank it keeps while every row of its own is hidden.
std::vector<int> Checked::realRows() const {
  const View v(g_);
  std::vector<int> rows;
  for (int r = 0; r < v.real; ++r)
    if (!v.blank[static_cast<size_t>(r)]) rows.push_back(r);
  return rows;
}

std::vector<int> Checked::shownIndexes() const {
  std::vector<int> shown;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].hidden) shown.push_back(static_cast<int>(i));
  return shown;
}

// Sorts the shown rows under the fixed ones and above the footer rows as the grid does: stably,
// by the column and those right of it as texts.
void Checked::sortShown(int col) {
  const std::vector<int> idx = shownIndexes();
  const int shown = static_cast<int>(idx.size());
  const int first = walkFixed(std::max(shown, 1));
  const int last = shown - s_.footers - 1;
  if (last <= first) return;
  std::vector<Row> sorted;
  for (int d = first; d <= last; ++d)
    sorted.push_back(rows_[static_cast<size_t>(idx[static_cast<size_t>(d)])]);
  std::stable_sort(sorted.begin(), sorted.end(), [col](const Row& a, const Row& b) {
    for (int c = col; c < kCols; ++c) {
      const int r = cellOrder(a.cells[static_cast<size_t>(c)], b.cells[static_cast<size_t>(c)]);
      if (r != 0) return r < 0;
    }
    return false;
  });
  for (int d = first; d <= last; ++d)
    rows_[static_cast<size_t>(idx[static_cast<size_t>(d)])] =
        sorted[static_cast<size_t>(d - first)];
}

std::vector<int> Checked::shownItems() const {
  std::vector<int> shown;
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i].row.hidden) shown.push_back(static_cast<int>(i));
  return shown;
}

int Checked::listCol(int gridCol) const {
  return gridCol < groupCol_ ? gridCol : gridCol + 1;
}

// A cell of a real row as the grouped grid shows it.
std::string Checked::shownCell(const Item& it, int gridCol) const {
  switch (it.kind) {
    case Item::Header:
      // The caption column: 1, or 2 while column 1 was still there.
      return gridCol == 1 ? it.key : (gridCol == 0 ? it.note : std::string());
    case Item::Sub:
      return gridCol == it.subCol + 1 ? it.key : (gridCol == 0 ? it.note : std::string());
    case Item::Summary:
      return gridCol == 0 ? it.note : std::string();
    case Item::Data:
      break;
  }
  const int c = listCol(gridCol);
  if (it.emptied & colBit(c)) return std::string();
  return it.row.cells[static_cast<size_t>(c)];
}

// The rows sorted (or not) already: a header before each run of one value among the shown rows
// between the fixed and the footer rows; a hidden row stays behind the shown row above it.
void Checked::groupList(int col) {
  const std::vector<int> idx = shownIndexes();
  const int shown = static_cast<int>(idx.size());
  const int first = walkFixed(std::max(shown, 1));
  const int end = shown - s_.footers;
  std::vector<int> displayOf(rows_.size(), -1);
  for (int d = 0; d < shown; ++d) displayOf[static_cast<size_t>(idx[static_cast<size_t>(d)])] = d;
  items_.clear();
  std::string last;
  // A group is open: with summary rows its summary stands before the next shown row that is no
  // row of it (after the hidden rows behind its last one).
  bool open = false;
  int group = -1;
  auto close = [&] {
    if (open && s_.summary) {
      Item sum;
      sum.kind = Item::Summary;
      sum.row = emptyRow();
      items_.push_back(sum);
    }
    open = false;
    group = -1;
  };
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int d = displayOf[i];
    const Row& r = rows_[i];
    if (d >= end) close();
    if (d >= first && d < end && (d == first || r.cells[static_cast<size_t>(col)] != last)) {
      close();
      open = true;
      group = static_cast<int>(items_.size());
      Item h;
      h.kind = Item::Header;
      h.row = emptyRow();
      h.key = r.cells[static_cast<size_t>(col)];
      h.group = group;
      items_.push_back(h);
    }
    if (d >= first && d < end) last = r.cells[static_cast<size_t>(col)];
    Item it;
    it.row = r;
    // The hidden, fixed and footer rows keep their own cell of the column.
    it.own = d < first || d >= end;
    // The others' cells of the column go with it: the headers give back their values alone.
    if (!it.own) {
      it.row.look &= ~colBit(col);
      it.row.props &= ~colBit(col);
    }
    it.stay = r.hidden;
    // A hidden row behind a group's last shown row is in its block; the fixed rows are in none.
    it.group = d >= end || (d >= 0 && d < first) ? -1 : group;
    items_.push_back(it);
  }
  close();
  rows_.clear();
  groupCol_ = col;
  spansLoose_ = false;
}

// The sub-group headers of the column go; each row the level emptied gets its text back, a row
// come in since takes its sub-group's value.
void Checked::subUnGroupList(int col) {
  const int first = walkFixed(std::max(static_cast<int>(items_.size()), 1));
  const int end = static_cast<int>(items_.size()) - s_.footers;
  const unsigned bit = colBit(listCol(col));
  std::string value;
  std::vector<Item> kept;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    Item it = items_[static_cast<size_t>(i)];
    if (it.kind == Item::Sub && it.subCol == col) {
      // The walk starts under the fixed rows: a header that came among them gives no value.
      if (i >= first && i < end) value = it.key;
      continue;
    }
    if (it.kind == Item::Data && (it.emptied & bit)) {
      it.emptied &= ~bit;
    } else if (it.kind == Item::Data && !(it.subKnown & bit) && i >= first && i < end) {
      it.row.cells[static_cast<size_t>(listCol(col))] = value;
    }
    if (it.kind == Item::Data) it.subKnown &= ~bit;
    kept.push_back(it);
  }
  // The last headers gone, the grid keeps one row: an empty one.
  if (kept.empty()) {
    Item blank;
    blank.row = emptyRow();
    kept.push_back(blank);
  }
  items_ = kept;
  subCols_.erase(std::remove(subCols_.begin(), subCols_.end(), col), subCols_.end());
}

void Checked::unGroupList() {
  std::vector<bool> stay;
  for (const Item& it : items_) stay.push_back(it.stay);
  // Every row shows while the sub levels go.
  for (Item& it : items_) it.row.hidden = false;
  while (!subCols_.empty()) subUnGroupList(subCols_.front());
  std::string value;
  rows_.clear();
  for (const Item& it : items_) {
    if (it.kind == Item::Header) value = it.key;
    if (it.kind != Item::Data) continue;
    Row r = it.row;
    if (!it.own) r.cells[static_cast<size_t>(groupCol_)] = value;
    r.hidden = it.stay;
    rows_.push_back(r);
  }
  // Only headers left: the grid keeps one row, an empty one.
  if (rows_.empty()) rows_.push_back(emptyRow());
  items_.clear();
  groupCol_ = -1;
}

void Checked::applyGrouped(const std::string& step) {
  const std::vector<int> shown = shownItems();
  const int n = static_cast<int>(shown.size());
  const char op = step[0];
  size_t p = 1;
  auto dataAt = [&](int d) -> Item* {
    if (d < 0 || d >= n) return nullptr;
    Item& it = items_[static_cast<size_t>(shown[static_cast<size_t>(d)])];
    return it.kind == Item::Data ? &it : nullptr;
  };
  switch (op) {
    case 'g':
      unGroupList();
      break;
    case 'S': {
      const int col = argAt(step, p);
      if (col <= 0 || col + 1 >= g_->ColCount()) break;
      if (std::count(subCols_.begin(), subCols_.end(), col)) subUnGroupList(col);
      subCols_.push_back(col);
      break;
    }
    case 's': {
      const int col = argAt(step, p);
      if (std::count(subCols_.begin(), subCols_.end(), col)) subUnGroupList(col);
      break;
    }
    case 'F': {
      const bool on = step[1] == '+';
      if (on == filter_) break;
      switchFilter(on, n, static_cast<int>(items_.size()));
      // Every row comes back before the filter runs.
      for (Item& it : items_) it.stay = false;
      break;
    }
    case 'R':
    case 'r': {
      const int d = argAt(step, p);
      int k = argAt(step, p);
      if (d < 0 || d > n) break;
      k = std::min(k, n - d);
      std::vector<int> gone;
      for (int i = d; i < d + k; ++i) gone.push_back(i);
      removeMarked(gone, n);
      break;
    }
    case 'D': {
      // The marks between the fixed and the footer rows go.
      std::vector<int> gone;
      const int first = walkFixed(n);
      while (p < step.size()) {
        const int d = argAt(step, p);
        if (d >= first && d < n - s_.footers) gone.push_back(d);
      }
      std::sort(gone.begin(), gone.end());
      gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
      removeMarked(gone, n);
      break;
    }
    case 'I': {
      const int d = std::min(argAt(step, p), n);
      const int k = argAt(step, p);
      if (k <= 0 || d < 0) break;
      const int at = d < n ? shown[static_cast<size_t>(d)] : static_cast<int>(items_.size());
      Item it;
      it.row = emptyRow();
      // Rows put in between a group's header and its last row are in its block.
      if (at < static_cast<int>(items_.size())) {
        const Item& next = items_[static_cast<size_t>(at)];
        if (next.kind != Item::Header) it.group = next.group;
      }
      items_.insert(items_.begin() + at, static_cast<size_t>(k), it);
      break;
    }
    case 'K':
    case 'T': {
      Item* it = dataAt(argAt(step, p));
      if (!it) break;
      clip_.assign(1, {});
      clipProps_.assign(1, 0);
      clipLooks_.assign(1, 0);
      for (int c = 1; c < g_->ColCount(); ++c) {
        const unsigned bit = colBit(listCol(c));
        clip_[0].push_back(shownCell(*it, c));
        if (it->row.props & bit) clipProps_[0] |= colBit(c);
        if (it->row.look & bit) clipLooks_[0] |= colBit(c);
        if (op == 'T') it->row.cells[static_cast<size_t>(listCol(c))].clear();
        if (op == 'T' && s_.fmt) it->row.props &= ~bit;
        if (op == 'T' && s_.fmt) it->row.look &= ~bit;
      }
      break;
    }
    case 'P': {
      Item* it = dataAt(argAt(step, p));
      if (!it || clip_.size() != 1) break;
      for (int c = 1; c < g_->ColCount() && c <= static_cast<int>(clip_[0].size()); ++c) {
        const std::string& text = clip_[0][static_cast<size_t>(c - 1)];
        const bool prop = (clipProps_[0] & colBit(c)) != 0;
        // The grid's own format carries no empty cell: the one pasted on keeps its text.
        if (s_.fmt && text.empty() && !prop) continue;
        it->row.cells[static_cast<size_t>(listCol(c))] = text;
        if (s_.fmt && prop) it->row.props |= colBit(listCol(c));
        // The pasted object's look replaces the cell's.
        if (s_.fmt && prop) {
          it->row.look &= ~colBit(listCol(c));
          if (clipLooks_[0] & colBit(c)) it->row.look |= colBit(listCol(c));
        }
      }
      break;
    }
    case 'O': {
      Item* it = dataAt(argAt(step, p));
      if (!it) break;
      for (int c = 1; c < g_->ColCount(); ++c) {
        it->row.look |= colBit(listCol(c));
        it->row.props |= colBit(listCol(c));
      }
      break;
    }
    case 'n': {
      const int d = argAt(step, p);
      if (d < 0 || d >= n) break;
      Item& it = items_[static_cast<size_t>(shown[static_cast<size_t>(d)])];
      if (it.kind == Item::Data)
        it.row.cells[0] = "7";
      else
        it.note = "7";
      break;
    }
    case 'Y':
      asked_ = argAt(step, p);
      if (!always_) fixedNow_ = asked_;
      // Asked for while filtered, it is what the filter gives back.
      if (filter_) filterFixed_ = asked_;
      lagging_ = false;
      // Headers may stand among the fixed rows now, which no contraction walks.
      spansLoose_ = true;
      break;
    default:
      // Hiding, showing, contracting and sorting inside the groups: taken from the grid after.
      break;
  }
}

// What the list takes from the grid after a step while grouped: which rows are hidden, the rows
// a sub level put in, the order a sort inside the groups gave each group's rows.
void Checked::adoptGrouped(const std::string& step) {
  const std::vector<int> reals = realRows();
  const int real = static_cast<int>(reals.size());
  auto at = [&](size_t i) { return reals[i]; };
  size_t p = 1;
  if (step[0] == 'S' && !subCols_.empty() && subCols_.back() == argAt(step, p)) {
    const int col = subCols_.back();
    const unsigned bit = colBit(listCol(col));
    // The level's summary goes in last, before the footer rows: it may stand next to another.
    int sums = 0;
    for (int r = 0; r < real; ++r) {
      int sumCol = -1;
      sums += kindOf(g_, at(static_cast<size_t>(r)), sumCol) == Item::Summary;
    }
    for (const Item& it : items_) sums -= it.kind == Item::Summary;
    const int newSum = sums == 1 ? g_->RemapRowInv(g_->RowCount() - 1 - g_->FixedFooters()) : -1;
    size_t j = 0;
    for (int r = 0; r < real; ++r, ++j) {
      int sc = -1;
      if (kindOf(g_, at(static_cast<size_t>(r)), sc) == Item::Sub && sc == col &&
          (j >= items_.size() || items_[j].kind != Item::Sub || items_[j].subCol != col)) {
        Item h;
        h.kind = Item::Sub;
        h.row = emptyRow();
        h.subCol = col;
        h.key = g_->AllCells(col + 1, at(static_cast<size_t>(r)));
        h.group = j < items_.size() ? items_[j].group : -1;
        // A sub level's node outside every block contracts on its own.
        if (h.group == -1) spansLoose_ = true;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(j), h);
        continue;
      }
      // The summary after the last sub-group.
      if (kindOf(g_, at(static_cast<size_t>(r)), sc) == Item::Summary &&
          at(static_cast<size_t>(r)) == newSum) {
        Item sum;
        sum.kind = Item::Summary;
        sum.row = emptyRow();
        sum.group = j > 0 ? items_[j - 1].group : -1;
        sum.subCol = col;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(j), sum);
        continue;
      }
      if (j >= items_.size() || items_[j].kind != Item::Data) continue;
      Item& it = items_[j];
      it.subKnown |= bit;
      if (g_->AllCells(col, at(static_cast<size_t>(r))).empty() &&
          !it.row.cells[static_cast<size_t>(listCol(col))].empty())
        it.emptied |= bit;
    }
  }
  if (step[0] == 'X' && static_cast<int>(items_.size()) == real) {
    // Each run of data rows between two headers takes the grid's order of the same rows.
    std::vector<Item> sorted = items_;
    size_t a = 0;
    while (a < items_.size()) {
      size_t b = a;
      while (b < items_.size() && items_[b].kind == Item::Data) ++b;
      std::vector<bool> used(b - a, false);
      for (size_t r = a; r < b; ++r) {
        int sc = -1;
        if (kindOf(g_, at(r), sc) != Item::Data) continue;
        for (size_t i = a; i < b; ++i) {
          if (used[i - a]) continue;
          // Rows that look alike differ in what they keep hidden: a hidden row stays hidden.
          bool same = items_[i].row.hidden == g_->IsHiddenRow(at(r));
          for (int c = 0; c < g_->ColCount() && same; ++c)
            same = shownCell(items_[i], c) == g_->AllCells(c, at(r));
          if (!same) continue;
          used[i - a] = true;
          sorted[r] = items_[i];
          // The blocks count rows: the place, not the row, is in a block.
          sorted[r].group = items_[r].group;
          break;
        }
      }
      a = b == a ? b + 1 : b;
    }
    items_ = sorted;
  }
  for (int r = 0; r < real && r < static_cast<int>(items_.size()); ++r) {
    Item& it = items_[static_cast<size_t>(r)];
    it.row.hidden = g_->IsHiddenRow(at(static_cast<size_t>(r)));
    if (!it.row.hidden) it.stay = false;
  }
}

// The shown items at the listed places (ascending) go; the rows of a header that goes are in no
// block any more.
void Checked::removeMarked(const std::vector<int>& marked, int shown) {
  const std::vector<int> idx = shownItems();
  std::vector<int> ended;
  for (auto i = marked.rbegin(); i != marked.rend(); ++i) {
    if (*i < 0 || *i >= shown) continue;
    const auto at = static_cast<size_t>(idx[static_cast<size_t>(*i)]);
    if (items_[at].kind == Item::Header) ended.push_back(items_[at].group);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  for (Item& it : items_) {
    if (it.group == -1 || std::find(ended.begin(), ended.end(), it.group) == ended.end()) continue;
    it.group = -1;
    // Its sub level's node now stands outside every block and contracts on its own.
    if (it.kind == Item::Sub) spansLoose_ = true;
  }
}

void Checked::apply(const std::string& step) {
  if (step[0] == 'A') {
    const bool on = step[1] == '+';
    const int platform = g_->RowCount();
    if (on && !always_) {
      lagging_ = fixedNow_ != alwaysFixed(platform);
      always_ = true;
    } else if (!on && always_) {
      if (!lagging_) fixedNow_ = alwaysFixed(platform);
      always_ = false;
      lagging_ = false;
    }
    return;
  }
  if (step[0] == 'Z') {
    calcHidden_ = !calcHidden_;
    return;
  }
  if (Grouped() && step[0] != 'G') {
    applyGrouped(step);
    return;
  }
  const View v(g_);
  const char op = step[0];
  size_t p = 1;
  auto allShown = [&] {
    for (Row& r : rows_) r.hidden = false;
  };
  switch (op) {
    case 'N': {
      const int n = std::max(argAt(step, p), 1);
      if (n < v.shown) {
        std::vector<int> gone;
        for (int d = n; d < v.shown; ++d)
          if (!v.blankAt(d)) gone.push_back(v.listAt(d));
        std::vector<Row> cut;
        for (const int i : gone) cut.push_back(rows_[static_cast<size_t>(i)]);
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) rows_.erase(rows_.begin() + *it);
        cut_.insert(cut_.begin(), cut.begin(), cut.end());
      } else {
        for (int i = v.shown; i < n; ++i) {
          if (cut_.empty()) {
            rows_.push_back(emptyRow());
          } else {
            rows_.push_back(cut_.front());
            cut_.erase(cut_.begin());
          }
        }
      }
      break;
    }
    case 'I': {
      int d = argAt(step, p);
      const int k = argAt(step, p);
      if (k <= 0 || d < 0) break;
      d = std::min(d, v.shown);
      // Before the row that stands at d; rows hidden behind the row above stay with it.
      const int at = d < v.shown ? v.listAt(d) : static_cast<int>(rows_.size());
      rows_.insert(rows_.begin() + at, static_cast<size_t>(k), emptyRow());
      break;
    }
    case 'R':
    case 'r': {
      const int d = argAt(step, p);
      int k = argAt(step, p);
      if (d < 0 || d > v.shown) break;
      k = std::min(k, v.shown - d);
      if (k <= 0) break;
      for (int i = d + k - 1; i >= d; --i)
        if (!v.blankAt(i)) rows_.erase(rows_.begin() + v.listAt(i));
      // The grid keeps one row: an empty one of the user's when no row is left, else a blank of
      // its own that goes when the hidden rows come back.
      const bool hiddenLeft =
          std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.hidden; });
      if (k == v.shown && !hiddenLeft) rows_.push_back(emptyRow());
      break;
    }
    case 'D':
    case 'd': {
      // The marks from the fixed rows the grid answers on: removed above the footer rows,
      // cleared down to the last row.
      const int first = walkFixed(v.shown);
      const int end = op == 'D' ? v.shown - s_.footers : v.shown;
      std::vector<int> marked;
      while (p < step.size()) {
        const int d = argAt(step, p);
        if (d >= first && d < end && !v.blankAt(d)) marked.push_back(v.listAt(d));
      }
      std::sort(marked.begin(), marked.end());
      marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
      for (auto i = marked.rbegin(); i != marked.rend(); ++i) {
        Row& r = rows_[static_cast<size_t>(*i)];
        if (op == 'D') {
          rows_.erase(rows_.begin() + *i);
        } else {
          r.cells.assign(kCols, std::string());
          r.props = 0;
          r.look = 0;
        }
      }
      break;
    }
    case 'V': {
      const int d = argAt(step, p);
      rows_[static_cast<size_t>(v.listAt(d))].cells[3] = "v" + std::to_string(written_);
      break;
    }
    case 'B': {
      const int d = argAt(step, p);
      rows_[static_cast<size_t>(v.listAt(d))].props |= colBit(4);
      break;
    }
    case 'O': {
      const int d = argAt(step, p);
      Row& r = rows_[static_cast<size_t>(v.listAt(d))];
      for (int c = 1; c < kCols; ++c) {
        r.look |= colBit(c);
        r.props |= colBit(c);
      }
      break;
    }
    case 'n': {
      const int d = argAt(step, p);
      rows_[static_cast<size_t>(v.listAt(d))].cells[0] = "7";
      break;
    }
    case 'k': {
      const int d = argAt(step, p);
      rows_[static_cast<size_t>(v.listAt(d))].cells[2] = kNumberKeys[written_ % 3];
      break;
    }
    case 'H': {
      const int from = std::max(argAt(step, p), 0);
      const int to = std::min(argAt(step, p), v.real - 1);
      for (int r = from; r <= to; ++r)
        if (!v.blank[static_cast<size_t>(r)])
          rows_[static_cast<size_t>(v.listIndexOf[static_cast<size_t>(r)])].hidden = true;
      break;
    }
    case 'U':
      allShown();
      break;
    case 'F': {
      const bool on = step[1] == '+';
      if (on == filter_) break;
      switchFilter(on, v.shown, static_cast<int>(rows_.size()));
      allShown();
      if (!on) break;
      // Every row is tested: the hidden ones come back first, and the blank goes.
      const std::vector<int> shown = shownIndexes();
      const int platform = std::max(static_cast<int>(shown.size()), 1);
      const int first = walkFixed(platform);
      for (int d = first; d < static_cast<int>(shown.size()) - s_.footers; ++d) {
        Row& r = rows_[static_cast<size_t>(shown[static_cast<size_t>(d)])];
        if (r.cells[2] != "a") r.hidden = true;
      }
      break;
    }
    case 'W': {
      const int d = argAt(step, p);
      Row& r = rows_[static_cast<size_t>(v.listAt(d))];
      r.cells[1] = "w" + std::to_string(written_);
      r.cells[2] = std::string(1, static_cast<char>('a' + written_ % 3));
      break;
    }
    case 'Q':
      // The blank goes first: it is no row to sort.
      sortShown(argAt(step, p));
      break;
    case 'C':
      // Every node opens first, and with them every hidden row; there is no node to close.
      allShown();
      break;
    case 'G': {
      const int col = argAt(step, p);
      if (col < g_->FixedCols() || col <= 0 || col >= g_->ColCount()) break;
      // Grouped already, the grid ungroups first.
      if (Grouped()) {
        unGroupList();
        // The headers gone, the platform lowers its fixed rows as after any removal.
        if (!always_ || lagging_)
          fixedNow_ = std::min(fixedNow_, std::max(static_cast<int>(shownIndexes().size()) - 1, 0));
      }
      const int shown = static_cast<int>(shownIndexes().size());
      const int platform = std::max(shown, 1);
      // The blank goes first: the platform lowers its fixed rows when only they are left.
      if (!always_ || lagging_) fixedNow_ = std::min(fixedNow_, std::max(shown - 1, 0));
      if (shown == 0 || platform - walkFixed(platform) - s_.footers <= 0) break;
      // Grouping sorts by the grouped column first. The blank went before.
      if (g_->SortSettings.AutoSortForGrouping) sortShown(col);
      groupList(col);
      break;
    }
    case 's': {
      const int col = argAt(step, p);
      // Every node opens first, and with them every hidden row.
      if (col >= 0 && col < g_->ColCount()) allShown();
      break;
    }
    case 'K':
    case 'T': {
      const int d = argAt(step, p);
      const int n = p < step.size() ? argAt(step, p) : 1;
      if (d < 0 || d + n > v.shown) break;
      clip_.clear();
      clipProps_.clear();
      clipLooks_.clear();
      for (int i = d; i < d + n; ++i) {
        if (v.blankAt(i)) continue;
        Row& r = rows_[static_cast<size_t>(v.listAt(i))];
        clip_.emplace_back(r.cells.begin() + 1, r.cells.end());
        clipProps_.push_back(r.props & ~colBit(0));
        clipLooks_.push_back(r.look & ~colBit(0));
        if (op == 'T')
          for (size_t c = 1; c < r.cells.size(); ++c) r.cells[c].clear();
        if (op == 'T' && s_.fmt) r.props &= colBit(0);
        if (op == 'T' && s_.fmt) r.look &= colBit(0);
      }
      break;
    }
    case 'P':
    case 'p': {
      const int d = argAt(step, p);
      const int n = static_cast<int>(clip_.size());
      refused_ = false;
      if (d < 0 || d >= v.shown || n == 0) break;
      // The rows past the last the paste needs: before the floating footer's row, else after
      // the last row as a higher count gives them. Without growth none: the text stops above
      // the footer's row or at the last, the own format refuses a block that reaches past (its
      // empty cells do not travel).
      const bool footer = g_->FloatingFooter.Visible;
      const int limit = footer ? v.shown - 1 : v.shown;
      const int grow = op == 'p' ? 0 : std::max(0, d + n - 1 - std::max(d + 1, limit) + 1);
      if (op == 'p' && s_.fmt) {
        for (int i = std::max(limit - d, 0); i < n; ++i) {
          const auto& cells = clip_[static_cast<size_t>(i)];
          refused_ = refused_ || clipProps_[static_cast<size_t>(i)] != 0 ||
                     std::any_of(cells.begin(), cells.end(),
                                 [](const std::string& c) { return !c.empty(); });
        }
        if (refused_) break;
      }
      std::vector<int> at;
      for (int i = d; i < std::min(d + n, limit); ++i) at.push_back(v.listAt(i));
      if (footer) {
        const int from = v.listAt(limit);
        rows_.insert(rows_.begin() + from, static_cast<size_t>(grow), emptyRow());
        for (int i = 0; i < grow; ++i) at.push_back(from + i);
      } else {
        for (int i = 0; i < grow; ++i) {
          at.push_back(static_cast<int>(rows_.size()));
          if (cut_.empty()) {
            rows_.push_back(emptyRow());
          } else {
            rows_.push_back(cut_.front());
            cut_.erase(cut_.begin());
          }
        }
      }
      for (size_t i = 0; i < at.size() && i < clip_.size(); ++i) {
        Row& r = rows_[static_cast<size_t>(at[i])];
        for (size_t c = 1; c < r.cells.size() && c <= clip_[i].size(); ++c) {
          const bool prop = (clipProps_[i] & colBit(static_cast<int>(c))) != 0;
          // The grid's own format carries no empty cell: the one pasted on keeps its text.
          if (s_.fmt && clip_[i][c - 1].empty() && !prop) continue;
          r.cells[c] = clip_[i][c - 1];
          if (s_.fmt && prop) r.props |= colBit(static_cast<int>(c));
          // The pasted object's look replaces the cell's.
          if (s_.fmt && prop) {
            r.look &= ~colBit(static_cast<int>(c));
            r.look |= clipLooks_[i] & colBit(static_cast<int>(c));
          }
        }
      }
      break;
    }
    case 'Y': {
      asked_ = argAt(step, p);
      if (!always_) fixedNow_ = asked_;
      // Asked for while filtered, it is what the filter gives back.
      if (filter_) filterFixed_ = asked_;
      lagging_ = false;
      break;
    }
    default:
      break;
  }
}

bool Checked::Step(const std::string& step) {
  const View v(g_);
  apply(step);
  const char op = step[0];
  size_t p = 1;
  try {
    switch (op) {
      case 'N':
        g_->SetRowCountEx(argAt(step, p));
        break;
      case 'I': {
        const int d = argAt(step, p);
        g_->InsertRows(d, argAt(step, p), true);
        break;
      }
      case 'R': {
        const int d = argAt(step, p);
        g_->RemoveRows(d, argAt(step, p));
        break;
      }
      case 'r': {
        const int d = argAt(step, p);
        g_->RemoveRowsEx(d, argAt(step, p));
        break;
      }
      case 'D':
      case 'd': {
        g_->MouseActions.DisjunctRowSelect = true;
        g_->ClearRowSelect();
        while (p < step.size()) g_->setRowSelect(argAt(step, p), true);
        if (op == 'D')
          g_->RemoveSelectedRows();
        else
          g_->ClearSelection();
        g_->ClearRowSelect();
        g_->MouseActions.DisjunctRowSelect = false;
        break;
      }
      case 'V': {
        const int d = argAt(step, p);
        g_->setCells(3, d, "v" + std::to_string(written_));
        ++written_;
        break;
      }
      case 'B': {
        const int d = argAt(step, p);
        g_->GetCellProperties(4, d)->setBrushColor(clRed);
        break;
      }
      case 'O': {
        const int d = argAt(step, p);
        for (int c = 1; c < g_->ColCount(); ++c) {
          g_->SetAlignments(c, d, taCenter);
          g_->SetFontColors(c, d, clRed);
          g_->GetCellProperties(c, d)->setFontStyle(TFontStyles{fsBold});
        }
        break;
      }
      case 'n':
        g_->setCells(0, argAt(step, p), "7");
        break;
      case 'k': {
        const int d = argAt(step, p);
        g_->setCells(2, d, kNumberKeys[written_ % 3]);
        ++written_;
        break;
      }
      case 'p': {
        const int d = argAt(step, p);
        g_->SetSelectionEx(TGridRect{1, d, 1, d});
        g_->Navigation.AllowClipboardRowGrow = false;
        bool threw = false;
        try {
          g_->PasteSelectionFromClipboard();
        } catch (const std::exception&) {
          threw = true;
        }
        g_->Navigation.AllowClipboardRowGrow = true;
        if (threw && !refused_) throw EExtGridError("the paste without growth was refused");
        if (refused_ && !threw) {
          failure_ = step + " was not refused";
          return false;
        }
        break;
      }
      case 'A':
        g_->FixedRowAlways = step[1] == '+';
        break;
      case 'Z':
        g_->FloatingFooter.CalculateHiddenRows = !g_->FloatingFooter.CalculateHiddenRows;
        break;
      case 'H': {
        const int from = argAt(step, p);
        g_->HideRows(from, argAt(step, p));
        break;
      }
      case 'U':
        g_->UnHideRowList();
        break;
      case 'F':
        g_->SetFilterActive(step[1] == '+');
        break;
      case 'W': {
        const int d = argAt(step, p);
        g_->setCells(1, d, "w" + std::to_string(written_));
        g_->setCells(2, d, std::string(1, static_cast<char>('a' + written_ % 3)));
        ++written_;
        break;
      }
      case 'Q':
        g_->SortSettings.Column = argAt(step, p);
        g_->QSort();
        break;
      case 'G':
        g_->Group(argAt(step, p));
        break;
      case 'g':
        g_->UnGroup();
        break;
      case 'S':
        g_->SubGroup(argAt(step, p));
        break;
      case 's':
        g_->SubUnGroup(argAt(step, p));
        break;
      case 'X':
        g_->SortSettings.Column = argAt(step, p);
        g_->QSortGroup();
        break;
      case 'C':
        g_->ContractAll();
        break;
      case 'K':
      case 'T':
      case 'P': {
        const int d = argAt(step, p);
        const int n = p < step.size() ? argAt(step, p) : 1;
        g_->SetSelectionEx(TGridRect{1, d, op == 'P' ? 1 : g_->ColCount() - 1, d + n - 1});
        if (op == 'K') g_->CopySelectionToClipboard();
        if (op == 'T') g_->CutSelectionToClipboard();
        if (op == 'P') g_->PasteSelectionFromClipboard();
        break;
      }
      case 'E': {
        TGridRect r{};
        r.Left = argAt(step, p);
        r.Top = argAt(step, p);
        r.Right = argAt(step, p);
        r.Bottom = argAt(step, p);
        g_->SetSelectionEx(r);
        break;
      }
      case 'Y': {
        // The count asked for, lowered or raised with FixedRowAlways off for the moment.
        const int n = argAt(step, p);
        const bool always = g_->FixedRowAlways;
        g_->FixedRowAlways = false;
        try {
          g_->SetFixedRowsEx(n);
        } catch (...) {
          g_->FixedRowAlways = always;
          throw;
        }
        g_->FixedRowAlways = always;
        break;
      }
      default:
        failure_ = "unknown step " + step;
        return false;
    }
  } catch (const std::exception& e) {
    // A call that throws fails the order; what it left of the grid is compared all the same.
    const std::string threw = step + " threw: " + e.what();
    if (Grouped()) adoptGrouped(step);
    compare();
    failure_ = threw + (failure_.empty() ? std::string() : "; after it: " + failure_);
    return false;
  }
  if (!always_ || lagging_) fixedNow_ = std::min(fixedNow_, std::max(g_->RowCount() - 1, 0));
  if (Grouped() && op == 'C' && !checkContracted()) {
    failure_ = "after " + step + ": " + failure_;
    return false;
  }
  if (Grouped()) adoptGrouped(step);
  if (!compare() || !checkFooter() || !checkLooks()) {
    failure_ = "after " + step + ": " + failure_;
    return false;
  }
  return true;
}

namespace {
// A cell's number as the footer reads it: a point or a comma before the decimals.
bool numberOf(std::string text, double& v) {
  std::replace(text.begin(), text.end(), ',', '.');
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, v);
  return !text.empty() && ec == std::errc() && at == end;
}
}  // namespace

// The footer's sum of column 0, computed now, against the list's: every row neither among the
// fixed rows the grid answers nor the last shown one, hidden rows with CalculateHiddenRows. The
// sum's text then stands in the list's last shown row, as in the grid's.
bool Checked::checkFooter() {
  if (s_.footers == 0 || !g_->FloatingFooter.Visible) return true;
  const View v(g_);
  for (int d = 0; d < v.shown; ++d)
    if (v.blankAt(d)) return true;
  const int last = v.shown - 1;
  const int first = walkFixed(v.shown);
  // Every real row with its place among the shown ones (-1 hidden), as the list holds them.
  std::vector<std::pair<Row*, int>> rows;
  Item* footer = nullptr;
  Row* footerRow = nullptr;
  if (Grouped()) {
    const std::vector<int> shown = shownItems();
    if (static_cast<int>(shown.size()) != v.shown) return true;
    std::vector<int> place(items_.size(), -1);
    for (size_t d = 0; d < shown.size(); ++d)
      place[static_cast<size_t>(shown[d])] = static_cast<int>(d);
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].kind != Item::Data) continue;
      rows.emplace_back(&items_[i].row, place[i]);
    }
    footer = &items_[static_cast<size_t>(shown.back())];
    // The footer's own row is a header or summary only when the footer rows went.
    if (footer->kind != Item::Data) return true;
    footerRow = &footer->row;
  } else {
    const std::vector<int> shown = shownIndexes();
    if (static_cast<int>(shown.size()) != v.shown) return true;
    std::vector<int> place(rows_.size(), -1);
    for (size_t d = 0; d < shown.size(); ++d)
      place[static_cast<size_t>(shown[d])] = static_cast<int>(d);
    for (size_t i = 0; i < rows_.size(); ++i) rows.emplace_back(&rows_[i], place[i]);
    footerRow = &rows_[static_cast<size_t>(shown.back())];
  }
  double want = 0;
  int wantCount = 0;
  for (const auto& [row, d] : rows) {
    if (d == -1 && !calcHidden_) continue;
    if (d != -1 && (d < first || d == last)) continue;
    ++wantCount;
    double x = 0;
    if (numberOf(row->cells[0], x)) want += x;
  }
  const bool had = g_->HasCellProperties(0, last);
  TCellProperties* cp = g_->GetCellProperties(0, last);
  std::string count;
  std::string got;
  try {
    cp->setCalcType(acCOUNT);
    g_->CalcFooter(0);
    count = g_->Cells(0, last);
    cp->setCalcType(acSUM);
    g_->CalcFooter(0);
    got = g_->Cells(0, last);
  } catch (const std::exception& e) {
    failure_ = std::string("the footer's sum threw: ") + e.what();
    return false;
  }
  double counted = 0;
  if (!numberOf(count, counted) || counted != wantCount) {
    std::ostringstream why;
    why << "footer's count \"" << count << "\" for " << wantCount << "\n   grid:" << Trace();
    failure_ = why.str();
    return false;
  }
  if (had)
    g_->GetCellProperties(0, last)->setCalcType(acNONE);
  else
    g_->ClearPropCell(0, last);
  double sum = 0;
  if (!numberOf(got, sum) || std::fabs(sum - want) > 1e-6) {
    std::ostringstream why;
    why << "footer's sum \"" << got << "\" for " << want << "\n   grid:" << Trace();
    failure_ = why.str();
    return false;
  }
  footerRow->cells[0] = got;
  return true;
}

// Every shown row's cells that a step gave the look still carry it, wherever grouping,
// sorting, the filter and the clipboard took them.
bool Checked::checkLooks() {
  const View v(g_);
  std::vector<const Row*> rows;
  if (Grouped()) {
    for (const int i : shownItems()) {
      const Item& it = items_[static_cast<size_t>(i)];
      rows.push_back(it.kind == Item::Data ? &it.row : nullptr);
    }
  } else {
    for (const int i : shownIndexes()) rows.push_back(&rows_[static_cast<size_t>(i)]);
  }
  if (static_cast<int>(rows.size()) != v.shown) return true;
  for (int d = 0; d < v.shown; ++d) {
    const Row* row = rows[static_cast<size_t>(d)];
    if (!row || !row->look) continue;
    for (int c = 1; c < g_->ColCount(); ++c) {
      if (!(row->look & colBit(Grouped() ? listCol(c) : c))) continue;
      const TCellProperties* cp =
          g_->HasCellProperties(c, d) ? g_->GetCellProperties(c, d) : nullptr;
      if (cp && cp->Alignment() == taCenter && cp->FontColor() == clRed &&
          cp->FontStyle().Contains(fsBold))
        continue;
      failure_ = "row " + std::to_string(d) + " column " + std::to_string(c) +
                 " lost its look\n   grid:" + Trace();
      return false;
    }
  }
  return true;
}

// After a contraction while grouped: each group's rows hidden, no header, no row of no block
// and no footer row. With headers among the fixed rows or sub-group nodes outside every group,
// only the headers and the groups' summaries must stay shown.
bool Checked::checkContracted() {
  const std::vector<int> reals = realRows();
  if (reals.size() != items_.size()) return true;
  // The walk starts under the fixed rows: a header among them contracts nothing.
  const int first = walkFixed(static_cast<int>(items_.size()));
  std::vector<int> walked;
  bool loose = spansLoose_;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].kind != Item::Header) continue;
    if (static_cast<int>(i) >= first)
      walked.push_back(items_[i].group);
    else  // its sub levels' nodes under the fixed rows contract on their own
      loose = true;
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    const bool hidden = g_->IsHiddenRow(reals[i]);
    const bool never = it.kind == Item::Header ||
                       (it.kind == Item::Summary && it.subCol == -1 && it.group == -1) ||
                       static_cast<int>(i) < first;
    const bool want = !never && it.group != -1 &&
                      std::find(walked.begin(), walked.end(), it.group) != walked.end();
    if (hidden ? !never && (loose || want) : (loose || !want)) continue;
    std::ostringstream why;
    why << "contraction " << (hidden ? "hid" : "left shown") << " row " << reals[i]
        << "\n   grid:" << Trace();
    failure_ = why.str();
    return false;
  }
  return true;
}

std::string Checked::Trace() const {
  std::string s;
  const int real = g_->RowCount() + g_->NumHiddenRows();
  for (int r = 0; r < real; ++r) {
    s += g_->IsHiddenRow(r) ? " [" : " ";
    int sc = -1;
    const Item::Kind kind = kindOf(g_, r, sc);
    if (kind != Item::Data) s += kind == Item::Header ? "#" : "##";
    for (int c = 1; c < g_->ColCount(); ++c) s += (c > 1 ? "|" : "") + g_->AllCells(c, r);
    if (g_->IsHiddenRow(r)) s += "]";
  }
  return s;
}

bool Checked::compare() {
  std::ostringstream why;
  const int shown = g_->RowCount();
  // FixedRowAlways switched on over a lowered count gives the asked count back with the next
  // change of the rows.
  if (lagging_ && g_->FixedRows() == alwaysFixed(shown)) lagging_ = false;
  const int want = always_ && !lagging_ ? alwaysFixed(shown) : fixedNow_;
  if (g_->FixedRows() != want) why << "FixedRows " << g_->FixedRows() << " for " << want << "; ";
  if (g_->GetFixedRowsEx() != walkFixed(shown))
    why << "answers " << g_->GetFixedRowsEx() << " fixed rows for " << walkFixed(shown) << "; ";
  if (g_->FloatingFooter.Visible != (s_.footers > 0)) why << "floating footer switched; ";
  int hidden = 0;
  for (const Row& r : rows_) hidden += r.hidden;
  if (!Grouped() && g_->NumHiddenRows() != hidden)
    why << "hidden rows " << g_->NumHiddenRows() << " for " << hidden << "; ";
  if (Grouped()) {
    compareGrouped(why);
  } else {
    const View v(g_);
    std::vector<Row> got;
    for (int r = 0; r < v.real; ++r) {
      if (v.blank[static_cast<size_t>(r)]) continue;
      Row row = emptyRow();
      row.hidden = v.hidden[static_cast<size_t>(r)];
      for (int c = 0; c < kCols; ++c) row.cells[static_cast<size_t>(c)] = g_->AllCells(c, r);
      got.push_back(row);
    }
    if (g_->ColCount() != kCols) why << "ColCount " << g_->ColCount() << "; ";
    if (got != rows_) {
      auto text = [](const std::vector<Row>& rows) {
        std::string s;
        for (const Row& r : rows) {
          s += r.hidden ? " [" : " ";
          for (int c = 1; c < kCols; ++c) s += (c > 1 ? "|" : "") + r.cells[static_cast<size_t>(c)];
          if (r.hidden) s += "]";
        }
        return s;
      };
      why << "rows\n   grid:" << text(got) << "\n   list:" << text(rows_);
    }
  }
  failure_ = why.str();
  return failure_.empty();
}

// Every real row of the grouped grid against the list: headers where the list has them with its
// value, every cell of every other row as the grid shows it.
bool Checked::compareGrouped(std::ostringstream& why) {
  const std::vector<int> reals = realRows();
  const int real = static_cast<int>(reals.size());
  const std::ostringstream::pos_type start = why.tellp();
  if (g_->ColCount() != kCols - 1) why << "ColCount " << g_->ColCount() << "; ";
  if (real != static_cast<int>(items_.size()))
    why << "real rows " << real << " for " << items_.size() << "; ";
  for (int i = 0; i < real && i < static_cast<int>(items_.size()); ++i) {
    const Item& it = items_[static_cast<size_t>(i)];
    const int r = reals[static_cast<size_t>(i)];
    int sc = -1;
    const Item::Kind kind = kindOf(g_, r, sc);
    if (kind != it.kind || (kind == Item::Sub && sc != it.subCol)) {
      why << "row " << r << " is no row of its kind; ";
      break;
    }
    for (int c = 0; c < g_->ColCount() && c < kCols - 1; ++c)
      if (g_->AllCells(c, r) != shownCell(it, c)) {
        why << "row " << r << " column " << c << " \"" << g_->AllCells(c, r) << "\" for \""
            << shownCell(it, c) << "\"; ";
        break;
      }
  }
  if (why.tellp() == start) return true;
  std::string list;
  for (const Item& it : items_) {
    list += it.row.hidden ? " [" : " ";
    if (it.kind != Item::Data) list += it.kind == Item::Header ? "#" : "##";
    for (int c = 1; c < kCols - 1; ++c) list += (c > 1 ? "|" : "") + shownCell(it, c);
    if (it.row.hidden) list += "]";
  }
  why << "\n   grid:" << Trace() << "\n   list:" << list;
  return false;
}

std::string Checked::RandomStep(std::uint32_t& rnd) {
  const View v(g_);
  const bool roomy = v.real < kMaxRows;
  // A selection that may reach past the last row and column.
  auto selection = [&] {
    const int c = pick(rnd, kCols), r = pick(rnd, v.shown + 3);
    return "E" + std::to_string(c) + "," + std::to_string(r) + "," +
           std::to_string(c + pick(rnd, 3)) + "," + std::to_string(r + pick(rnd, 4));
  };
  // The fixed rows asked for, fewer than the rows; not while the blank stands among them, which
  // the platform would count as a row until it goes.
  const bool blankShown = std::find(v.blank.begin(), v.blank.end(), true) != v.blank.end();
  auto fixedAsked = [&] {
    return blankShown ? std::string("U") : "Y" + std::to_string(pick(rnd, std::min(3, v.shown)));
  };
  // Two rows of the disjunct selection, none of them the blank; Min rows stay at least.
  auto twoMarked = [&](char op, int shown, int min) {
    if (shown < min || blankShown) return std::string();
    const int a = pick(rnd, shown);
    const int b = pick(rnd, shown);
    if (a == b) return std::string();
    return std::string(1, op) + std::to_string(std::min(a, b)) + "," +
           std::to_string(std::max(a, b));
  };
  // A fixed or footer row (display row) by its place among them, or -1.
  auto fixedOrFooter = [&](int shown) {
    const int first = std::min(walkFixed(std::max(shown, 1)), shown);
    const int k = pick(rnd, first + s_.footers);
    const int d = k < first ? k : shown - s_.footers + (k - first);
    return d >= 0 && d < shown ? d : -1;
  };
  // The steps of the setups that take more: looks on the fixed and footer rows, pastes without
  // growth, numbers among the keys, numbers in the rows grouping puts in.
  auto moreStep = [&]() -> std::string {
    if (Grouped()) {
      const std::vector<int> shown = shownItems();
      const int n = static_cast<int>(shown.size());
      auto dataAt = [&](int d) {
        return d >= 0 && d < n &&
               items_[static_cast<size_t>(shown[static_cast<size_t>(d)])].kind == Item::Data;
      };
      switch (pick(rnd, 4)) {
        case 0: {
          const int d = fixedOrFooter(n);
          return dataAt(d) ? "O" + std::to_string(d) : std::string();
        }
        case 1: {
          const int d = pick(rnd, n);
          return d < n && !dataAt(d) ? "n" + std::to_string(d) : std::string();
        }
        case 2:
          return filter_ ? "F-" : "F+";
        default:
          return "S" + std::to_string(1 + pick(rnd, 2));
      }
    }
    switch (pick(rnd, 5)) {
      case 0: {
        const int d = fixedOrFooter(v.shown);
        return d >= 0 && !v.blankAt(d) ? "O" + std::to_string(d) : std::string();
      }
      case 1: {
        const int d = pick(rnd, v.shown);
        if (clip_.empty() || clip_[0].size() != kCols - 1) return std::string();
        const int end = std::min(d + static_cast<int>(clip_.size()), v.shown);
        for (int i = d; i < end; ++i)
          if (v.blankAt(i)) return std::string();
        return "p" + std::to_string(d);
      }
      case 2: {
        const int d = pick(rnd, v.shown);
        return v.blankAt(d) ? std::string() : "k" + std::to_string(d);
      }
      case 3:
        return "Q" + std::to_string(1 + pick(rnd, 2));
      default:
        return "G2";
    }
  };
  for (;;) {
    std::string step;
    if (s_.more && pick(rnd, 3) == 0) {
      step = moreStep();
      if (step.empty()) continue;
      return step;
    }
    if (Grouped()) {
      const std::vector<int> shown = shownItems();
      const int n = static_cast<int>(shown.size());
      auto dataAt = [&](int d) {
        return d < n &&
               items_[static_cast<size_t>(shown[static_cast<size_t>(d)])].kind == Item::Data;
      };
      switch (pick(rnd, 20)) {
        case 17:
          if (s_.footers == 0) continue;
          step = "Z";
          break;
        case 18:
          step = twoMarked('D', n, 4);
          if (step.empty()) continue;
          break;
        case 19: {
          const int d = pick(rnd, n);
          const int k = std::min(1 + pick(rnd, 2), n - d);
          if (k >= n) continue;
          step = "r" + std::to_string(d) + "," + std::to_string(k);
          break;
        }
        case 15:
          step = selection();
          break;
        case 16:
          step = fixedAsked();
          break;
        case 0:
          step = "G" + std::to_string(1 + pick(rnd, 3));
          break;
        case 1:
          step = "g";
          break;
        case 2:
        case 3:
          // Two levels at most, on the two columns that have one right of them.
          step = "S" + std::to_string(1 + pick(rnd, 2));
          break;
        case 4:
          step = "s" + std::to_string(1 + pick(rnd, 2));
          break;
        case 5:
          step = "U";
          break;
        case 6: {
          const int from = pick(rnd, v.real);
          step = "H" + std::to_string(from) + "," + std::to_string(from + pick(rnd, 3));
          break;
        }
        case 7:
          step = filter_ ? "F-" : "F+";
          break;
        case 8:
          step = "C";
          break;
        case 9:
          step = "X" + std::to_string(1 + pick(rnd, 3));
          break;
        case 10: {
          // One row stays at least.
          const int d = pick(rnd, n);
          const int k = std::min(1 + pick(rnd, 2), n - d);
          if (k >= n) continue;
          step = "R" + std::to_string(d) + "," + std::to_string(k);
          break;
        }
        case 11:
          if (!roomy) continue;
          step = "I" + std::to_string(pick(rnd, n + 1)) + "," + std::to_string(1 + pick(rnd, 2));
          break;
        default: {
          // Whole data rows, while no sub level empties a cell of them.
          const int d = pick(rnd, n);
          if (!subCols_.empty() || !dataAt(d)) continue;
          const int kind = pick(rnd, 3);
          if (kind == 2 && (clip_.size() != 1 || clip_[0].size() != 3 || d >= n - s_.footers))
            continue;
          step = std::string(1, "KTP"[kind]) + std::to_string(d);
          break;
        }
      }
    } else {
      switch (pick(rnd, 28)) {
        case 21:
          step = always_ ? "A-" : "A+";
          break;
        case 22:
          if (s_.footers == 0) continue;
          step = "Z";
          break;
        case 23:
        case 24: {
          const int d = pick(rnd, v.shown);
          if (v.blankAt(d)) continue;
          step = std::string(1, "VB"[pick(rnd, 2)]) + std::to_string(d);
          break;
        }
        case 25:
        case 26:
          step = twoMarked("Dd"[pick(rnd, 2)], v.shown, 3);
          if (step.empty()) continue;
          break;
        case 27:
          step = "r" + std::to_string(pick(rnd, v.shown)) + "," + std::to_string(1 + pick(rnd, 3));
          break;
        case 18:
          step = selection();
          break;
        case 19:
          step = fixedAsked();
          break;
        case 20: {
          // Rows copied or cut together, none of them the blank.
          const int d = pick(rnd, v.shown);
          const int n = 2 + pick(rnd, 2);
          if (!roomy || d + n > v.shown) continue;
          bool blank = false;
          for (int i = d; i < d + n; ++i) blank = blank || v.blankAt(i);
          if (blank) continue;
          step = std::string(1, "KT"[pick(rnd, 2)]) + std::to_string(d) + "," + std::to_string(n);
          break;
        }
        case 0:
        case 1:
          step = "N" + std::to_string(1 + pick(rnd, roomy ? v.shown + 3 : v.shown));
          break;
        case 2:
        case 3:
          if (!roomy) continue;
          step =
              "I" + std::to_string(pick(rnd, v.shown + 1)) + "," + std::to_string(1 + pick(rnd, 2));
          break;
        case 4:
        case 5:
          step = "R" + std::to_string(pick(rnd, v.shown)) + "," + std::to_string(1 + pick(rnd, 3));
          break;
        case 6:
        case 7:
        case 8: {
          const int from = pick(rnd, v.real);
          step = "H" + std::to_string(from) + "," + std::to_string(from + pick(rnd, 3));
          break;
        }
        case 9: {
          // Every row under the fixed ones.
          step = "H" + std::to_string(s_.fixed) + "," + std::to_string(v.real - 1);
          break;
        }
        case 10:
          step = "U";
          break;
        case 11:
          step = filter_ ? "F-" : "F+";
          break;
        case 12:
          step = "G" + std::to_string(1 + pick(rnd, 3));
          break;
        case 13:
          step = "Q" + std::to_string(1 + pick(rnd, 3));
          break;
        case 14: {
          const int d = pick(rnd, v.shown);
          if (v.blankAt(d)) continue;
          step = "W" + std::to_string(d);
          break;
        }
        case 15:
          step = "s" + std::to_string(1 + pick(rnd, 2));
          break;
        default: {
          const int d = pick(rnd, v.shown);
          if (v.blankAt(d)) continue;
          const int kind = pick(rnd, 3);
          if (kind == 2) {
            if (clip_.empty() || clip_[0].size() != kCols - 1 || d >= v.shown - s_.footers)
              continue;
            // The rows pasted into are none of them the blank.
            bool blank = false;
            const int limit = v.shown - s_.footers;
            for (int i = d; i < std::min(d + static_cast<int>(clip_.size()), limit); ++i)
              blank = blank || v.blankAt(i);
            if (blank) continue;
          }
          step = std::string(1, "KTP"[kind]) + std::to_string(d);
          break;
        }
      }
    }
    return step;
  }
}

namespace {
std::string orderText(const std::vector<std::string>& steps) {
  std::string s = "{";
  for (size_t i = 0; i < steps.size(); ++i) s += (i ? ", \"" : "\"") + steps[i] + "\"";
  return s + "}";
}
}  // namespace

std::string Run(const GridSetup& s, std::uint32_t seed, const std::vector<std::string>& steps) {
  std::string failure;
  {
    QWidget host;
    host.resize(600, 400);
    auto* g = new TExtStringGrid(&host);
    Fill(g, s, seed);
    Checked c(g, s);
    const bool trace = std::getenv("EXTGRID_MODEL_TRACE") != nullptr;
    for (size_t i = 0; i < steps.size() && failure.empty(); ++i) {
      if (trace) std::cerr << steps[i] << ":" << c.Trace() << "\n";
      if (!c.Step(steps[i]))
        failure = c.Failure() + "\n  order: " +
                  orderText(std::vector<std::string>(steps.begin(), steps.begin() + i + 1));
    }
  }
  return failure;
}

std::string RunRandom(const GridSetup& s, std::uint32_t seed, int count) {
  std::string failure;
  std::vector<std::string> steps;
  {
    QWidget host;
    host.resize(600, 400);
    auto* g = new TExtStringGrid(&host);
    Fill(g, s, seed);
    Checked c(g, s);
    std::uint32_t rnd = seed * 2246822519u + 7;
    for (int i = 0; i < count && failure.empty(); ++i) {
      steps.push_back(c.RandomStep(rnd));
      if (!c.Step(steps.back())) failure = c.Failure();
    }
    // The grid goes too: whatever the order left, its end must not throw.
  }
  if (failure.empty()) return failure;
  return s.Name() + " seed " + std::to_string(seed) + ": " + failure +
         "\n  order: " + orderText(steps);
}

}  // namespace rowmodel
