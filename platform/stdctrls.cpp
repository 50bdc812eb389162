#include "platform/stdctrls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "platform/beep.h"
#include "platform/clipboard.h"
#include "platform/datatext.h"
#include "platform/defaultbutton.h"
#include "platform/editinsert.h"
#include "platform/editmenu.h"
#include "platform/forms.h"
#include "platform/gridleave.h"
#include "platform/grids.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"
#include "platform/keyboard.h"
#include "platform/sysutils.h"

namespace {
class ComboItems : public TStrings {
 public:
  explicit ComboItems(QComboBox* c) : c_(c) {}
  int Count() const override { return c_->count(); }
  std::string Get(int i) const override {
    check(i);
    return fromQ(c_->itemText(i));
  }
  void Put(int i, const std::string& s) override {
    check(i);
    c_->setItemText(i, toQ(s));
  }
  void Insert(int i, const std::string& s) override {
    QSignalBlocker b(c_);
    const bool editable = c_->isEditable();
    const QString keep = editable ? c_->currentText() : QString();
    c_->insertItem(i, toQ(s));
    if (editable)
      c_->setEditText(keep);
    else if (c_->count() == 1)
      c_->setCurrentIndex(-1);
  }
  void Delete(int i) override {
    check(i);
    QSignalBlocker b(c_);
    c_->removeItem(i);
  }
  void Clear() override {
    QSignalBlocker b(c_);
    const bool editable = c_->isEditable();
    const QString keep = editable ? c_->currentText() : QString();
    c_->clear();
    if (editable) c_->setEditText(keep);
  }

 private:
  void check(int i) const {
    if (i < 0 || i >= Count()) throw Exception("List index out of bounds (" + IntToStr(i) + ")");
  }
  QComboBox* c_;
};

class RadioItems : public TStrings {
 public:
  explicit RadioItems(TRadioGroup* g) : g_(g) {}
  int Count() const override { return list_.Count(); }
  std::string Get(int i) const override { return list_.Get(i); }
  void Put(int i, const std::string& s) override {
    list_.Put(i, s);
    g_->rebuild();
  }
  void Insert(int i, const std::string& s) override {
    list_.Insert(i, s);
    g_->rebuild();
  }
  void Delete(int i) override {
    list_.Delete(i);
    g_->rebuild();
  }
  void Clear() override {
    list_.Clear();
    g_->rebuild();
  }

 private:
  TRadioGroup* g_;
  TStringList list_;
};
}  // namespace

TButton::TButton(QWidget* parent) : TControlT<QPushButton>(parent) {
  setAutoDefault(false);
  // A press whose focus change left a cell editor with a refused text clicks nothing.
  auto refusedAtPress = std::make_shared<bool>(false);
  QObject::connect(this, &QPushButton::pressed,
                   [this, refusedAtPress] { *refusedAtPress = TakeCellRefusedFor(this); });
  QObject::connect(this, &QPushButton::clicked, [this, refusedAtPress] {
    if (std::exchange(*refusedAtPress, false)) return;
    // The button acts on what the window shows: the text of an open cell editor reaches its
    // cell first, whether the button was clicked or pressed by a key; a text the grid refuses
    // stops the click.
    if (OnClick) {
      QWidget* form = window();
      bool taken = false;
      TakeCellRefused();
      Fire(
          [form, &taken](TObject*) {
            EndGridEdits(form);
            taken = !TakeCellRefused();
          },
          this);
      if (!taken) return;
    }
    Fire(OnClick, this);
    if (modalResult_ != 0)
      if (auto* form = dynamic_cast<TForm*>(window())) form->setModalResult(modalResult_);
  });
}
void TButton::keyPressEvent(QKeyEvent* e) {
  // Enter presses the focused button, as Space does, not the window's default one.
  if (IsEnterKey(e)) {
    e->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(e);
}

TLabel::TLabel(QWidget* parent) : TControlT<QLabel>(parent) {
  setTextFormat(Qt::PlainText);
}
void TLabel::setCaption(const std::string& c) {
  caption_ = c;
  QString q = toQ(c);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar('\r'), QChar('\n'));
  setText(q);
}
int TLabel::TextWidth(const std::string& t) const {
  return fontMetrics().horizontalAdvance(toQ(t));
}
void TLabel::setColor(TColor c) {
  color_ = c;
  QPalette p = palette();
  if (c == clNone) {
    setAutoFillBackground(false);
  } else {
    p.setColor(QPalette::Window, toQColor(c));
    setAutoFillBackground(true);
  }
  setPalette(p);
}
void TLabel::setFontColor(TColor c) {
  fontColor_ = c;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, toQColor(c));
  setPalette(p);
}

