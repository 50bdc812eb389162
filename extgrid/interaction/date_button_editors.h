#pragma once
// The date and time editor, the edit with a button, the unit edit and the push button of the
// advanced grid's cells. Each leaves the edit through the grid.
#include "gridbase/EsgEdit.h"
#include "gridbase/ExtDateTimePicker.h"
#include "platform/keyboard.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

// A date, or a date and a time after a blank ("31.01.2024 10:15:00"), read from a cell's text.
bool DateTimeOfText(const std::string& s, TDateTime& out);

class TGridDatePicker : public TExtDateTimePicker {
 public:
  explicit TGridDatePicker(TExtStringGrid* grid);
  bool Dropped() const { return FOldDropped; }
  // The picker's value as the cell's text: a short date, or a time for the time kind.
  std::string CellText() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  bool FOldDropped = false;
  TExtStringGrid* FGrid;
};

class TGridEditBtn : public TEsgEditBtn {
 public:
  explicit TGridEditBtn(TExtStringGrid* grid);
  void WMPaste() override;
  // The button was pressed: the grid's ellipsis handler may replace the text.
  void ExtClick(TObject* Sender);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool filterChar(char& Key);
  void keyDown(Word& Key, TShiftState Shift);
  int FSelKeyDown = 0;
  TExtStringGrid* FGrid;
};

class TGridUnitEditBtn : public TEsgUnitEditBtn {
 public:
  explicit TGridUnitEditBtn(TExtStringGrid* grid);
  // Shows a cell's text split into its number (digits, ",", "-", ".") and its unit (the rest).
  void Fill(const std::string& cellText);
  bool UserChanged() const { return Text() != FOpenNumber || UnitID() != FOpenUnit; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  TExtStringGrid* FGrid;
  std::string FOpenNumber;
  std::string FOpenUnit;
};

class TGridButton : public TButton {
 public:
  explicit TGridButton(TExtStringGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void press();
  TExtStringGrid* FGrid;
};
