#pragma once
// The advanced grid's editor of the text kinds: the character filter of each kind, validation on
// Enter, Tab and the vertical arrows, Escape back to the cell's old text.
#include "gridbase/BaseGrid.h"

class TExtStringGrid;

// True for the editor kinds that the in-place text editor serves.
bool IsTextEditorKind(TEditorType k);
// The character filter of the number kinds (edNumeric, edPositiveNumeric, edFloat) for a key
// typed into text t at the caret, sel being the selected part; a refused key may beep.
bool NumberCharOk(char Key, TEditorType kind, const std::string& t, int caret,
                  const std::string& sel);
// Pasted text for a one-line editor: every control character (TAB, CR, LF ...) a blank.
std::string OneLinePaste(std::string s);
// Pasted text for a multi-line editor: each line break "\r\n", other control characters blanks.
std::string MultiLinePaste(const std::string& s);
// The clipboard events of a cell editor (Sender) for pasting S into the current cell; False
// when a handler refused. The handlers may change S.
bool AllowCellPaste(TExtStringGrid* grid, TObject* Sender, std::string& S);
// The number of characters a field of the edit mask takes (its blanks included).
int MaskLength(const std::string& mask);
// The clipboard's text in the program's code page; empty when it holds none.
std::string ClipboardText();

class TExtInplaceEdit : public TInplaceEdit {
 public:
  explicit TExtInplaceEdit(TExtStringGrid* grid);

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void UpdateContents() override;
  void Change() override;
  void WMPaste() override;
  void WMCopy() override;
  void WMCut() override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DblClick() override;
  // Lookup completion of the typed text from the grid's LookupItems.
  void DoChange();
  // Leaves the cell as the focus leaving for another control does: the text is validated, the
  // editor closes on what the cell keeps. False when the text was refused.
  bool LeaveCell();
  // The text with S in place of the selection, and where S then stands.
  std::string InsertString(const std::string& S, int& selStart, int& selLength) const;

  int FColE = -1;
  int FRowE = -1;

  // The text kinds whose cells may hold line breaks.
  static bool LineBreakKind(TEditorType k);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;

 private:
  bool cursorWalk(Word Key, TShiftState Shift);
  // The current cell is edited in lines: multi-line cells, or wrapped text in a tall cell.
  bool multiLineCell() const;
  // Ctrl or Shift+Enter while sizing while typing: the row takes one more line.
  void growRow();
  bool filterChar(char& Key);
  // The text is put to validation; a refused text goes back to the old one.
  bool commit();
  void restore(const std::string& old);
  void selectOrEnd();
  TExtStringGrid* FGrid;
  bool keypadDot_ = false;
  // A key whose character must not reach the editor or the grid after its key-down was handled.
  char dropChar_ = 0;
  int FSelKeyDown = 0;
  // The Enter key now down puts a line break into a multi-line text.
  bool lineBreak_ = false;
  bool Workmode = true;
};
