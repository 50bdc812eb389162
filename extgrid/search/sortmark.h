#pragma once
// The sort mark of the header cells of sorted columns.
#include "extgrid/ExtGrid.h"
#include "platform/canvas.h"

// The mark centred near (x, y): the direction, or with index sorting the column's place.
void DrawSortIndicator(TExtStringGrid& Grid, TCanvas* Canvas, int Col, int x, int y);
// The marks of every shown header cell of a sorted column.
void PaintSortMarks(TExtStringGrid& Grid, TCanvas* Canvas);
// A see-through layer over the grid's cells that draws the marks over the painted cells.
void InstallSortMarks(TExtStringGrid& Grid);
