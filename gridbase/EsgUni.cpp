// The wide edits, memo, edit with a button and combo box.
#include "gridbase/EsgUni.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QVariant>
#include <algorithm>

#include "platform/datatext.h"
#include "platform/editinsert.h"
#include "platform/editmenu.h"
#include "platform/inputcommit.h"
#include "platform/keyboard.h"
#include "platform/sysutils.h"

namespace {
// Item object pointers are stored under this role, which is separate from Qt::UserRole.
constexpr int kObjectRole = Qt::UserRole + 1;
}  // namespace

// ---- edit ----

TCustomUNIEdit::TCustomUNIEdit(QWidget* parent) : TControlT<QLineEdit>(parent) {
  TakeWideText(this);
  // textChanged is also emitted for text set by code, so OnChange fires for both typed and set
  // text.
  QObject::connect(this, &QLineEdit::textChanged, [this](const QString&) { Fire(OnChange, this); });
  // The menu's Paste is the paste key, so that an edit built on this one (the grid's) pastes by
  // its own rule; a drop changes the text only when typing could.
  new TEditInsert(
      this, [this](const QString& S) { insert(S); }, [this] { return CanChangeText(); },
      [this] {
        const QKeyCombination k = QKeySequence(QKeySequence::Paste)[0];
        QKeyEvent key(QEvent::KeyPress, k.key(), k.keyboardModifiers());
        // keyPressEvent is virtual, so a subclass's paste handling also applies to the menu's
        // Paste.
        keyPressEvent(&key);
      });
}

void TCustomUNIEdit::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    // Paste is handled here rather than by QLineEdit: the clipboard text goes through PasteLine.
    // The key is accepted even when CanChangeText refuses the change, so it does not reach the
    // parent.
    if (CanChangeText()) PasteLine(this, QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TCustomUNIEdit::SetText(const std::u16string& t) {
  const QString q = QString::fromStdU16String(t);
  if (q != text()) setText(q);
}

void TCustomUNIEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // OnExit is skipped when focus leaves for a popup or another window. It fires when focus moves
  // within the window.
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
    Fire(OnExit, this);
}

// ---- memo ----

TEsgUniMemo::TEsgUniMemo(QWidget* parent) : TControlT<QPlainTextEdit>(parent) {
  TakeWideText(this);
  resize(200, 100);
  setWordWrap(true);
  setScrollBars(ussNone);
  // Tab moves focus by default, which matches FWantTabs being false. setWantTabs(true) makes Tab
  // insert a tab.
  setTabChangesFocus(true);
  UseEditMenus();
  QObject::connect(this, &QPlainTextEdit::textChanged, [this] { Fire(OnChange, this); });
}

void TEsgUniMemo::SetText(const std::u16string& t) {
  const QString q = QString::fromStdU16String(t);
  if (q != toPlainText()) setPlainText(q);
}

