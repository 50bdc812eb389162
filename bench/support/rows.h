#pragma once
// The plain baseline of the grid benchmarks: the same texts built into a std::vector of rows.
#include <string>
#include <vector>

using Row = std::vector<std::string>;

template <class Text>
std::vector<Row> VectorRows(int rowCount, int colCount, Text text) {
  std::vector<Row> rows(static_cast<size_t>(rowCount), Row(static_cast<size_t>(colCount)));
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < colCount; ++c)
      rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = text(c, r);
  return rows;
}
