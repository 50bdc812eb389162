#pragma once
// The remaining editors of the advanced grid: the Unicode edit, memo, edit with a button and
// combo for wide-text cells, the rich-text editor, the header-cell editor and the base of custom
// editors.
#include <QTextEdit>
#include <string>

#include "extgrid/interaction/grid_editors.h"
#include "gridbase/EsgUni.h"
#include "platform/component.h"
#include "platform/keyboard.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

// A wide-text editor over the current cell; the edit closes when it loses the focus to another
// window.
template <class Base>
class TGridUniControl : public Base {
 public:
  explicit TGridUniControl(TExtStringGrid* grid) : Base(GridViewport(grid)), FGrid(grid) {
    this->setVisible(false);
  }

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    CloseWideOnFocusLeft(FGrid, this, e, this->GetText());
  }
  TExtStringGrid* FGrid;
};

class TGridUniEdit : public TGridUniControl<TEsgUniEdit> {
 public:
  using TGridUniControl::TGridUniControl;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

class TGridUniMemo : public TGridUniControl<TEsgUniMemo> {
 public:
  using TGridUniControl::TGridUniControl;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

class TGridUniEditBtn : public TGridUniControl<TEsgUniEditBtn> {
 public:
  using TGridUniControl::TGridUniControl;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};

class TGridUniCombo : public TESGUniComboBox, public TComboEditState {
 public:
  explicit TGridUniCombo(TExtStringGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void fireChange(TObject* Sender);
  TExtStringGrid* FGrid;
};

// The grid's rich edit: the hidden one measures rich text, the in-place one edits rich cells.
class TExtRichEdit : public TControlT<QTextEdit> {
 public:
  explicit TExtRichEdit(TExtStringGrid* grid);
  void Lock() { FLocked = true; }
  void Unlock() { FLocked = false; }
  bool Locked() const { return FLocked; }
  int FReqWidth = 0;
  int FReqHeight = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  // The size the text asks for changed while typing: the row may grow with it.
  void RequestResize();
  TExtStringGrid* FGrid;
  bool FLocked = false;
};

// The rich text of a cell ("{\rtf ...}", or plain text) shown in a rich edit, and back.
void CellToRich(const std::string& cell, QTextEdit* edit);
std::string RichToString(const QTextEdit* edit);

// The editor of fixed (header) cells.
class TGridTransEdit : public TEdit {
 public:
  explicit TGridTransEdit(TExtStringGrid* grid);
  // Ends the header edit when the grid's validation allows it; False keeps it open.
  bool StopEdit();
  int FRow = -1;
  int FCol = -1;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  TExtStringGrid* FGrid;
  bool FStopping = false;
};

enum TEditStyle { esInplace, esPopup };

// Base of the custom editors of edCustom cells: a descendant supplies the editor control.
class TEditLink : public TComponent {
 public:
  TEditLink() = default;
  virtual void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual QWidget* GetEditControl() { return nullptr; }
  virtual void CreateEditor(QWidget* AParent) { (void)AParent; }
  virtual void DestroyEditor() {}
  virtual void SetFocus(bool Value) { (void)Value; }
  virtual void SetRect(TRect R) { (void)R; }
  virtual void SetVisible(bool Value) { (void)Value; }
  virtual void SetProperties() {}
  virtual void SetCellProps(TColor AColor, TFont* AFont) {
    (void)AColor;
    (void)AFont;
  }
  virtual std::string GetEditorValue() { return std::string(); }
  virtual void SetEditorValue(const std::string& S) { (void)S; }

  void EditExit(TObject* Sender);
  void FormExit(TObject* Sender);
  QWidget* GetParent();
  std::string GetCellValue();
  void SetCellValue(const std::string& S);
  void HideEditor();
  void RestoreWinProc();

  TExtStringGrid* Grid() const { return FOwner; }
  void setGrid(TExtStringGrid* g) { FOwner = g; }
  TPoint EditCell() const { return FEditCell; }
  void setEditCell(TPoint p) { FEditCell = p; }
  bool WantKeyLeftRight = false;
  bool WantKeyUpDown = false;
  bool WantKeyHomeEnd = false;
  bool WantKeyPriorNext = false;
  bool WantKeyReturn = false;
  bool WantKeyEscape = false;
  TEditStyle EditStyle = esInplace;
  QWidget* PopupForm = nullptr;
  int PopupWidth = 0;
  int PopupHeight = 0;
  bool ForcedExit = false;
  int Tag = 0;
  bool AutoPopupWidth = false;
  int PopupLeft = -1;
  int PopupTop = -1;

 private:
  TExtStringGrid* FOwner = nullptr;
  TPoint FEditCell{-1, -1};
};
