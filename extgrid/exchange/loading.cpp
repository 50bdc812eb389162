// What every import ends with.
#include "extgrid/ExtGrid.h"

void TExtStringGrid::CellsLoaded() {
  if (FloatingFooter.Visible) CalcFooter(-1);
}