TBevel::TBevel(QWidget* parent) : TControlT<QFrame>(parent) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}
void TBevel::setShape(TBevelShape s) {
  switch (s) {
    case bsTopLine:
    case bsBottomLine:
      setFrameStyle(QFrame::HLine | QFrame::Sunken);
      break;
    case bsLeftLine:
    case bsRightLine:
      setFrameStyle(QFrame::VLine | QFrame::Sunken);
      break;
    default:
      setFrameStyle(QFrame::Box | QFrame::Sunken);
      break;
  }
}

TPanel::TPanel(QWidget* parent) : TControlT<QFrame>(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  caption_ = new QLabel(this);
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setTextFormat(Qt::PlainText);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(2, 2, 2, 2);
  l->addWidget(caption_);
}
std::string TPanel::Caption() const {
  return fromQ(caption_->text());
}
void TPanel::setCaption(const std::string& c) {
  caption_->setText(toQ(c));
}

TGroupBox::TGroupBox(QWidget* parent) : TControlT<QGroupBox>(parent) {}

namespace {
// Refuses typed or pasted input that would make the text longer than the limit; text set by the
// program is not validated, so a longer design text stays whole.
class MaxLengthValidator : public QValidator {
 public:
  MaxLengthValidator(QLineEdit* edit, const int* max, const qsizetype* lastLength)
      : QValidator(edit), max_(max), lastLength_(lastLength) {}
  State validate(QString& input, int&) const override {
    if (*max_ > 0 && input.size() > *max_ && input.size() > *lastLength_) return Invalid;
    return Acceptable;
  }

 private:
  const int* max_;
  const qsizetype* lastLength_;
};

// A paste into an edit whose filter of typed characters drops the paste key: each character
// meets the filter as if typed, the text goes in whole (as one undo step) or not at all.
void PasteThroughFilter(TEdit* e, const std::string& text) {
  if (e->ReadOnly()) return;
  std::string kept;
  for (char c : OneLineText(text)) {
    if (static_cast<unsigned char>(c) < 32) continue;
    char key = c;
    Application->Invoke(e, [&] { e->OnKeyPress(e, key); });
    if (key == 0) {
      MessageBeep(0);
      return;
    }
    kept += key;
  }
  const size_t length = e->Text().size() - e->SelText().size() + kept.size();
  if (e->MaxLength() > 0 && length > static_cast<size_t>(e->MaxLength())) {
    MessageBeep(0);
    return;
  }
  CloseUndoStep(e);
  e->setSelText(kept);
  CloseUndoStep(e);
}

// The combo's line takes a drop, the middle button and an input method as its paste key does.
void InsertAsPasted(QComboBox* c) {
  QLineEdit* l = c->lineEdit();
  if (!l || l->property("marbolinex.insert").toBool()) return;
  l->setProperty("marbolinex.insert", true);
  new TEditInsert(
      l, [l](const QString& S) { PasteLine(l, S); }, [] { return true; }, [c] { SendPasteKey(c); });
}
}  // namespace