void TEsgUniMemo::setWordWrap(bool v) {
  FWordWrap = v;
  setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TEsgUniMemo::setScrollBars(TUniScrollStyle s) {
  FScrollBars = s;
  // ussBoth turns both bars always on, and ussNone turns both off. With ussNone, text past the
  // edge is reached only by moving the caret.
  const bool h = s == ussHorizontal || s == ussBoth;
  const bool v = s == ussVertical || s == ussBoth;
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TEsgUniMemo::setWantTabs(bool v) {
  FWantTabs = v;
  setTabChangesFocus(!v);
}

void TEsgUniMemo::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
    Fire(OnExit, this);
}

void TEsgUniMemo::mousePressEvent(QMouseEvent* e) {
  QPlainTextEdit::mousePressEvent(e);
  if (e->button() == Qt::RightButton) e->accept();
}

// ---- edit with button ----

TEsgUniEditBtn::TEsgUniEditBtn(QWidget* parent) : TCustomUNIEdit(parent) {
  FButton = new TEsgEditButton(this);
  FButton->resize(18, 18);
  FButton->setFocusControl(this);
  FButton->OnClick = [this](TObject* s) { BtnClick(s); };
  // The right margin reserves the button's width plus 3 pixels, so text stays clear of the button.
  // setButtonWidth keeps the same rule.
  setTextMargins(1, 0, FButton->width() + 3, 0);
}

void TEsgUniEditBtn::BtnClick(TObject* Sender) {
  if (OnClickBtn) OnClickBtn(Sender);
}

void TEsgUniEditBtn::keyPressEvent(QKeyEvent* e) {
  const bool changes = e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
  const QString typed = e->text();
  // A first character below 32 is a control code, such as the text of Ctrl+A, and does not count
  // as typing.
  const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 32;
  // When the editor is disabled or read-only, keys that would change the text are swallowed.
  // Navigation keys still reach the base class.
  if ((changes || printable || e->key() == Qt::Key_Backspace) &&
      (!FEditorEnabled || isReadOnly())) {
    e->accept();
    return;
  }
  TCustomUNIEdit::keyPressEvent(e);
  // F4 is checked after the base handler and outside the block above, so it opens the button even
  // when the editor is disabled.
  if (VirtualKeyOf(e) == VK_F4) {
    if (Application)
      Application->Invoke(this, [this] { BtnClick(this); });
    else
      BtnClick(this);
  }
}

void TEsgUniEditBtn::setRightAlign(bool v) {
  FRightAlign = v;
  setAlignment((v ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TEsgUniEditBtn::setButtonWidth(int w) {
  // The button is resized before PlaceButton so that it is positioned with its new width.
  FButton->resize(w, FButton->height());
  PlaceButton();
  setTextMargins(1, 0, w + 3, 0);
}

void TEsgUniEditBtn::setIsWinXP(bool v) {
  FIsWinXP = v;
  FButton->Button()->setIsWinXP(v);
}

void TEsgUniEditBtn::resizeEvent(QResizeEvent* e) {
  TCustomUNIEdit::resizeEvent(e);
  PlaceButton();
}

void TEsgUniEditBtn::PlaceButton() {
  const int bw = FButton->width();
  if (hasFrame())
    FButton->setGeometry(width() - bw - 2, 2, bw, std::max(1, height() - 4));
  else
    FButton->setGeometry(width() - bw, 0, bw, height());
}

// ---- combo box ----

TCustomUNIComboBox::TCustomUNIComboBox(QWidget* parent)
    : TESGComboBox(parent), FItems(std::make_unique<TComboBoxStrings>(this)) {
  TakeWideText(this);
}

void TCustomUNIComboBox::SetText(const std::u16string& t) {
  const QString q = QString::fromStdU16String(t);
  // The blocker keeps SetText from emitting signals. A non-editable combo selects the item
  // matching case-insensitively, and no match gives index -1, which clears the selection.
  QSignalBlocker b(this);
  if (isEditable())
    setEditText(q);
  else
    setCurrentIndex(findText(q, Qt::MatchFixedString));
}

std::u16string TComboBoxStrings::Get(int Index) const {
  if (Index < 0 || Index >= GetCount())
    throw Exception("List index out of bounds (" + IntToStr(Index) + ")");
  return ComboBox->itemText(Index).toStdU16String();
}

int TComboBoxStrings::GetCount() const {
  return ComboBox->count();
}

TObject* TComboBoxStrings::GetObject(int Index) const {
  // A missing item or a missing value gives an invalid QVariant, whose quintptr value is 0, so the
  // result is nullptr.
  return reinterpret_cast<TObject*>(ComboBox->itemData(Index, kObjectRole).value<quintptr>());
}

void TComboBoxStrings::PutObject(int Index, TObject* O) {
  ComboBox->setItemData(Index, QVariant::fromValue(reinterpret_cast<quintptr>(O)), kObjectRole);
}

void TComboBoxStrings::Clear() {
  // The text typed into an editable combo outlives its list.
  QSignalBlocker b(ComboBox);
  const bool editable = ComboBox->isEditable();
  const QString keep = editable ? ComboBox->currentText() : QString();
  ComboBox->clear();
  if (editable) ComboBox->setEditText(keep);
}

void TComboBoxStrings::Delete(int Index) {
  // Get is called only for its bounds check, so a bad index throws before anything is removed.
  Get(Index);
  QSignalBlocker b(ComboBox);
  ComboBox->removeItem(Index);
}

void TComboBoxStrings::Insert(int Index, const std::u16string& S) {
  QSignalBlocker b(ComboBox);
  const bool editable = ComboBox->isEditable();
  const QString keep = editable ? ComboBox->currentText() : QString();
  ComboBox->insertItem(Index, QString::fromStdU16String(S));
  // The typed text of an editable combo is restored after the insert. In a non-editable combo, the
  // first item added would become current, so the selection is reset to none.
  if (editable)
    ComboBox->setEditText(keep);
  else if (ComboBox->count() == 1)
    ComboBox->setCurrentIndex(-1);
}

int TComboBoxStrings::IndexOf(const std::u16string& S) const {
  // Qt::MatchFixedString compares case-insensitively, so "abc" finds "ABC". The result is -1 when
  // nothing matches.
  return ComboBox->findText(QString::fromStdU16String(S), Qt::MatchFixedString);
}
