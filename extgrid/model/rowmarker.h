// The attachment of column 0 that makes a real row a node head or a summary, shown or hidden.
#pragma once

#include "extgrid/ExtGrid.h"

// The node or summary attachment of real row Real, or null for any other row.
inline const TCellGraphic* rowMarker(TExtStringGrid& g, int Real) {
  const auto* cp = dynamic_cast<const TCellProperties*>(g.GetAllGraphicsObject(0, Real));
  const auto* m = cp ? dynamic_cast<const TCellGraphic*>(cp->GraphicObject()) : nullptr;
  return m && (m->CellType == ctNode || m->CellType == ctSummary) ? m : nullptr;
}
