// The grid's header lists changed in place: every change reaches the grid, and reaches it once,
// whatever the list operation (a file loaded, another list assigned, a line added or removed).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/extgrid/support.h"

namespace {

// Counts how often the grid is told of a change of each header list.
class CountingGrid : public TExtStringGrid {
 public:
  // Wraps each list's existing OnChange: the copy is taken before replacement, then called after
  // counting, so the grid still reacts to the change.
  explicit CountingGrid(QWidget* parent) : TExtStringGrid(parent) {
    auto col = FColumnHeaders.OnChange;
    FColumnHeaders.OnChange = [this, col] {
      ++colReactions;
      col();
    };
    auto row = FRowHeaders.OnChange;
    FRowHeaders.OnChange = [this, row] {
      ++rowReactions;
      row();
    };
  }
  int colReactions = 0;
  int rowReactions = 0;
};

// Large enough that one case assigns 5000 row headers in a single operation.
constexpr int kRows = 5000;

struct HeaderCase {
  const char* name;
  bool columns;  // the column headers (row 0), else the row headers (column 0)
  std::function<void(TStringList&)> change;
  std::vector<std::string> shown;  // the header cells afterwards, from cell 0 on
  friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

// Returns "w0" up to "w" followed by n-1.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("w" + std::to_string(i));
  return v;
}

TStringList ListOf(const std::vector<std::string>& lines) {
  TStringList l;
  for (const std::string& s : lines) l.Add(s);
  return l;
}

// Builds its own CountingGrid inside `host`. Resetting `host` in TearDown destroys the grid with
// it, since Qt deletes a widget's children.
class HeaderListTest : public MarbolTest, public ::testing::WithParamInterface<HeaderCase> {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    grid = new CountingGrid(host.get());
    grid->SetColCountEx(4);
    grid->SetRowCountEx(kRows);
    grid->SetFixedRowsEx(1);
    grid->SetFixedColsEx(1);
    grid->SetColumnHeaders(TStringList{"a", "b", "c", "d"});
    grid->SetRowHeaders(TStringList{"r0", "r1", "r2"});
    // Zeroes the counters so the header setup above does not count.
    grid->colReactions = grid->rowReactions = 0;
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  std::unique_ptr<QWidget> host;
  CountingGrid* grid = nullptr;
};

TEST_P(HeaderListTest, EveryChangeReachesTheGridOnce) {
  const HeaderCase& c = GetParam();
  writeFile("naglowki.txt", "Nazwa\r\nCena\r\nKod\r\n");
  // The lambda changes the grid's own list in place. Exactly one reaction is expected on that list
  // and none on the other.
  c.change(c.columns ? grid->ColumnHeaders() : grid->RowHeaders());
  EXPECT_EQ(c.columns ? grid->colReactions : grid->rowReactions, 1);
  EXPECT_EQ(c.columns ? grid->rowReactions : grid->colReactions, 0);
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    const int at = static_cast<int>(i);
    EXPECT_EQ(c.columns ? grid->Cells(at, 0) : grid->Cells(0, at), c.shown[i]) << "header " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HeaderListTest,
    ::testing::Values(
        HeaderCase{"ColumnsLoadedFromAFile",
                   true,
                   [](TStringList& l) { ASSERT_TRUE(l.LoadFromFile("naglowki.txt")); },
                   {"Nazwa", "Cena", "Kod", "d"}},
        HeaderCase{"RowsLoadedFromAFile",
                   false,
                   [](TStringList& l) { ASSERT_TRUE(l.LoadFromFile("naglowki.txt")); },
                   {"Nazwa", "Cena", "Kod"}},
        HeaderCase{"RowsAssignedManyLines", false,
                   [](TStringList& l) { l.Assign(ListOf(Numbered(kRows))); }, Numbered(kRows)},
        HeaderCase{"ColumnsAssigned",
                   true,
                   [](TStringList& l) {
                     // The assigned text's backslash-n sequence is expected to show as a carriage
                     // return in the header cell.
                     l.Assign(TStringList{"x", "y\\nz"});
                   },
                   {"x", "y\rz", "c", "d"}},
        HeaderCase{"ColumnsSetAsText",
                   true,
                   [](TStringList& l) { l.SetText("p\r\nq\r\n"); },
                   {"p", "q", "c", "d"}},
        HeaderCase{"ColumnAdded", true, [](TStringList& l) { l.Add("e"); }, {"a", "b", "c", "d"}},
        HeaderCase{"RowAddedWithAnObject",
                   false,
                   [](TStringList& l) { l.AddObject("r3", nullptr); },
                   {"r0", "r1", "r2", "r3"}},
        HeaderCase{
            "ColumnReplaced", true, [](TStringList& l) { l.Put(1, "B"); }, {"a", "B", "c", "d"}},
        HeaderCase{"RowDeleted", false, [](TStringList& l) { l.Delete(0); }, {"r1", "r2", "r2"}},
        // Cell 0 of row 0 shows the row headers, which were set last.
        HeaderCase{
            "ColumnsCleared", true, [](TStringList& l) { l.Clear(); }, {"r0", "b", "c", "d"}}),
    [](const ::testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

}  // namespace
