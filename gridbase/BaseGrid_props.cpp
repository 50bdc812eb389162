// Cell property objects and the undo recorder of the base grid.
#include "gridbase/BaseGrid.h"

TCellProperties::TCellProperties(TBaseGrid* owner, int col, int row)
    : FOwnerGrid(owner), FOwnerCol(col), FOwnerRow(row) {
  // A cell made for a grid follows that grid's word wrap from the start.
  if (owner) FWordWrap = owner->WordWrap();
}

void TCellProperties::repaintOwner() {
  // Property objects made without an owner never repaint.
  if (FOwnerGrid) FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::setBrushColor(TColor c) {
  FBrushColor = c;
  repaintOwner();
}

void TCellProperties::setBrushColorTo(TColor c) {
  FBrushColorTo = c;
  repaintOwner();
}

void TCellProperties::setVAlignment(TVAlignment a) {
  FVAlignment = a;
  repaintOwner();
}

void TCellProperties::setWordWrap(bool v) {
  FWordWrap = v;
  repaintOwner();
}

TPoint TCellProperties::BaseCell(int c, int r) const {
  // A non-base cell at (5,3) with spans 2 and 1 gives (3,2); a -1 span in either direction means
  // unmerged, so the cell is its own base.
  if (FIsBaseCell || FCellSpanX == -1 || FCellSpanY == -1) return {c, r};
  return {c - FCellSpanX, r - FCellSpanY};
}

void TCellProperties::Assign(const TCellProperties& src) {
  if (&src == this) return;
  FIsBaseCell = src.FIsBaseCell;
  FCellSpanX = src.FCellSpanX;
  FCellSpanY = src.FCellSpanY;
  FOwnerRow = src.FOwnerRow;
  FOwnerCol = src.FOwnerCol;
  FAlignment = src.FAlignment;
  FBorderColor = src.FBorderColor;
  FBorderWidth = src.FBorderWidth;
  FBrushColor = src.FBrushColor;
  FBrushStyle = src.FBrushStyle;
  FFontColor = src.FFontColor;
  FFontStyle = src.FFontStyle;
  FFontName = src.FFontName;
  FFontSize = src.FFontSize;
  FReadOnly = src.FReadOnly;
  FEditor = src.FEditor;
  FVAlignment = src.FVAlignment;
  // Goes through the setter, so the owner repaints the position just copied from src.
  setWordWrap(src.FWordWrap);
  FNodeLevel = src.FNodeLevel;
  FControl = src.FControl;
}

// ---- TExtGridUndoRedo ----

TExtGridUndoRedo::~TExtGridUndoRedo() {
  // Clears the grid's pointer only while it still names this recorder, leaving a grid since linked
  // elsewhere alone.
  if (FGrid && FGrid->FUndoRedo == this) FGrid->FUndoRedo = nullptr;
}

void TExtGridUndoRedo::setGrid(TBaseGrid* g) {
  if (g == FGrid) return;
  if (FGrid && FGrid->FUndoRedo == this) FGrid->FUndoRedo = nullptr;
  FGrid = g;
  // The check skips setUndoRedo when the grid already points here.
  if (g && g->FUndoRedo != this) g->setUndoRedo(this);
}

void TExtGridUndoRedo::RegisterChange(int ACol, int ARow, const std::string& OldValue,
                                      const std::string& NewValue) {
  // With MaxLevel 3 and three items, the oldest is erased before the push, leaving three.
  if (FMaxLevel > 0 && static_cast<int>(FItems.size()) >= FMaxLevel) {
    FItems.erase(FItems.begin());
  }
  TUndoRedoItem item;
  item.Col = ACol;
  item.Row = ARow;
  item.Value = NewValue;
  item.OrigValue = OldValue;
  FItems.push_back(std::move(item));
  FLevel = static_cast<int>(FItems.size());
}

void TExtGridUndoRedo::StartSequence() {
  TUndoRedoItem item;
  item.Col = -1;
  item.Row = -1;
  item.SequenceStart = true;
  FItems.push_back(std::move(item));
  FLevel = static_cast<int>(FItems.size());
}

void TExtGridUndoRedo::StopSequence() {
  TUndoRedoItem item;
  item.Col = -1;
  item.Row = -1;
  item.SequenceStop = true;
  FItems.push_back(std::move(item));
  FLevel = static_cast<int>(FItems.size());
}