TEdit::TEdit(QWidget* parent) : TControlT<QLineEdit>(parent) {
  QObject::connect(this, &QLineEdit::textChanged, [this](const QString& t) {
    lastLength_ = t.size();
    Fire(OnChange, this);
  });
  setValidator(new MaxLengthValidator(this, &maxLength_, &lastLength_));
  UseEditMenus();
  // A drop, the middle button and an input method put in what the paste key would.
  new TEditInsert(
      this,
      [this](const QString& S) {
        if (OnKeyPress)
          PasteThroughFilter(this, ZQt(S));
        else
          PasteLine(this, S);
      },
      [] { return true; }, [this] { SendPasteKey(this); });
}
void TEdit::setMaxLength(int n) {
  maxLength_ = n;
  LimitInputBeyondTyping(this, n);
}
// A read-only line edit draws no caret here; the call only marks the wish.
void TEdit::HideCaret() {
  caretHidden_ = true;
}
void TEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Another window (of this program or another) taking the activation does not leave the field.
  focusWithWindow_ = e->reason() == Qt::ActiveWindowFocusReason && window()->isVisible();
  if (focusWithWindow_) return;
  Fire(OnExit, this);
}
void TEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (BackFromWindow(e)) return;
  Fire(OnEnter, this);
}
bool TEdit::BackFromWindow(const QFocusEvent* e) {
  return std::exchange(focusWithWindow_, false) && e->reason() == Qt::ActiveWindowFocusReason;
}
void TEdit::hideEvent(QHideEvent* e) {
  QLineEdit::hideEvent(e);
  // Shown again (not just restored from an icon), the field is entered anew.
  if (!e->spontaneous()) focusWithWindow_ = false;
}
void TEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) Fire(OnClick, this);
}
int TEdit::SelStart() const {
  return hasSelectedText() ? static_cast<int>(selectionStart()) : cursorPosition();
}
void TEdit::setFontCharset(TFontCharset c) {
  const std::string bajty = Text();
  const bool zachodni = fontCharset_ == ANSI_CHARSET;
  fontCharset_ = c;
  if (zachodni == (c == ANSI_CHARSET)) return;
  const int kursor = cursorPosition();
  const qsizetype od = selectionStart(), ile = selectionLength();
  const QSignalBlocker cicho(this);
  setText(DoQt(bajty));
  if (ile > 0)
    setSelection(od == kursor ? od + ile : od, od == kursor ? -ile : ile);
  else
    setCursorPosition(kursor);
}
QString TEdit::DoQt(const std::string& t) const {
  return fontCharset_ == ANSI_CHARSET ? toQ1252(t) : ShownText(this, t);
}
std::string TEdit::ZQt(const QString& t) const {
  return fontCharset_ == ANSI_CHARSET ? fromQ1252(t) : TextShown(this, t);
}
void TEdit::setFontName(const std::string& n) {
  QFont f = font();
  f.setFamily(toQ(n));
  setFont(f);
}
void TEdit::keyPressEvent(QKeyEvent* e) {
  // As on the platform, the window's default button takes Enter before the edit's filter.
  if (OnKeyPress && IsEnterKey(e) && DefaultButtonOf(window())) {
    e->ignore();
    return;
  }
  const char typed = CharOf(e);
  if (OnKeyPress && typed != 0) {
    char key = typed;
    Application->Invoke(this, [&] { OnKeyPress(this, key); });
    if (key == 0 && IsEditingKey(e)) {
      // A filter of typed characters keeps the editing keys; a paste meets it character by
      // character, whole or not at all.
      if (e->matches(QKeySequence::Paste))
        PasteThroughFilter(this, ClipboardAsText());
      else
        QLineEdit::keyPressEvent(e);
      return;
    }
    if (key == 0) {
      e->accept();
      return;
    }
    if (key != typed) {
      QKeyEvent changed(e->type(), 0, e->modifiers(), DoQt(std::string(1, key)));
      QLineEdit::keyPressEvent(&changed);
      return;
    }
  }
  if (e->matches(QKeySequence::Paste) && !isReadOnly()) {
    PasteLine(this, QGuiApplication::clipboard()->text());
    return;
  }
  QLineEdit::keyPressEvent(e);
}
void TEdit::contextMenuEvent(QContextMenuEvent* e) {
  if (!OnContextPopup) {
    QLineEdit::contextMenuEvent(e);
    return;
  }
  const QPoint p = e->globalPos();
  Application->Invoke(this, [&] { OnContextPopup(this, p.x(), p.y()); });
  e->accept();
}
void TEdit::PasteFromClipboard() {
  if (!isReadOnly()) setSelText(OneLineText(ClipboardAsText()));
}
void TEdit::setSelLength(int n) {
  const int start = hasSelectedText() ? static_cast<int>(selectionStart()) : cursorPosition();
  if (n <= 0)
    deselect();
  else
    setSelection(start, n);
}

