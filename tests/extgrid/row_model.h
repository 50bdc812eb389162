#pragma once
// A plain list of rows that an advanced grid is compared with, step by step: each step is a short
// text (N5 = SetRowCountEx(5), I2,1 = InsertRows(2, 1), R0,2 = RemoveRows(0, 2), H4,4 =
// HideRows(4, 4), U = UnHideRowList, F+ / F- = the filter on / off, G2 = Group(2), g = UnGroup,
// S2 = SubGroup(2), s2 = SubUnGroup(2), Q2 = sort by column 2, W3 = a new text written into row
// 3), so that an order found at random pastes into a table of cases as it is.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"

namespace rowmodel {

// How the grid is set up: its fixed rows, whether FixedRowAlways keeps them, its footer rows.
struct GridSetup {
  int fixed = 0;
  bool always = false;
  int footers = 0;
  std::string Name() const;
  friend void PrintTo(const GridSetup& s, std::ostream* os) { *os << s.Name(); }
};

struct Row {
  std::vector<std::string> cells;
  bool hidden = false;
  bool operator==(const Row&) const = default;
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
  void apply(const std::string& step);
  int walkFixed(int platformRows) const;
  std::vector<int> shownIndexes() const;
  void sortShown(int col);

  TExtStringGrid* g_;
  GridSetup s_;
  std::vector<Row> rows_;
  // Rows a lower count cut off, in order: a higher count brings them back.
  std::vector<Row> cut_;
  bool filter_ = false;
  int groupCol_ = -1;
  int subCol_ = -1;
  int written_ = 0;
  std::string failure_;
};

// Runs the steps in order; empty when the grid matched the list after each, else the failure
// with the steps up to it.
std::string Run(const GridSetup& s, std::uint32_t seed, const std::vector<std::string>& steps);
// A random order of Count steps from Seed; empty when it passes, else the failure and the order.
std::string RunRandom(const GridSetup& s, std::uint32_t seed, int count);

}  // namespace rowmodel
