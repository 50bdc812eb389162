#pragma once
// The editors of the advanced grid that are controls of their own: the spin editor and the combo
// editor. Each leaves the edit through the grid.
#include "platform/comctrls.h"
#include "platform/keyboard.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

class TGridSpin : public TSpinEdit {
 public:
  explicit TGridSpin(TExtStringGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  TExtStringGrid* FGrid;
};

class TGridCombo : public TComboBox {
 public:
  explicit TGridCombo(TExtStringGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  TExtStringGrid* FGrid;
};
