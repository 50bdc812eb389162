#pragma once
// A plain list of rows that an advanced grid is compared with, step by step: each step is a short
// text (N5 = SetRowCountEx(5), I2,1 = InsertRows(2, 1), R0,2 = RemoveRows(0, 2), H4,4 =
// HideRows(4, 4), U = UnHideRowList, F+ / F- = the filter on / off, G2 = Group(2), g = UnGroup,
// S2 = SubGroup(2), s2 = SubUnGroup(2), Q2 = sort by column 2, X2 = sort inside the groups by
// column 2, C = ContractAll, W3 = a new text written into row 3, K3 / T3 = row 3 copied / cut to
// the clipboard, K3,2 = rows 3 and 4 copied, P3 = the clipboard pasted into row 3 (rows it needs
// past the last are added), E1,2,1,9 = SetSelectionEx({1, 2, 1, 9}), Y1 = the fixed rows asked
// for set to 1 with FixedRowAlways off for the moment, A+ / A- = FixedRowAlways on / off,
// Z = the footer's CalculateHiddenRows switched, V3 = a new text written into column 3 of row 3
// alone, B3 = cell (4, 3) given a property object, D1,3 = rows 1 and 3 marked in the disjunct row
// selection and removed (RemoveSelectedRows), d1,3 = the same rows' cells cleared
// (ClearSelection), r2,1 = RemoveRowsEx(2, 1), O0 = every cell of row 0 right of column 0 given
// a look (centred, red, bold) that must stay with it, p3 = P3 with the row growth off (no row is
// added and the footer's row is not written; the own format refuses a block that would reach
// it), n3 = a number written into column 0 of row 3, a header, sub-group header or summary row,
// k3 = a number written into row 3 as its key (column 2)), so that an order found at random
// pastes into a table of cases as it is. While grouped the list also holds the group and sub-group
// header rows and the summary rows, and every real row of the grid, hidden or not, is compared with
// it; a contraction must hide the rows of each group and no other. With a footer row the footer's
// sum and count of column 0 are computed after every step and compared with the list's.
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"

namespace rowmodel {

// How the grid is set up: its fixed rows, whether FixedRowAlways keeps them, its footer rows (the
// last one shown in the floating footer), whether grouping adds summary rows.
struct GridSetup {
  int fixed = 0;
  bool always = false;
  int footers = 0;
  bool summary = false;
  // Copies and pastes carry the grid's own format (texts with their property objects).
  bool fmt = false;
  // The random orders take the looks, the pastes without growth, numbers in the rows grouping
  // puts in and numbers among the keys too.
  bool more = false;
  std::string Name() const;
  friend void PrintTo(const GridSetup& s, std::ostream* os) { *os << s.Name(); }
};

struct Row {
  std::vector<std::string> cells;
  bool hidden = false;
  // The columns whose cells hold a property object: what the grid's own format carries along.
  unsigned props = 0;
  // The columns whose cells carry the look a step gave them.
  unsigned look = 0;
  bool operator==(const Row& o) const { return cells == o.cells && hidden == o.hidden; }
};

// A real row of a grouped grid: a data row (fixed and footer rows too), a group or sub-group
// header with the value it stands for, or a summary row.
struct Item {
  enum Kind { Data, Header, Sub, Summary };
  Kind kind = Data;
  Row row;
  std::string key;        // a header's value
  std::string note;       // column 0 of a header, sub-group header or summary
  int subCol = -1;        // a sub-group header's or summary's column (the grouped grid's)
  bool own = false;       // keeps its own cell of the grouped column when ungrouped
  bool stay = false;      // hidden since before grouping, never shown since
  unsigned emptied = 0;   // the list's columns a sub level emptied and keeps
  unsigned subKnown = 0;  // the list's columns of sub levels made while the row was there
  int group = -1;         // the group whose block holds the row (a header: its own); -1 none
};

// Builds the grid of a setup: its fixed rows, five data rows whose keys come from the seed, its
// footer rows, five columns (0 empty, 1 a name, 2 and 3 keys, 4 one more text).
void Fill(TExtStringGrid* g, const GridSetup& s, std::uint32_t seed);

// The grid and the list it must equal after every step.
class Checked {
 public:
  Checked(TExtStringGrid* g, const GridSetup& s);
  // Runs one step on the grid and on the list. False (and Failure() says why) when the grid then
  // differs from the list or the step threw.
  bool Step(const std::string& step);
  // The steps that may follow now, for the random orders: picked from the grid's present state.
  std::string RandomStep(std::uint32_t& rnd);
  const std::string& Failure() const { return failure_; }
  // Every real row of the grid as it stands, for following an order step by step.
  std::string Trace() const;
  bool Grouped() const { return groupCol_ != -1; }

 private:
  bool compare();
  bool compareGrouped(std::ostringstream& why);
  bool checkFooter();
  bool checkLooks();
  bool checkContracted();
  void removeMarked(const std::vector<int>& marked, int shown);
  int alwaysFixed(int platformRows) const;
  void apply(const std::string& step);
  void applyGrouped(const std::string& step);
  void adoptGrouped(const std::string& step);
  int walkFixed(int platformRows) const;
  void switchFilter(bool on, int shown, int rows);
  std::vector<int> realRows() const;
  std::vector<int> shownIndexes() const;
  std::vector<int> shownItems() const;
  void sortShown(int col);
  void groupList(int col);
  void unGroupList();
  void subUnGroupList(int col);
  int listCol(int gridCol) const;
  std::string shownCell(const Item& it, int gridCol) const;

  TExtStringGrid* g_;
  GridSetup s_;
  std::vector<Row> rows_;
  // Rows a lower count cut off, in order: a higher count brings them back.
  std::vector<Row> cut_;
  // While grouped: every real row of the grid.
  std::vector<Item> items_;
  // The platform's fixed rows without FixedRowAlways: lowered for good once no other row shows.
  int fixedNow_ = 0;
  // The fixed rows last asked for: what FixedRowAlways keeps.
  int asked_ = 0;
  bool filter_ = false;
  // The fixed rows when the filter went on: turned off, it gives them back as far as rows allow.
  int filterFixed_ = 0;
  // FixedRowAlways as it stands now; Lagging_: switched on while the platform's count was lower,
  // which the next change of the rows gives back.
  bool always_ = false;
  bool lagging_ = false;
  bool calcHidden_ = true;
  // A header came among the fixed rows or a sub level stands outside every group: the blocks are
  // not followed.
  bool spansLoose_ = false;
  int groupCol_ = -1;
  std::vector<int> subCols_;
  // The rows the last copy or cut put on the clipboard, each its texts; empty before any.
  std::vector<std::vector<std::string>> clip_;
  std::vector<unsigned> clipProps_;
  std::vector<unsigned> clipLooks_;
  // The last paste without growth is refused whole.
  bool refused_ = false;
  int written_ = 0;
  std::string failure_;
};

// Runs the steps in order; empty when the grid matched the list after each, else the failure
// with the steps up to it.
std::string Run(const GridSetup& s, std::uint32_t seed, const std::vector<std::string>& steps);
// A random order of Count steps from Seed; empty when it passes, else the failure and the order.
std::string RunRandom(const GridSetup& s, std::uint32_t seed, int count);

}  // namespace rowmodel