TCheckBox::TCheckBox(QWidget* parent) : TControlT<QCheckBox>(parent) {
  QObject::connect(this, &QCheckBox::toggled, [this](bool) { Fire(OnClick, this); });
}

TComboBox::TComboBox(QWidget* parent)
    : TControlT<QComboBox>(parent), items_(std::make_unique<ComboItems>(this)) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(this, &QComboBox::activated, [this](int) {
    Fire(OnClick, this);
    Fire(OnChange, this);
  });
  if (lineEdit())
    QObject::connect(lineEdit(), &QLineEdit::textEdited,
                     [this](const QString&) { Fire(OnChange, this); });
  InsertAsPasted(this);
}
void TComboBox::keyPressEvent(QKeyEvent* e) {
  if (lineEdit() && e->matches(QKeySequence::Paste)) {
    PasteLine(lineEdit(), QGuiApplication::clipboard()->text());
    return;
  }
  if (OnKeyDown) {
    uint16_t key = VirtualKeyOf(e);
    if (key != 0) {
      Application->Invoke(this, [&] { OnKeyDown(this, key); });
      if (key == 0) {
        e->accept();
        return;
      }
    }
  }
  QComboBox::keyPressEvent(e);
}

void TComboBox::setItemIndex(int i) {
  QSignalBlocker b(this);
  setCurrentIndex(i);
  if (i < 0 && isEditable()) setEditText(QString());
}
void TComboBox::setTextProp(const std::string& t) {
  QSignalBlocker b(this);
  if (isEditable()) {
    setEditText(toQ(t));
  } else {
    setCurrentIndex(findText(toQ(t), Qt::MatchFixedString));
  }
}
void TComboBox::setStyle(TComboBoxStyle s) {
  style_ = s;
  const QString keep = currentText();
  setEditable(s != csDropDownList);
  if (s != csDropDownList) {
    setInsertPolicy(QComboBox::NoInsert);
    if (lineEdit())
      QObject::connect(lineEdit(), &QLineEdit::textEdited,
                       [this](const QString&) { Fire(OnChange, this); });
    InsertAsPasted(this);
    setEditText(keep);
  }
}

TRadioGroup::TRadioGroup(QWidget* parent)
    : TControlT<QGroupBox>(parent), items_(std::make_unique<RadioItems>(this)) {
  installEventFilter(this);  // the caption's accelerator (eventFilter)
}
TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::setColumns(int c) {
  columns_ = std::max(1, c);
  arrange();
}

QRadioButton* TRadioGroup::Button(int i) const {
  return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[i] : nullptr;
}

void TRadioGroup::rebuild() {
  for (auto* b : buttons_) delete b;
  buttons_.clear();
  for (int i = 0; i < items_->Count(); ++i) {
    auto* b = new QRadioButton(toQ(items_->Get(i)), this);
    // The group keeps the choice itself: an index of -1 unchecks every item, and a click on the
    // chosen item is still a click. Its arrow keys are the group's too (eventFilter).
    b->setAutoExclusive(false);
    b->installEventFilter(this);
    QObject::connect(b, &QRadioButton::clicked, [this, i](bool) {
      if (updating_) return;
      if (itemIndex_ == i) {
        buttons_[i]->setChecked(true);
        Fire(OnClick, this);  // a click on the chosen item still counts as a click
        return;
      }
      setItemIndex(i);
    });
    b->show();
    buttons_.push_back(b);
  }
  if (itemIndex_ >= static_cast<int>(buttons_.size())) itemIndex_ = -1;
  if (itemIndex_ >= 0) buttons_[itemIndex_]->setChecked(true);
  setTabStop();
  arrange();
}

