#pragma once
// The advanced grid's editor of the text kinds: the character filter of each kind, validation on
// Enter, Tab and the vertical arrows, Escape back to the cell's old text.
#include "gridbase/BaseGrid.h"

class TExtStringGrid;

// True for the editor kinds that the in-place text editor serves.
bool IsTextEditorKind(TEditorType k);

class TExtInplaceEdit : public TInplaceEdit {
 public:
  explicit TExtInplaceEdit(TExtStringGrid* grid);

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void UpdateContents() override;
  void Change() override;
  void WMPaste() override;

  int FColE = -1;
  int FRowE = -1;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool filterChar(char& Key);
  // The text is put to validation; a refused text goes back to the old one.
  bool commit();
  void restore(const std::string& old);
  void selectOrEnd();
  TExtStringGrid* FGrid;
  bool keypadDot_ = false;
  // A key whose character must not reach the editor or the grid after its key-down was handled.
  char dropChar_ = 0;
};
