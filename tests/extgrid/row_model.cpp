// The plain list of rows an advanced grid is compared with: what each step should do to the rows,
// worked out on the list alone, then compared with every real row of the grid.
#include "tests/extgrid/row_model.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>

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
  int r = 0;
  for (int i = 0; i < s.fixed; ++i, ++r) {
    g->setCells(1, r, "h" + std::to_string(i));
    g->setCells(2, r, "K" + std::to_string(i));
    g->setCells(3, r, "S" + std::to_string(i));
    g->setCells(4, r, "E" + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i, ++r) {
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

Checked::Checked(TExtStringGrid* g, const GridSetup& s) : g_(g), s_(s) {
  const int real = g->RowCount();
  for (int r = 0; r < real; ++r) {
    Row row = emptyRow();
    for (int c = 0; c < kCols; ++c) row.cells[static_cast<size_t>(c)] = g->Cells(c, r);
    rows_.push_back(row);
  }
}

int Checked::walkFixed(int platformRows) const {
  return s_.always ? std::min(s_.fixed, platformRows) : s_.fixed;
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
      const int r = a.cells[static_cast<size_t>(c)].compare(b.cells[static_cast<size_t>(c)]);
      if (r != 0) return r < 0;
    }
    return false;
  });
  for (int d = first; d <= last; ++d)
    rows_[static_cast<size_t>(idx[static_cast<size_t>(d)])] =
        sorted[static_cast<size_t>(d - first)];
}

void Checked::apply(const std::string& step) {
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
    case 'R': {
      const int d = argAt(step, p);
      int k = argAt(step, p);
      if (d < 0 || d > v.shown) break;
      k = std::min(k, v.shown - d);
      if (k <= 0) break;
      for (int i = d + k - 1; i >= d; --i)
        if (!v.blankAt(i)) rows_.erase(rows_.begin() + v.listAt(i));
      // The grid keeps one row: an empty one, after the hidden rows.
      if (k == v.shown) rows_.push_back(emptyRow());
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
      filter_ = on;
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
    case 'G': {
      const int col = argAt(step, p);
      if (col < g_->FixedCols() || col <= 0 || col >= g_->ColCount()) break;
      groupCol_ = -1;
      subCol_ = -1;
      const int shown = static_cast<int>(shownIndexes().size());
      const int platform = std::max(shown, 1);
      if (shown == 0 || platform - walkFixed(platform) - s_.footers <= 0) break;
      // Grouping sorts by the grouped column first. The blank went before.
      if (g_->SortSettings.AutoSortForGrouping) sortShown(col);
      groupCol_ = col;
      break;
    }
    case 'g':
      groupCol_ = -1;
      subCol_ = -1;
      break;
    case 'S': {
      const int col = argAt(step, p);
      if (col < g_->FixedCols() || col <= 0 || col + 1 >= g_->ColCount()) break;
      // The column sub-grouped already is taken apart first, and with it every node opens.
      if (subCol_ == col) allShown();
      subCol_ = col;
      break;
    }
    case 's': {
      const int col = argAt(step, p);
      // Every node opens first, and with them every hidden row.
      if (col >= 0 && col < g_->ColCount()) {
        allShown();
        if (subCol_ == col) subCol_ = -1;
      }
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
      default:
        failure_ = "unknown step " + step;
        return false;
    }
  } catch (const std::exception& e) {
    failure_ = step + " threw: " + e.what();
    return false;
  }
  if (!compare()) {
    failure_ = "after " + step + ": " + failure_;
    return false;
  }
  return true;
}

std::string Checked::Trace() const {
  std::string s;
  const int real = g_->RowCount() + g_->NumHiddenRows();
  for (int r = 0; r < real; ++r) {
    s += g_->IsHiddenRow(r) ? " [" : " ";
    for (int c = 1; c < g_->ColCount(); ++c) s += (c > 1 ? "|" : "") + g_->AllCells(c, r);
    if (g_->IsHiddenRow(r)) s += "]";
  }
  return s;
}

bool Checked::compare() {
  std::ostringstream why;
  const int shown = g_->RowCount();
  const int want = s_.always ? (shown > s_.fixed ? s_.fixed : shown - 1) : s_.fixed;
  if (g_->FixedRows() != want) why << "FixedRows " << g_->FixedRows() << " for " << want << "; ";
  if (g_->FloatingFooter.Visible != (s_.footers > 0)) why << "floating footer switched; ";
  int hidden = 0;
  for (const Row& r : rows_) hidden += r.hidden;
  if (g_->NumHiddenRows() != hidden)
    why << "hidden rows " << g_->NumHiddenRows() << " for " << hidden << "; ";
  if (!Grouped()) {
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

std::string Checked::RandomStep(std::uint32_t& rnd) {
  const View v(g_);
  const bool roomy = v.real < kMaxRows;
  for (;;) {
    std::string step;
    if (Grouped()) {
      switch (pick(rnd, 6)) {
        case 0:
          step = "G" + std::to_string(1 + pick(rnd, 3));
          break;
        case 1:
        case 2:
          step = "g";
          break;
        case 3:
          // One second level: again on its own column, or on either once there is none.
          step = "S" + std::to_string(subCol_ != -1 ? subCol_ : 1 + pick(rnd, 2));
          break;
        case 4:
          step = "s" + std::to_string(1 + pick(rnd, 2));
          break;
        default:
          step = "U";
          break;
      }
    } else {
      switch (pick(rnd, 16)) {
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
        default:
          step = "s" + std::to_string(1 + pick(rnd, 2));
          break;
      }
    }
    // Without FixedRowAlways the platform lowers the fixed rows for good once no other row
    // shows: the orders keep a row under them.
    if (!s_.always && s_.fixed > 0) {
      const std::vector<Row> rows = rows_;
      const std::vector<Row> cut = cut_;
      const bool filter = filter_;
      const int group = groupCol_;
      const int sub = subCol_;
      apply(step);
      const bool keeps = static_cast<int>(shownIndexes().size()) > s_.fixed + s_.footers;
      rows_ = rows;
      cut_ = cut;
      filter_ = filter;
      groupCol_ = group;
      subCol_ = sub;
      if (!keeps) continue;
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
