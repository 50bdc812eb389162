// Every way rows leave, come back or open up keeps what belongs to a row with that row: its
// texts, its cell objects (a check box), its height, its modified mark and its disjunct
// selection mark, and the hidden rows come back where they stood. Each case is checked against
// the same change made to a plain list of the rows.
#include <functional>
#include <vector>

#include "tests/extgrid/support.h"

namespace {

// Row 0 is fixed, so the rows 1 to 11 carry the data.
constexpr int kRows = 12;

// What a row carries, as one comparable text.
std::string rowSig(const std::string& text, bool check, int height, bool modified, bool marked) {
  // Texts are joined with "|", so a difference in any one mark changes the whole text.
  return text + "|" + (check ? "x" : "-") + "|" + IntToStr(height) + "|" + (modified ? "m" : "-") +
         "|" + (marked ? "s" : "-");
}

// What an inserted row is expected to show: no text, no check box, height 22 (the height of the
// untouched rows), and no marks.
const std::string kNewRow = rowSig("", false, 22, false, false);

using Model = std::vector<std::string>;

struct RowMoveCase {
  // persistentMarks sets RowSelectPersistent. change acts on the grid, and expect makes the same
  // change to the model of display rows.
  const char* name;
  bool persistentMarks;
  std::function<void(TExtStringGrid&)> change;
  std::function<void(Model&)> expect;
};

void PrintTo(const RowMoveCase& c, std::ostream* os) {
  *os << c.name;
}

void eraseRows(Model& m, std::initializer_list<int> rows) {
  // Erasing from the highest index down keeps the later indexes valid; {3, 4, 5} erases 5, then 4,
  // then 3.
  std::vector<int> desc(rows);
  std::sort(desc.rbegin(), desc.rend());
  for (int r : desc) m.erase(m.begin() + r);
}

void openRows(Model& m, int at, int count) {
  // at may equal the size, which appends.
  m.insert(m.begin() + at, static_cast<size_t>(count), kNewRow);
}

class RowMoves : public ExtGridTest, public ::testing::WithParamInterface<RowMoveCase> {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->MouseActions.DisjunctRowSelect = true;
    grid->MouseActions.RowSelectPersistent = GetParam().persistentMarks;
    grid->ShowModified.Enabled = true;
    grid->SetRowCountEx(kRows);
    for (int r = 0; r < kRows; ++r) grid->setCells(1, r, "r" + IntToStr(r));
    // Check boxes on 3, 9 and 11, heights on 4, 10 and 1, modified marks on 5, 11 and 1, and
    // selection marks on 6 and 9, so each case crosses rows that carry several of them.
    for (int r : {3, 9, 11}) grid->AddCheckBox(2, r, true, false);
    grid->setRowHeights(4, 30);
    grid->setRowHeights(10, 40);
    grid->setRowHeights(1, 26);
    for (int r : {5, 11, 1}) grid->setRowModified(r, true);
    for (int r : {6, 9}) grid->setRowSelect(r, true);
  }
  // The rows as the grid shows them now.
  Model shown() {
    Model m;
    for (int r = 0; r < grid->RowCount(); ++r) {
      // With persistent marks the selection is looked up by real row; otherwise it is looked up by
      // display row.
      const int mark = GetParam().persistentMarks ? grid->RealRowIndex(r) : r;
      m.push_back(rowSig(grid->Cells(1, r), grid->HasCheckBox(2, r), grid->RowHeights(r),
                         grid->RowModified(r), grid->RowSelect(mark)));
    }
    return m;
  }
};

TEST_P(RowMoves, EachRowKeepsWhatItCarries) {
  const Model before = shown();
  // These guard the fixture's shape before any change.
  ASSERT_EQ(before[4], rowSig("r4", false, 30, false, false));
  ASSERT_EQ(before[9], rowSig("r9", true, 22, false, true));
  GetParam().change(*grid);
  Model expected = before;
  GetParam().expect(expected);
  EXPECT_EQ(shown(), expected);
}

TEST_P(RowMoves, RowsHiddenAndShownAfterTheChangeComeBackInPlace) {
  Model expected = shown();
  GetParam().change(*grid);
  GetParam().expect(expected);
  const int last = grid->RowCount() - 1;
  // RemoveAllRows leaves only the fixed row, too few rows for this check.
  if (last < 3) GTEST_SKIP() << "too few rows left to hide two";
  // HideRows takes real rows, so the display rows 2 and last - 1 are turned into real indexes
  // first; they are shown again in reverse order.
  const int a = grid->RealRowIndex(2);
  const int b = grid->RealRowIndex(last - 1);
  grid->HideRows(a, a);
  grid->HideRows(b, b);
  grid->UnHideRows(b, b);
  grid->UnHideRows(a, a);
  EXPECT_EQ(shown(), expected);
}

