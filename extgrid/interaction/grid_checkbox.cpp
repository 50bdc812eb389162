// The check box editor of the grid's check-box cells; it writes nothing back into the cell.
#include <QKeyEvent>
#include <QMouseEvent>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"

// Created hidden on the viewport; ShowEditControl places it over the cell and shows it.
TGridCheckBox::TGridCheckBox(TExtStringGrid* grid) : TCheckBox(grid->viewport()), FGrid(grid) {
  setVisible(false);
  setAutoFillBackground(true);
}

void TGridCheckBox::mousePressEvent(QMouseEvent* e) {
  // A left click toggles the box at once and takes the focus. It is not passed on, so a single
  // click does not toggle twice.
  if (e->button() == Qt::LeftButton) {
    setChecked(!isChecked());
    setFocus(Qt::MouseFocusReason);
    e->accept();
    return;
  }
  TCheckBox::mousePressEvent(e);
}

void TGridCheckBox::keyPressEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  const TShiftState shift = ShiftStateOf(e->modifiers());
  if (key != 0) RunGridHandler(FGrid, [&] { keyDown(key, shift); });
  e->accept();
  // Space is not passed on, since keyDown has already toggled the box for it.
  if (key != 0 && key != VK_SPACE) TCheckBox::keyPressEvent(e);
}

// Space toggles the box. The listed keys end the edit, and any other key is left alone. Escape
// restores the caption from the cell. Up and Down are replayed to the grid so that it moves.
void TGridCheckBox::keyDown(Word& Key, TShiftState Shift) {
  (void)Shift;
  switch (Key) {
    case VK_SPACE:
      setChecked(!isChecked());
      Key = 0;
      return;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      break;
    default:
      return;
  }
  if (Key == VK_ESCAPE) setCaption(FGrid->GetCurrentCell());
  FGrid->HideInplaceEdit();
  FGrid->SetFocus();
  if (Key == VK_RETURN)
    FGrid->AdvanceEdit(FGrid->Col(), FGrid->Row(), false, true, true, false, true);
  if (Key == VK_UP || Key == VK_DOWN) {
    TWMKey m{WM_KEYDOWN, Key, 0, 0};
    FGrid->WMKeyDown(m);
  }
  Key = 0;
}

void TGridCheckBox::focusOutEvent(QFocusEvent* e) {
  TCheckBox::focusOutEvent(e);
  // Closes the edit when the focus goes to a widget outside the check box.
  CloseOnFocusLeft(FGrid, this, e);
}
