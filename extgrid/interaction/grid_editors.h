#pragma once
// The editors of the advanced grid that are controls of their own: the spin editor, the combo
// editor and the check box. Each leaves the edit through the grid.
#include <string>

#include "gridbase/EsgCombo.h"
#include "gridbase/EsgSpin.h"
#include "platform/keyboard.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

// Runs a key-down handler under the application's exception hook, as an event of the grid.
void RunGridHandler(TExtStringGrid* grid, const std::function<void()>& f);
// The editor lost the focus to a window other than itself or one of its children.
bool FocusLeftFor(QWidget* self, QFocusEvent* e);
// The grid's viewport, where its editors are placed.
QWidget* GridViewport(TExtStringGrid* grid);
// The edit closes when the editor lost the focus to another window.
void CloseOnFocusLeft(TExtStringGrid* grid, QWidget* editor, QFocusEvent* e);
// The same for a wide-text editor, whose text goes through validation first.
void CloseWideOnFocusLeft(TExtStringGrid* grid, QWidget* editor, QFocusEvent* e,
                          const std::u16string& text);
// A key that ends the edit: Tab with goTabs walks on to the next cell, any other key closes it.
void LeaveEditByKey(TExtStringGrid* grid, Word Key, TShiftState Shift);
// The shared state of the combo editors: the Enter notification and the lookup's work mode.
struct TComboEditState {
  // Fired when Enter is pressed in the combo.
  TNotifyEvent FOnReturnKey;
  bool Forced = false;
  bool WorkMode = true;
  int ItemIdx = -1;
  bool ItemChange = false;
};
// The character that opened the edit reaches the new editor as if typed there.
void PostStartChar(QWidget* w, char ch);

class TGridSpin : public TEsgSpinEdit {
 public:
  explicit TGridSpin(TExtStringGrid* grid);

  void UpClick(TObject* Sender) override;
  void DownClick(TObject* Sender) override;
  // The grid's clipboard events see the paste first.
  void WMPaste() override;
  // Shows a cell's text in the current spin type; the text shown is the one the edit opened
  // with, and an editor that still shows it writes nothing back.
  void Fill(const std::string& cellText);
  bool UserChanged() const { return Text() != FOpenText; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  void DoClick(bool UpDown);
  TExtStringGrid* FGrid;
  std::string FOpenText;
};

class TGridCombo : public TESGComboBox, public TComboEditState {
 public:
  explicit TGridCombo(TExtStringGrid* grid);

  // Shows the cell's own text while no item is chosen (a list combo whose cell text is no item).
  void KeepText(const std::string& t);
  // The text the edit stands for: the chosen item, or the kept cell text while none is chosen.
  std::string EditorText() const;
  void SizeDropDownWidth();
  // Lookup completion from the items and the grid's lookup list.
  void DoChange();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  void fireChange(TObject* Sender);
  // The grid's clipboard events see the paste first; control characters become blanks and
  // the length limit holds.
  void pasteText();
  TExtStringGrid* FGrid;
  std::string FKeptText;
};

class TGridCheckBox : public TCheckBox {
 public:
  explicit TGridCheckBox(TExtStringGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void keyDown(Word& Key, TShiftState Shift);
  TExtStringGrid* FGrid;
};
