#pragma once
// Edits, a memo, an edit with a button and a flat combo box that hold wide (UTF-16) text.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>
#include <string>

#include "gridbase/EsgCombo.h"
#include "gridbase/EsgEdit.h"
#include "gridbase/WideStrings.h"
#include "platform/controls.h"
#include "platform/events.h"

class TCustomUNIEdit : public TControlT<QLineEdit> {
 public:
  explicit TCustomUNIEdit(QWidget* parent);
  std::u16string GetText() const { return text().toStdU16String(); }
  // Setting the text it already has changes nothing and notifies nothing.
  void SetText(const std::u16string& t);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Whether a drop or the menu may change the text (typing could).
  virtual bool CanChangeText() const { return !isReadOnly(); }
};

class TEsgUniEdit : public TCustomUNIEdit {
 public:
  using TCustomUNIEdit::TCustomUNIEdit;
};

enum TUniScrollStyle { ussNone, ussHorizontal, ussVertical, ussBoth };

class TEsgUniMemo : public TControlT<QPlainTextEdit> {
 public:
  explicit TEsgUniMemo(QWidget* parent);
  std::u16string GetText() const { return toPlainText().toStdU16String(); }
  void SetText(const std::u16string& t);
  bool WordWrap() const { return FWordWrap; }
  void setWordWrap(bool v);
  TUniScrollStyle ScrollBars() const { return FScrollBars; }
  void setScrollBars(TUniScrollStyle s);
  bool WantTabs() const { return FWantTabs; }
  void setWantTabs(bool v);
  bool WantReturns() const { return FWantReturns; }
  void setWantReturns(bool v) { FWantReturns = v; }
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  // A right press is the memo's own (its menu follows); it does not reach the control below.
  void mousePressEvent(QMouseEvent* e) override;

 private:
  bool FWordWrap = true;
  TUniScrollStyle FScrollBars = ussNone;
  bool FWantTabs = false;
  bool FWantReturns = false;
};

class TEsgUniEditBtn : public TCustomUNIEdit {
 public:
  explicit TEsgUniEditBtn(QWidget* parent);
  TEsgEditButton* Button() const { return FButton; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void setEditorEnabled(bool v) { FEditorEnabled = v; }
  bool RightAlign() const { return FRightAlign; }
  void setRightAlign(bool v);
  int ButtonWidth() const { return FButton->width(); }
  void setButtonWidth(int w);
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);
  // The button was pressed (Sender: the button container) or F4 typed (Sender: the edit).
  virtual void BtnClick(TObject* Sender);
  TNotifyEvent OnClickBtn;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool CanChangeText() const override { return FEditorEnabled && !isReadOnly(); }

 private:
  void PlaceButton();
  TEsgEditButton* FButton;  // child of the edit
  bool FEditorEnabled = true;
  bool FRightAlign = false;
  bool FIsWinXP = false;
};

class TCustomUNIComboBox;

// The wide items of a wide combo box, kept by the combo itself.
class TComboBoxStrings : public TWideStrings {
 public:
  explicit TComboBoxStrings(TCustomUNIComboBox* combo) : ComboBox(combo) {}
  std::u16string Get(int Index) const override;
  int GetCount() const override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* O) override;
  void Clear() override;
  void Delete(int Index) override;
  void Insert(int Index, const std::u16string& S) override;
  int IndexOf(const std::u16string& S) const override;

 private:
  TCustomUNIComboBox* ComboBox;
};

// The flat combo box with wide items and a wide text.
class TCustomUNIComboBox : public TESGComboBox {
 public:
  explicit TCustomUNIComboBox(QWidget* parent);
  TWideStrings& WideItems() { return *FItems; }
  std::u16string GetText() const { return currentText().toStdU16String(); }
  void SetText(const std::u16string& t);

 private:
  std::unique_ptr<TComboBoxStrings> FItems;
};

class TESGUniComboBox : public TCustomUNIComboBox {
 public:
  using TCustomUNIComboBox::TCustomUNIComboBox;
};
