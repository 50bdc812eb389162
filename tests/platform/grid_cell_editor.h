#pragma once
// A string grid in a window with its editor always shown and open at cell (1, 1), which holds
// "ab": in one line or in lines.
#include <QWidget>

#include "platform/grids.h"

template <class Grid>
TInplaceEdit* OpenCellEditor(QWidget* window, bool lines) {
  auto* g = new Grid(window);
  g->SetBounds(0, 0, 300, 120);
  g->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing,
                             goAlwaysShowEditor});
  g->setCells(1, 1, "ab");
  g->SetFocus();
  TInplaceEdit* e = g->InplaceEditor();
  if (lines) e->setMultiLine(true, false);
  return e;
}
