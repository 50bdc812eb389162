#pragma once
// Every real row of an advanced grid, hidden ones included, as text: each cell of it.
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"

inline std::vector<std::string> RealRowsOf(TExtStringGrid* g) {
  std::vector<std::string> rows;
  const int real = g->RowCount() + g->NumHiddenRows();
  for (int r = 0; r < real; ++r) {
    std::string s = g->IsHiddenRow(r) ? "hidden " : "";
    for (int c = 0; c < g->ColCount(); ++c) s += (c ? "|" : "") + g->AllCells(c, r);
    rows.push_back(s);
  }
  return rows;
}
