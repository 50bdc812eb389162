// Real and display indexes of rows and columns while rows or columns are hidden. The hidden
// rows are kept in ascending order of their real index, so every look-up is a binary search.
#include <algorithm>

#include "extgrid/ExtGrid.h"

namespace {
std::vector<TGridItem>::const_iterator firstAtOrAfter(const std::vector<TGridItem>& items,
                                                      int ARow) {
  return std::lower_bound(items.begin(), items.end(), ARow,
                          [](const TGridItem& i, int r) { return i.Idx < r; });
}
}  // namespace

bool TExtStringGrid::IsHiddenRow(int ARow) const {
  const auto it = firstAtOrAfter(FGridItems, ARow);
  return it != FGridItems.end() && it->Idx == ARow;
}

const TGridRowData* TExtStringGrid::HiddenRow(int ARow) const {
  static const TGridRowData kNoCells;
  const auto it = firstAtOrAfter(FGridItems, ARow);
  if (it == FGridItems.end() || it->Idx != ARow) return nullptr;
  return it->Items ? it->Items.get() : &kNoCells;
}

int TExtStringGrid::RemapRow(int ARow) const {
  return ARow - static_cast<int>(firstAtOrAfter(FGridItems, ARow) - FGridItems.begin());
}

int TExtStringGrid::RemapRowInv(int ARow) const {
  if (ARow < 0 || ARow >= RowCount()) return -1;
  // The k-th hidden row has Idx - k shown rows above it; those at or below ARow push it down.
  const TGridItem* base = FGridItems.data();
  const auto it =
      std::partition_point(FGridItems.begin(), FGridItems.end(),
                           [&](const TGridItem& i) { return i.Idx - (&i - base) <= ARow; });
  return ARow + static_cast<int>(it - FGridItems.begin());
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
