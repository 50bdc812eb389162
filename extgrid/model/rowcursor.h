// Moving the current cell to a row while the selection may be hidden.
#pragma once

#include <algorithm>

#include "extgrid/ExtGrid.h"

// Moves the current cell to row r. While the selection is hidden the current column lies past
// the columns: the cell goes to the first normal column instead of being refused.
inline void moveToRow(TExtStringGrid& g, int r) {
  if (g.Col() < g.ColCount())
    g.setRow(r);
  else
    g.FocusCell(std::min(g.FixedCols(), g.ColCount() - 1), r, true);
}