const RowMoveCase kCases[] = {
    {"HideRange", false, [](TExtStringGrid& g) { g.HideRows(3, 5); },
     [](Model& m) {
       eraseRows(m, {3, 4, 5});
     }},
    {"HideRangeThenShowIt", false,
     [](TExtStringGrid& g) {
       g.HideRows(3, 5);
       g.UnHideRows(3, 5);
     },
     [](Model&) {}},
    {"HideListThenShowAll", false,
     [](TExtStringGrid& g) {
       TIntList l;
       for (int r : {2, 6, 11}) l.Add(r);
       g.HideRowList(l);
       g.UnHideRowList();
     },
     [](Model&) {}},
    {"HideListFirstAndLast", false,
     [](TExtStringGrid& g) {
       TIntList l;
       for (int r : {1, 9, 11}) l.Add(r);
       g.HideRowList(l);
     },
     [](Model& m) {
       eraseRows(m, {1, 9, 11});
     }},
    {"HideListPersistentMarks", true,
     [](TExtStringGrid& g) {
       TIntList l;
       for (int r : {2, 6, 7}) l.Add(r);
       g.HideRowList(l);
     },
     [](Model& m) {
       eraseRows(m, {2, 6, 7});
     }},
    {"HideAndShowPersistentMarks", true,
     [](TExtStringGrid& g) {
       g.HideRows(5, 7);
       g.UnHideRows(5, 7);
     },
     [](Model&) {}},
    {"RemoveFirstRow", false, [](TExtStringGrid& g) { g.RemoveRows(1, 1); },
     [](Model& m) { eraseRows(m, {1}); }},
    {"RemoveLastRow", false, [](TExtStringGrid& g) { g.RemoveRows(kRows - 1, 1); },
     [](Model& m) { eraseRows(m, {kRows - 1}); }},
    {"RemoveBlock", false, [](TExtStringGrid& g) { g.RemoveRows(3, 4); },
     [](Model& m) {
       eraseRows(m, {3, 4, 5, 6});
     }},
    {"RemoveAllRows", false, [](TExtStringGrid& g) { g.RemoveRows(1, kRows - 1); },
     [](Model& m) { m.resize(1); }},
    {"RemoveMarkedRows", false, [](TExtStringGrid& g) { g.RemoveSelectedRows(); },
     [](Model& m) {
       // Rows 6 and 9 carry the selection marks set in SetUp.
       eraseRows(m, {6, 9});
     }},
    {"RemoveMarkedRowsPersistent", true, [](TExtStringGrid& g) { g.RemoveSelectedRows(); },
     [](Model& m) {
       eraseRows(m, {6, 9});
     }},
    {"RemoveRowsBelowHiddenOnes", false,
     [](TExtStringGrid& g) {
       g.HideRows(2, 3);
       g.RemoveRows(5, 2);  // display rows 5, 6 are real rows 7, 8
       g.UnHideRowList();
     },
     [](Model& m) {
       // After UnHideRowList the display rows equal real rows, so the model loses real rows 7 and
       // 8.
       eraseRows(m, {7, 8});
     }},
    {"RemoveRowsAboveHiddenOnes", false,
     [](TExtStringGrid& g) {
       g.HideRows(8, 9);
       g.RemoveRows(2, 2);
       g.UnHideRowList();
     },
     [](Model& m) {
       // The hidden rows 8 and 9 lie below the removal, which therefore takes real rows 2 and 3.
       eraseRows(m, {2, 3});
     }},
    {"InsertAtFirstRow", false, [](TExtStringGrid& g) { g.InsertRows(1, 2, true); },
     [](Model& m) { openRows(m, 1, 2); }},
    {"InsertInTheMiddle", false, [](TExtStringGrid& g) { g.InsertRows(6, 3, true); },
     [](Model& m) { openRows(m, 6, 3); }},
    {"InsertAfterTheLastRow", false, [](TExtStringGrid& g) { g.InsertRows(kRows, 2, true); },
     [](Model& m) { openRows(m, kRows, 2); }},
    {"InsertPersistentMarks", true, [](TExtStringGrid& g) { g.InsertRows(4, 2, true); },
     [](Model& m) { openRows(m, 4, 2); }},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Changes, RowMoves, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
