/*
 * Compares two rows of one column by the column's sort style, caching everything it derives from a
 * cell: text, upper-cased or stripped text, number, date, detected kind, collation key, image
 * index or check state. A Column holds these caches as vectors indexed by row, and a bit mask per
 * row in have tells which entries are filled. A comparer keeps one Column for each column it is
 * asked about, and on destruction hands up to four of them to a shared spare list so the next
 * comparer reuses their buffers. Prefill computes a range ahead of time, and OrdinalTexts exposes
 * the raw texts when byte order is the whole rule. Cached entries are never invalidated during a
 * comparer's life.
 */
#include "extgrid/search/sortcompare.h"

#include <algorithm>
#include <charconv>

#include "gridbase/EsgSpin.h"
#include "gridbase/ExtUtil.h"
#include "platform/collate.h"
#include "platform/sysutils.h"

namespace {
// Bits of Column::have. kUpper and kStripped both fill alt, and kInt and kIsNumber both fill ints;
// no column style reaches both helpers of a pair.
enum : std::uint16_t {
  kText = 1,
  kAuto = 2,
  kNumber = 4,
  kDate = 8,
  kUpper = 16,
  kStripped = 32,
  kKey = 64,
  kInt = 128,
  kIsNumber = 256
};

// Collapses string compare results to exactly −1, 0 or 1, because the sort lambdas test a result
// for equality with the direction.
int sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

template <class T>
int order(T a, T b) {
  // Uses only <, so values that compare neither way, such as a NaN, tie.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Where the cells of one kind stand among the others in a column of several kinds.
int kindRank(TSortStyle s) {
  // Numbers come first, then dates, then text and every other kind, then check boxes.
  switch (s) {
    case ssNumeric:
      return 0;
    case ssDate:
      return 1;
    case ssCheckBox:
      return 3;
    default:
      return 2;
  }
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Optional sign, digits with one "." and an optional exponent, blanks around.
bool parseNumber(const std::string& s, double& v) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  // An empty or all-blank text counts as a successfully parsed 0.
  if (b == e) {
    v = 0;
    return true;
  }
  // A leading '+' is skipped by hand; '-' is left for from_chars. For example, " +1.5e3 " parses
  // as 1500.
  if (s[b] == '+') ++b;
  const char* first = s.data() + b;
  const char* last = s.data() + e;
  const auto res = std::from_chars(first, last, v);
  // The whole trimmed text must be consumed, so "12abc" fails.
  return res.ec == std::errc() && res.ptr == last;
}

void eraseFirst(std::string& s, const std::string& part) {
  // Only the first occurrence is removed, wherever it stands in the text.
  if (part.empty()) return;
  const size_t p = s.find(part);
  if (p != std::string::npos) s.erase(p, part.size());
}

TDateTime dateOf(const std::string& s, TSortStyle style) {
  if (s.empty()) return 0;
  try {
    // The two short-date styles use their own converters. Otherwise the text is tried as a date,
    // then as a date, a blank and a time added together, then as a time alone. Anything else, or a
    // converter that throws, gives 0.
    if (style == ssShortDateEU) return StrToShortDateEU(s);
    if (style == ssShortDateUS) return StrToShortdateUS(s);
    TDateTime d = 0;
    if (IsDate(s, d)) return d;
    const size_t blank = s.find(' ');
    TDateTime t = 0;
    if (blank != std::string::npos && IsDate(s.substr(0, blank), d) &&
        TryStrToTime(s.substr(blank + 1), t))
      return d + t;
    if (TryStrToTime(s, t)) return t;
  } catch (const std::exception&) {
    // A date that does not convert counts as 0.
  }
  return 0;
}
}  // namespace

struct TSortComparer::Column {
  int col = 0;
  TSortStyle style = ssAlphabetic;
  std::string prefix;
  std::string suffix;
  std::vector<std::uint16_t> have;
  std::vector<std::string> text;
  std::vector<std::string> alt;  // upper-cased or stripped text, as the style needs
  std::vector<TSortStyle> autoStyle;
  std::vector<double> value;
  std::vector<double> dates;
  std::vector<char> valueOk;
  std::vector<int> ints;
  std::vector<std::optional<QCollatorSortKey>> keys;

