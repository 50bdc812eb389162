#pragma once
// The string grid's four cell editors and the controls they put over the edited cell: an edit
// (with an optional button at its right end), a combo box, a mask edit and an edit with an
// up-down button.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "gridbase/ColStringGrid.h"
#include "platform/datatext.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "platform/strings.h"

// What every hosted control does: keys that end the edit and move in the grid, Enter back to the
// grid, Tab dropped, and the end of the edit when the control loses the focus.
template <class Base>
class TInplaceControl : public Base {
 public:
  TInplaceControl(QWidget* parent, TMetaCellEditor* editor) : Base(parent), FCellEditor(editor) {
    this->hide();
    this->setFocusPolicy(Qt::StrongFocus);
  }
  TMetaCellEditor* CellEditor() const { return FCellEditor; }

 protected:
  // Whether the key ends the edit (before the editor's AllowEndEditEvent has its say).
  virtual bool KeyEndsEdit(Word Key) = 0;
  // The control's own handling of a key; true when the key was used up.
  virtual bool OwnKey(Word Key) { return Key == 0; }
  bool GridTabs() const {
    TColStringGrid* g = FCellEditor->Grid();
    return g && g->Options().Contains(goTabs);
  }
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override {
    if (GridTabs()) return false;
    return Base::focusNextPrevChild(next);
  }

  TMetaCellEditor* FCellEditor;
};

class TInplaceSpeedButton : public QToolButton {
 public:
  explicit TInplaceSpeedButton(QWidget* parent);
};

class TEditInplace : public TInplaceControl<TControlT<QLineEdit>> {
 public:
  TEditInplace(QWidget* parent, TMetaCellEditor* editor);
  ~TEditInplace() override;
  TInplaceSpeedButton* Button() const { return FButton; }
  void setButton(TInplaceSpeedButton* b) { FButton = b; }
  std::string Text() const { return TextShown(this, text()); }
  void setTextProp(const std::string& t) { setText(toQ(t)); }

 protected:
  bool KeyEndsEdit(Word Key) override;

 private:
  QPointer<TInplaceSpeedButton> FButton;
};

class TComboInplace : public TInplaceControl<TControlT<QComboBox>> {
 public:
  TComboInplace(QWidget* parent, TMetaCellEditor* editor);
  TComboBoxStyle Style() const { return style_; }
  void setStyle(TComboBoxStyle s);
  // The shown text; a list without a chosen item shows its default text.
  std::string Text() const;
  void setItems(const TStrings& items);

 protected:
  bool KeyEndsEdit(Word Key) override;
  bool OwnKey(Word Key) override;

 private:
  TComboBoxStyle style_ = csDropDown;
};

class TMaskEditInplace : public TInplaceControl<TMaskEdit> {
 public:
  TMaskEditInplace(QWidget* parent, TMetaCellEditor* editor);

 protected:
  bool KeyEndsEdit(Word Key) override;
};

class TInplaceUpDown : public QWidget {
 public:
  explicit TInplaceUpDown(QWidget* parent);
  int Min = 0;
  int Max = 10;
  int Increment = 1;
  int Position = 0;
  std::function<void(bool up)> OnStep;
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

class TUpDownInplace : public TInplaceControl<TControlT<QLineEdit>> {
 public:
  TUpDownInplace(QWidget* parent, TMetaCellEditor* editor);
  ~TUpDownInplace() override;
  TInplaceUpDown* UpDown() const { return FUpDown; }
  void setUpDown(TInplaceUpDown* u);
  std::string Text() const { return fromQ(text()); }
  void setTextProp(const std::string& t) { setText(toQ(t)); }
  // One step up or down from the number in the edit.
  void Step(bool up);

 protected:
  bool KeyEndsEdit(Word Key) override;
  bool OwnKey(Word Key) override;

 private:
  QPointer<TInplaceUpDown> FUpDown;
};

// ---- the editors ----

class TEditCellEditor : public TMetaCellEditor {
 public:
  explicit TEditCellEditor(QWidget* AOwner) : TMetaCellEditor(AOwner) {}
  bool hasElipsis() const { return FhasElipsis; }
  void sethasElipsis(bool v) { FhasElipsis = v; }
  const std::string& ElipsisCaption() const { return FElipsisCaption; }
  void setElipsisCaption(const std::string& c);
  TNotifyEvent OnElipsisClick;
  TEditInplace* Edit() const { return static_cast<TEditInplace*>(Editor()); }

  void StartEdit() override;
  void EndEdit() override;
  void Draw(const TRect& Rect) override;
  void Clear() override;
  QWidget* InitEditor(QWidget* AOwner) override;
  void MoveOutOfView() override;

 protected:
  void adoptIntoGrid() override;
  void GridWndDestroying() override;

 private:
  bool FhasElipsis = false;
  std::string FElipsisCaption;
};

class TComboCellEditor : public TMetaCellEditor {
 public:
  explicit TComboCellEditor(QWidget* AOwner);
  virtual TComboBoxStyle GetStyle() const;
  virtual void SetStyle(TComboBoxStyle s);
  TComboBoxStyle Style() const { return GetStyle(); }
  void setStyle(TComboBoxStyle s) { SetStyle(s); }
  TStrings& Items() { return *FItems; }
  void setItems(const TStrings& items);
  TComboInplace* Combo() const { return static_cast<TComboInplace*>(Editor()); }

  void StartEdit() override;
  void EndEdit() override;
  QWidget* InitEditor(QWidget* AOwner) override;

 private:
  TComboBoxStyle FStyle = csDropDown;
  std::unique_ptr<TStringList> FItems;
};

class TMaskEditCellEditor : public TMetaCellEditor {
 public:
  explicit TMaskEditCellEditor(QWidget* AOwner) : TMetaCellEditor(AOwner) {}
  std::string EditMask() const;
  void setEditMask(const std::string& m);
  TMaskEditInplace* MaskEdit() const { return static_cast<TMaskEditInplace*>(Editor()); }

  void StartEdit() override;
  void EndEdit() override;
  void Draw(const TRect& Rect) override;
  QWidget* InitEditor(QWidget* AOwner) override;

 private:
  std::string FEditMask;
};

class TUpDownCellEditor : public TMetaCellEditor {
 public:
  explicit TUpDownCellEditor(QWidget* AOwner) : TMetaCellEditor(AOwner) {}
  int16_t Min() const;
  void setMin(int16_t v);
  int16_t Max() const;
  void setMax(int16_t v);
  int32_t Increment() const;
  void setIncrement(int32_t v);
  TUpDownInplace* UpDownEdit() const { return static_cast<TUpDownInplace*>(Editor()); }

  void StartEdit() override;
  void EndEdit() override;
  void Draw(const TRect& Rect) override;
  void Clear() override;
  QWidget* InitEditor(QWidget* AOwner) override;
  void MoveOutOfView() override;

 protected:
  void adoptIntoGrid() override;
  void GridWndDestroying() override;

 private:
  int16_t FMin = 0;
  int16_t FMax = 10;
  int32_t FIncrement = 1;
};
