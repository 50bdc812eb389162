// Column stretching: one column takes up the client width that the others leave.
#include "extgrid/ExtGrid.h"

void TExtStringGrid::StretchColumn(int ACol) {
  if (FLoading || FDestroying) return;
  if (ACol == -1) ACol = ColCount() - 1;
  // A column that no longer exists (the grid shrank since the index was set) is left alone.
  if (ACol >= ColCount()) return;
  if (ColCount() == 0 || !ColumnSize.Stretch || FIsColChanging || ACol < 0) return;
  FIsColChanging = true;
  ColchgFlg = false;
  if (ColCount() == 1) {
    setColWidths(ACol, ClientWidth());
  } else {
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
      if (c != ACol) others += ColWidths(c);
    if (others < ClientWidth())
      setColWidths(ACol, ClientWidth() - others - 1);
    else if (LeftCol() == FixedCols())
      setColWidths(ACol, DefaultColWidth());
  }
  ColchgFlg = true;
  FIsColChanging = false;
}