  // What the column's style may ask of a cell besides its text.
  enum Need : std::uint8_t {
    kNeedAlt = 1,
    kNeedAuto = 2,
    kNeedNumber = 4,
    kNeedDate = 8,
    kNeedInt = 16,
    kNeedKey = 32
  };
  std::uint8_t needs = 0;
  // Picks the vectors reach must grow for this style. The alphanumeric styles also need alt,
  // because a pair that is not all numbers falls back to the case-insensitive compare, which fills
  // alt.
  void chooseNeeds() {
    switch (style) {
      case ssAutomatic:
        needs = kNeedAuto | kNeedNumber | kNeedDate | kNeedInt;
        break;
      case ssAlphaNumeric:
      case ssAlphaNumericNoCase:
        needs = kNeedAlt | kNeedNumber | kNeedInt;
        break;
      case ssAlphaNoCase:
      case ssHTML:
        needs = kNeedAlt;
        break;
      case ssNumeric:
      case ssFinancial:
        needs = kNeedNumber;
        break;
      case ssDate:
      case ssShortDateEU:
      case ssShortDateUS:
        needs = kNeedDate;
        break;
      case ssAnsiAlphaCase:
      case ssAnsiAlphaNoCase:
      case ssUnicode:
        needs = kNeedKey;
        break;
      case ssImages:
      case ssCheckBox:
        needs = kNeedInt;
        break;
      default:
        needs = 0;
        break;
    }
  }
  // Ready for another column: nothing known of any cell, the buffers kept.
  void reset() {
    // Clears what is known about each cell but keeps the vectors' contents and sizes, so a spare
    // column reallocates only when it must grow.
    std::fill(have.begin(), have.end(), 0);
    reached = 0;
    prefix.clear();
    suffix.clear();
    needs = 0;
  }
  // Every vector the style uses reaches row r; done before a comparison takes references into
  // them.
  void reach(int r) {
    // Vectors never shrink, so a reused spare column may be longer than the grid.
    if (r < reached) return;
    const size_t n = static_cast<size_t>(r) + 1;
    grow(have, n);
    grow(text, n);
    if (needs & kNeedAlt) grow(alt, n);
    if (needs & kNeedAuto) grow(autoStyle, n);
    if (needs & kNeedNumber) {
      grow(value, n);
      grow(valueOk, n);
    }
    if (needs & kNeedDate) grow(dates, n);
    if (needs & kNeedInt) grow(ints, n);
    if (needs & kNeedKey) grow(keys, n);
    reached = r + 1;
  }
  template <class T>
  static void grow(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
  }
  int reached = 0;
  template <class T>
  static T& at(std::vector<T>& v, int r) {
    return v[static_cast<size_t>(r)];
  }
};

namespace {
// Columns of finished comparers, kept so that the next sort finds its buffers in place.
std::vector<std::unique_ptr<TSortComparer::Column>>& spareColumns() {
  static std::vector<std::unique_ptr<TSortComparer::Column>> spare;
  return spare;
}
}  // namespace

TSortComparer::TSortComparer(TExtStringGrid& grid) : grid_(grid) {}

TSortComparer::~TSortComparer() {
  auto& spare = spareColumns();
  // Columns beyond the fourth spare are freed with the comparer.
  for (auto& c : columns_)
    if (spare.size() < 4) spare.push_back(std::move(c));
}

TSortComparer::Column& TSortComparer::column(int Col) {
  // Runs of comparisons usually stay on one column, so the last one found is checked first.
  if (last_ && last_->col == Col) return *last_;
  for (auto& c : columns_)
    if (c->col == Col) return *(last_ = c.get());
  std::unique_ptr<Column> c;
  auto& spare = spareColumns();
  if (!spare.empty()) {
    c = std::move(spare.back());
    spare.pop_back();
    c->reset();
  } else {
    c = std::make_unique<Column>();
  }
  c->col = Col;
  // The style starts as automatic or alphabetic, and GetColFormat may replace it and sets the
  // column's prefix and suffix.
  c->style = grid_.SortSettings.AutoFormat ? ssAutomatic : ssAlphabetic;
  grid_.GetColFormat(Col, c->style, c->prefix, c->suffix);
  c->chooseNeeds();
  // Every vector is sized for all rows at once, so later reach calls normally do not reallocate.
  c->reach(grid_.RowCount() - 1);
  columns_.push_back(std::move(c));
  return *(last_ = columns_.back().get());
}

const std::string& TSortComparer::text(Column& c, int r) {
  c.reach(r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  std::string& t = c.text[static_cast<size_t>(r)];
  if (!(h & kText)) {
    // The cell text is read once into the cached string and reused for every later comparison of
    // this row.
    grid_.CellTextInto(c.col, r, t);
    h |= kText;
  }
  return t;
}

// Sets the kind of a cell under the automatic style, in this order: a check-box cell type, a
// number according to IsType, then a date. A date has DateSeparator at index 1 or 2 with a digit
// on each side, for example two digits, the separator and a digit. Everything else is alphabetic.
TSortStyle TSortComparer::autoStyle(Column& c, int r) {
  const std::string& s = text(c, r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  TSortStyle& st = Column::at(c.autoStyle, r);
  if (h & kAuto) return st;
  h |= kAuto;
  const TCellType ct = grid_.GetCellType(c.col, r);
  if (ct == ctCheckBox || ct == ctDataCheckBox || ct == ctVirtCheckBox || ct == ctRowCheckBox) {
    st = ssCheckBox;
    return st;
  }
  const TAutoType at = IsType(s);
  if (at == atNumeric || at == atFloat || at == atScientific) {
    st = ssNumeric;
    return st;
  }
  const size_t p = s.find(DateSeparator);
  if ((p == 1 || p == 2) && p + 1 < s.size() && isDigit(s[p - 1]) && isDigit(s[p + 1])) {
    st = ssDate;
    return st;
  }
  st = ssAlphabetic;
  return st;
}

bool TSortComparer::isNumber(Column& c, int r) {
  const std::string& s = text(c, r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  if (!(h & kIsNumber)) {
    h |= kIsNumber;
    const TAutoType at = IsType(s);
    // Stores 0 or 1 in ints; only the alphanumeric styles use it.
    Column::at(c.ints, r) = at == atNumeric || at == atFloat || at == atScientific;
  }
  return Column::at(c.ints, r) != 0;
}

bool TSortComparer::number(Column& c, int r, bool financial, double& v) {
  const std::string& s = text(c, r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  double& val = Column::at(c.value, r);
  char& ok = Column::at(c.valueOk, r);
  // The first occurrence of the prefix and of the suffix is removed, thousand separators are
  // removed only for the financial style, and the first decimal separator becomes '.'. For
  // example, with prefix "$", ',' for thousands and '.' for decimals, a financial "$1,234.50"
  // becomes "1234.50", which is 1234.5.
  if (!(h & kNumber)) {
    h |= kNumber;
    std::string t = s;
    eraseFirst(t, c.prefix);
    eraseFirst(t, c.suffix);
    if (financial && ThousandSeparator != 0)
      t.erase(std::remove(t.begin(), t.end(), ThousandSeparator), t.end());
    if (DecimalSeparator != '.') {
      const size_t p = t.find(DecimalSeparator);
      if (p != std::string::npos) t[p] = '.';
    }
    double x = 0;
    ok = parseNumber(t, x);
    // A failed parse stores 0 with ok false, and Compare looks at both.
    val = ok ? x : 0;
  }
  v = val;
  return ok != 0;
}

double TSortComparer::date(Column& c, int r, TSortStyle style) {
  const std::string& s = text(c, r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  double& val = Column::at(c.dates, r);
  if (!(h & kDate)) {
    h |= kDate;
    // The style given on the first call for a row decides the cached date.
    val = dateOf(s, style);
  }
  return val;
}

const std::string& TSortComparer::upper(Column& c, int r) {
  const std::string& s = text(c, r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  std::string& u = Column::at(c.alt, r);
  if (!(h & kUpper)) {
    h |= kUpper;
    u = s;
    // Only ASCII letters are upper-cased.
    for (char& ch : u)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return u;
}

const std::string& TSortComparer::stripped(Column& c, int r) {
  // Calls reach itself because it reads the grid directly instead of going through text.
  c.reach(r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  std::string& u = Column::at(c.alt, r);
  if (!(h & kStripped)) {
    h |= kStripped;
    u = grid_.GetStrippedCell(c.col, r);
  }
  return u;
}

const QCollatorSortKey& TSortComparer::key(Column& c, int r, bool caseSensitive) {
  c.reach(r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  std::optional<QCollatorSortKey>& k = Column::at(c.keys, r);
  if (!(h & kKey)) {
    h |= kKey;
    // Unicode keys come from the wide cell text and are always built case-insensitive; the other
    // keys use the case flag of the first call for the row.
    if (c.style == ssUnicode)
      k.emplace(AnsiSortKeyWide(grid_.GetWideCells(c.col, r), false));
    else
      k.emplace(AnsiSortKey(text(c, r), caseSensitive));
  }
  return *k;
}

int TSortComparer::cellInt(Column& c, int r, bool image) {
  c.reach(r);
  std::uint16_t& h = c.have[static_cast<size_t>(r)];
  int& v = Column::at(c.ints, r);
  if (!(h & kInt)) {
    h |= kInt;
    if (image) {
      v = grid_.GetCellImageIdx(c.col, r);
    } else {
      bool state = false;
      // A cell whose check-box state cannot be read counts as unchecked (0).
      v = grid_.GetCheckBoxState(c.col, r, state) && state ? 1 : 0;
    }
  }
  return v;
}

// Computes ahead the values the column's own style needs for rows From..To. Styles not listed,
// such as dates, HTML or check boxes, are filled as the comparisons need them.
void TSortComparer::Prefill(int Col, int From, int To) {
  if (To < From) return;
  Column& c = column(Col);
  c.reach(To);
  for (int r = From; r <= To; ++r) {
    text(c, r);
    switch (c.style) {
      case ssAutomatic:
        autoStyle(c, r);
        break;
      case ssAlphaNoCase:
        upper(c, r);
        break;
      case ssNumeric:
      case ssFinancial: {
        double v = 0;
        number(c, r, c.style == ssFinancial, v);
        break;
      }
      case ssAnsiAlphaCase:
      case ssAnsiAlphaNoCase:
      case ssUnicode:
        key(c, r, c.style == ssAnsiAlphaCase);
        break;
      default:
        break;
    }
  }
}

// Returns the whole text vector, indexed by row, only when plain byte order decides. Under the
// automatic style this holds only if every row in the range is alphabetic; otherwise the caller
// falls back to Compare.
const std::vector<std::string>* TSortComparer::OrdinalTexts(int Col, int From, int To) {
  Column& c = column(Col);
  switch (c.style) {
    case ssAlphabetic:
    case ssAlphaCase:
      return &c.text;
    case ssAutomatic:
      for (int r = From; r <= To; ++r)
        if (autoStyle(c, r) != ssAlphabetic) return nullptr;
      return &c.text;
    default:
      return nullptr;
  }
}

int TSortComparer::Compare(int Col, int R1, int R2, TSortDirection sd) {
  // Counts every comparison in the grid's Compares.
  ++grid_.Compares;
  Column& c = column(Col);
  // Grows the vectors for both rows before s1 and s2 are taken as references, so the helpers' own
  // reach calls cannot reallocate text under them.
  c.reach(std::max(R1, R2));
  const std::string& s1 = text(c, R1);
  const std::string& s2 = text(c, R2);
  TSortStyle style = c.style;
  // A column whose cells are of several kinds sorts by one rule for all its cells: each kind in
  // its own order, the kinds one after another (numbers, dates, texts, check boxes). Deciding by
  // one of the two cells would order a pair one way and the same pair reversed the other.
  int kinds = 0;
  if (style == ssAutomatic) {
    const TSortStyle a = autoStyle(c, R1);
    const TSortStyle b = autoStyle(c, R2);
    kinds = order(kindRank(a), kindRank(b));
    // With two kinds the style follows R1, but the kind order replaces the result further down.
    style = a;
  }
  if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
    const bool a = isNumber(c, R1);
    const bool b = isNumber(c, R2);
    // Numbers come before texts; two numbers compare numerically, and otherwise both are compared
    // as text, with or without case.
    kinds = order(a ? 0 : 1, b ? 0 : 1);
    if (a && b)
      style = ssNumeric;
    else
      style = style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
  }
  int res = 1;
  switch (style) {
    case ssAlphaNoCase:
      res = sign(upper(c, R1).compare(upper(c, R2)));
      // Case-insensitive ties are broken by raw bytes, so "ABC" comes before "abc".
      if (res == 0) res = sign(s1.compare(s2));
      break;
    case ssNumeric:
    case ssFinancial: {
      double a = 0;
      double b = 0;
      const bool fin = c.style == ssFinancial;
      const bool okA = number(c, R1, fin, a);
      const bool okB = number(c, R2, fin, b);
      // Two unparsable texts tie, while one unparsable text counts as 0. For example, "x" against
      // "-1" compares 0 with −1 and gives 1.
      res = !okA && !okB ? 0 : order(a, b);
      break;
    }
    case ssDate:
    case ssShortDateEU:
    case ssShortDateUS:
      res = order(date(c, R1, style), date(c, R2, style));
      break;
    case ssCustom:
      res = 0;
      if (grid_.OnCustomCompare) {
        // SortOnVirtualCells passes the displayed texts; otherwise the handler gets the grid's
        // stored cell texts.
        if (grid_.SortSettings.SortOnVirtualCells)
          grid_.OnCustomCompare(&grid_, s1, s2, res);
        else
          grid_.OnCustomCompare(&grid_, grid_.GridCells(Col, R1), grid_.GridCells(Col, R2), res);
      }
      break;
    case ssAnsiAlphaCase:
    case ssAnsiAlphaNoCase:
    case ssUnicode: {
      const bool cs = style == ssAnsiAlphaCase;
      res = sign(key(c, R1, cs).compare(key(c, R2, cs)));
      break;
    }
    case ssRaw:
      res = 0;
      if (grid_.OnRawCompare) grid_.OnRawCompare(&grid_, Col, R1, R2, res);
      break;
    case ssHTML:
      res = sign(stripped(c, R1).compare(stripped(c, R2)));
      break;
    case ssImages: {
      const int a = cellInt(c, R1, true);
      const int b = cellInt(c, R2, true);
      res = b < a ? 1 : (a == b ? 0 : -1);
      break;
    }
    case ssCheckBox:
      res = order(cellInt(c, R1, false), cellInt(c, R2, false));
      break;
    default:
      res = sign(s1.compare(s2));
      break;
  }
  // Cells of two kinds stand by their kinds whatever their texts.
  if (kinds != 0) res = kinds;
  // Equal numbers or dates written differently ("10", "10.0") stand apart, each text together.
  if (res == 0 && c.style == ssAutomatic && (style == ssNumeric || style == ssDate))
    res = sign(s1.compare(s2));
  // With IgnoreBlanks, an empty cell against a non-empty one is placed by BlankPos whatever was
  // decided before. The flip for sdDescending cancels the sort's own reversal, so blanks stay at
  // the BlankPos end in both directions.
  if (grid_.SortSettings.IgnoreBlanks && s1.empty() != s2.empty()) {
    const bool first = grid_.SortSettings.BlankPos == blFirst;
    res = s1.empty() == first ? -1 : 1;
    if (sd == sdDescending) res = -res;
  }
  return res;
}
