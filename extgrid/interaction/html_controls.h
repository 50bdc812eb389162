#pragma once
// The edit and the combo box the grid places over a form control written in a cell's HTML text;
// leaving them writes the value back into the control's tag.
#include "gridbase/EsgCombo.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

class TControlEdit : public TMaskEdit {
 public:
  explicit TControlEdit(TExtStringGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Tab stays in the edit: it moves to the cell's next control.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  TExtStringGrid* FGrid;
};

// The combo of a SELECT control: the flat combo of the grid's own combo editor.
class TControlCombo : public TESGComboBox {
 public:
  explicit TControlCombo(TExtStringGrid* grid);
  TNotifyEvent OnExit;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  TExtStringGrid* FGrid;
};

// Enter and Tab in a control editor: its exit handling, then the grid or the next control.
void ControlEditorKey(TExtStringGrid* grid, QWidget* editor, const TNotifyEvent& exit, int key);
