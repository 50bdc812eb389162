#pragma once
// Standard controls: buttons, labels, edits, check boxes, combo boxes, radio groups, panels,
// bevels and group boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/graphics.h"
#include "platform/strings.h"

class TButton : public TControlT<QPushButton> {
 public:
  explicit TButton(QWidget* parent);
  std::string Caption() const { return fromQ(text()); }
  void setCaption(const std::string& c) { setText(toQ(c)); }
  void Click() { Fire(OnClick, this); }
  int ModalResult() const { return modalResult_; }
  void setModalResult(int r) { modalResult_ = r; }
  // The window's cancel button: Esc pressed anywhere in its window presses it.
  bool Cancel() const { return cancel_; }
  void setCancel(bool v) { cancel_ = v; }
  TNotifyEvent OnClick;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int modalResult_ = 0;
  bool cancel_ = false;
};

class TLabel : public TControlT<QLabel> {
 public:
  explicit TLabel(QWidget* parent);
  // A CR in the caption breaks the line, as on the platform; the caption reads back unchanged.
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  // Background (clNone: the parent shows through) and text colour.
  TColor Color() const { return color_; }
  void setColor(TColor c);
  TColor FontColor() const { return fontColor_; }
  void setFontColor(TColor c);
  // Width in pixels of a text in the label's font.
  int TextWidth(const std::string& t) const;

 private:
  std::string caption_;
  TColor color_ = clNone;
  TColor fontColor_ = clWindowText;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
class TBevel : public TControlT<QFrame> {
 public:
  explicit TBevel(QWidget* parent);
  void setShape(TBevelShape s);
};

class TPanel : public TControlT<QFrame> {
 public:
  explicit TPanel(QWidget* parent);
  std::string Caption() const;
  void setCaption(const std::string& c);

 private:
  QLabel* caption_;
};

class TGroupBox : public TControlT<QGroupBox> {
 public:
  explicit TGroupBox(QWidget* parent);
  std::string Caption() const { return fromQ(title()); }
  void setCaption(const std::string& c) { setTitle(toQ(c)); }
};

class TEdit : public TControlT<QLineEdit> {
 public:
  explicit TEdit(QWidget* parent);
  std::string Text() const { return ZQt(text()); }
  void setTextProp(const std::string& t) { setText(DoQt(t)); }
  // Limits what the user puts in, by any way (0: no limit); text set by the program is kept whole.
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool r) { QLineEdit::setReadOnly(r); }
  void setPasswordChar(char c) { setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal); }
  void HideCaret();
  bool CaretHidden() const { return caretHidden_; }
  void Clear() { clear(); }
  int SelLength() const { return static_cast<int>(selectedText().size()); }
  void setSelLength(int n);
  int SelStart() const;
  void setSelStart(int p) { setCursorPosition(p); }
  std::string SelText() const { return ZQt(selectedText()); }
  void setSelText(const std::string& t) { insert(DoQt(t)); }  // replaces the selection
  // The clipboard's text bytes go in as the edit's code page shows them, as an edit of the
  // platform pastes the clipboard's text in its own character set.
  void PasteFromClipboard();
  // Character set and name of the edit's font. The text's bytes are shown in the code page of
  // the set (Western: Windows-1252, any other: Windows-1250) and stay the same when it changes.
  TFontCharset FontCharset() const { return fontCharset_; }
  void setFontCharset(TFontCharset c);
  std::string FontName() const { return fromQ(font().family()); }
  void setFontName(const std::string& n);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;
  TNotifyEvent OnClick;
  TNotifyEvent OnEnter;
  // A key set to 0 goes no further; another key is typed in its place.
  std::function<void(TObject* Sender, char& Key)> OnKeyPress;
  // Right click or the menu key; when set it replaces the edit's own menu.
  std::function<void(TObject* Sender, int X, int Y)> OnContextPopup;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  // The focus went to another window: the field was not left.
  bool LeftForWindow() const { return focusWithWindow_; }
  // At a focus-in: the focus comes back from another window to the field it never left.
  bool BackFromWindow(const QFocusEvent* e);

 private:
  QString DoQt(const std::string& t) const;
  std::string ZQt(const QString& t) const;

  int maxLength_ = 0;
  TFontCharset fontCharset_ = DEFAULT_CHARSET;
  bool caretHidden_ = false;
  qsizetype lastLength_ = 0;
  // The focus went to another window while the field had it: the field was not left.
  bool focusWithWindow_ = false;
};

class TCheckBox : public TControlT<QCheckBox> {
 public:
  explicit TCheckBox(QWidget* parent);
  std::string Caption() const { return fromQ(text()); }
  void setCaption(const std::string& c) { setText(toQ(c)); }
  bool Checked() const { return isChecked(); }
  void setCheckedProp(bool c) { setChecked(c); }  // fires OnClick when the state changes
  TNotifyEvent OnClick;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TControlT<QComboBox> {
 public:
  explicit TComboBox(QWidget* parent);
  TStrings& Items() { return *items_; }
  int ItemIndex() const { return currentIndex(); }
  void setItemIndex(int i);  // no OnChange, as on the platform
  std::string Text() const { return fromQ(currentText()); }
  void setTextProp(const std::string& t);
  void setStyle(TComboBoxStyle s);
  TComboBoxStyle Style() const { return style_; }
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n) { maxLength_ = n; }
  TNotifyEvent OnChange;
  TNotifyEvent OnClick;
  // Sees each key first; a key set to 0 goes no further.
  std::function<void(TObject* Sender, uint16_t& Key)> OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::unique_ptr<TStrings> items_;
  TComboBoxStyle style_ = csDropDown;
  int maxLength_ = 0;
};

class TRadioGroup : public TControlT<QGroupBox> {
 public:
  explicit TRadioGroup(QWidget* parent);
  ~TRadioGroup() override;
  std::string Caption() const { return fromQ(title()); }
  void setCaption(const std::string& c) { setTitle(toQ(c)); }
  TStrings& Items() { return *items_; }
  int Columns() const { return columns_; }
  void setColumns(int c);
  int ItemIndex() const { return itemIndex_; }
  void setItemIndex(int i);  // fires OnClick when the index changes
  QRadioButton* Button(int i) const;
  TNotifyEvent OnClick;

  void rebuild();  // used by the item list

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void arrange();
  void setTabStop();
  bool moveChoice(int from, int step);
  std::unique_ptr<TStrings> items_;
  std::vector<QRadioButton*> buttons_;
  int columns_ = 1;
  int itemIndex_ = -1;
  bool updating_ = false;
};