// Tab enters the group at its chosen item and leaves it with the next Tab, as on the desktop.
void TRadioGroup::setTabStop() {
  const int stop = std::max(0, itemIndex_);
  for (size_t k = 0; k < buttons_.size(); ++k)
    buttons_[k]->setFocusPolicy(static_cast<int>(k) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// The next item that can take the choice, step by step from the focused one; at either end the
// choice and the focus stay in the group.
bool TRadioGroup::moveChoice(int from, int step) {
  for (int k = from + step; k >= 0 && k < static_cast<int>(buttons_.size()); k += step) {
    QRadioButton* b = buttons_[k];
    if (!b->isEnabled() || !b->isVisibleTo(this)) continue;
    b->setFocus(Qt::OtherFocusReason);
    if (itemIndex_ != k) setItemIndex(k);
    return true;
  }
  return false;
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* e) {
  // The caption's accelerator enters the group at its chosen item, as Tab does; the group box
  // itself would go back to the item focused last, which may not be the one chosen.
  if (watched == this && e->type() == QEvent::Shortcut) {
    QRadioButton* chosen = Button(itemIndex_);
    if (!chosen || !chosen->isEnabled() || !chosen->isVisibleTo(this)) return false;
    chosen->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  if (e->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, e);
  const auto* k = static_cast<QKeyEvent*>(e);
  if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
    return QGroupBox::eventFilter(watched, e);
  const auto it = std::find(buttons_.begin(), buttons_.end(), watched);
  if (it == buttons_.end()) return QGroupBox::eventFilter(watched, e);
  const int from = static_cast<int>(it - buttons_.begin());
  switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      moveChoice(from, -1);
      return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
      moveChoice(from, 1);
      return true;
    default:
      return QGroupBox::eventFilter(watched, e);
  }
}

void TRadioGroup::setItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(buttons_.size())) i = -1;
  const bool changed = i != itemIndex_;
  itemIndex_ = i;
  updating_ = true;
  for (size_t k = 0; k < buttons_.size(); ++k) buttons_[k]->setChecked(static_cast<int>(k) == i);
  updating_ = false;
  setTabStop();
  // A choice set back while the focus is on another item (a refused choice) takes the focus with
  // it, so that the arrows move on from the item chosen.
  QRadioButton* chosen = Button(i);
  QWidget* focused = window()->focusWidget();
  if (chosen && focused != chosen && chosen->isEnabled() && chosen->isVisibleTo(this) &&
      std::find(buttons_.begin(), buttons_.end(), focused) != buttons_.end())
    chosen->setFocus(Qt::OtherFocusReason);
  if (changed) Fire(OnClick, this);
}

void TRadioGroup::resizeEvent(QResizeEvent* e) {
  QGroupBox::resizeEvent(e);
  arrange();
}

// Items fill the columns top to bottom, rows spread evenly over the height, as the platform does.
void TRadioGroup::arrange() {
  const int n = static_cast<int>(buttons_.size());
  if (n == 0) return;
  const int cols = std::min(columns_, n);
  const int rows = (n + cols - 1) / cols;
  const int top = 16, left = 8;
  const int w = (width() - 2 * left) / cols;
  const int h = std::max(1, (height() - top - 4) / rows);
  for (int i = 0; i < n; ++i) {
    const int c = i / rows, r = i % rows;
    buttons_[i]->setGeometry(left + c * w, top + r * h + (h - 20) / 2, w - 2, 20);
  }
}
