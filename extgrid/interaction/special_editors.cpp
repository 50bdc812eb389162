// The editors that are controls of their own (spin, combo, check box, date ...): placing them
// over the cell and writing their value back.
#include "extgrid/ExtGrid.h"

void TExtStringGrid::ShowEditControl(int ACol, int ARow) {
  (void)ACol;
  (void)ARow;
  FEditing = true;
  FEditActive = true;
  FLastValidation = true;
  FEditMode = true;
  FStartEditChar = 0;
}

void TExtStringGrid::HideEditControl(int ACol, int ARow) {
  FStartEditChar = 0;
  FEditMode = false;
  if (FEditControl != edNormal && FEditActive) DoneEditing(RemapCol(ACol), ARow);
  FEditActive = false;
}
