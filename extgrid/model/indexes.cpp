// Real and display indexes of rows and columns while rows or columns are hidden.
#include "extgrid/ExtGrid.h"

bool TExtStringGrid::IsHiddenRow(int ARow) const {
  for (const TGridItem& item : FGridItems)
    if (item.Idx == ARow) return true;
  return false;
}

int TExtStringGrid::RemapRow(int ARow) const {
  int before = 0;
  for (const TGridItem& item : FGridItems)
    if (item.Idx < ARow) ++before;
  return ARow - before;
}

int TExtStringGrid::RemapRowInv(int ARow) const {
  if (ARow < 0) return -1;
  // The hidden rows are kept in ascending order of their real index.
  int real = ARow;
  for (const TGridItem& item : FGridItems)
    if (item.Idx <= real) ++real;
  return real;
}

bool TExtStringGrid::IsHiddenColumn(int ACol) const {
  if (ACol < 0 || ACol > 511) return false;
  return !FVisibleCol[static_cast<size_t>(ACol)];
}

int TExtStringGrid::RemapCol(int ACol) const {
  if (ACol >= 512 || FNumHidden == 0) return ACol;
  int visible = 0;
  for (int j = 0; j < 512; ++j) {
    if (!FVisibleCol[static_cast<size_t>(j)]) continue;
    if (visible == ACol) return j;
    ++visible;
  }
  return 0;
}

int TExtStringGrid::RemapColInv(int ACol) const {
  if (ACol >= 512 || FNumHidden == 0) return ACol;
  int hidden = 0;
  for (int j = 0; j < ACol; ++j)
    if (!FVisibleCol[static_cast<size_t>(j)]) ++hidden;
  return ACol - hidden;
}
