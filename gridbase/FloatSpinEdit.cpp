/*
 * A line edit for decimal numbers with a spin button at its right edge. Clicks and arrow keys step
 * the value by FIncrement unless the edit is read-only, and Enter and most focus losses commit the
 * text. All of these go through setValue, which clamps to FMinValue..FMaxValue unless the two are
 * equal and writes FloatToStr's text back. Typed keys and pasted text are checked character by
 * character with IsValidChar. Handlers run through Application->Invoke when an Application exists,
 * else directly. Each resize keeps a minimum height, places the button and reserves a right margin
 * for it.
 */
#include "gridbase/FloatSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "platform/beep.h"
#include "platform/editinsert.h"
#include "platform/inputcommit.h"
#include "platform/keyboard.h"
#include "platform/sysutils.h"

namespace {
template <class F>
void RunHandled(TObject* sender, F&& f) {
  if (Application)
    Application->Invoke(sender, f);
  else
    f();
}
}  // namespace

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : TEdit(parent) {
  FButton = new TEsgSpinButton(this);
  FButton->resize(15, 17);
  FButton->setFocusControl(this);
  FButton->OnUpClick = [this](TObject* s) { UpClick(s); };
  FButton->OnDownClick = [this](TObject* s) { DownClick(s); };
  setText(QStringLiteral("0.0"));
  SetEditRect();
  new TEditInsert(
      this, [this](const QString& S) { PasteText(S); }, [this] { return CanChangeByClipboard(); });
}

double TFloatSpinEdit::CheckValue(double v) const {
  if (FMaxValue == FMinValue) return v;
  if (v < FMinValue) return FMinValue;
  if (v > FMaxValue) return FMaxValue;
  return v;
}

// Text that does not parse reads as FMinValue, so an up click on empty text gives FMinValue plus
// FIncrement, clamped.
double TFloatSpinEdit::Value() const {
  double v = 0;
  return TryStrToFloat(Text(), v) ? v : FMinValue;
}

void TFloatSpinEdit::setValue(double v) {
  setTextProp(FloatToStr(CheckValue(v)));
}

void TFloatSpinEdit::UpClick(TObject*) {
  if (ReadOnly())
    MessageBeep(0);
  else
    setValue(Value() + FIncrement);
}

void TFloatSpinEdit::DownClick(TObject*) {
  if (ReadOnly())
    MessageBeep(0);
  else
    setValue(Value() - FIncrement);
}

// Control characters other than CR pass. With the editor disabled, printable characters and
// backspace are refused, but other control characters such as Ctrl+C (3) still pass.
bool TFloatSpinEdit::IsValidChar(char Key) {
  const bool control = static_cast<unsigned char>(Key) < 32;
  bool result = Key == '+' || Key == '-' || (Key >= '0' && Key <= '9') || Key == DecimalSeparator ||
                (control && Key != '\r');
  if (!FEditorEnabled && (!control || Key == '\b')) result = false;
  return result;
}

void TFloatSpinEdit::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    PasteText(QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Cut) && !CanChangeByClipboard()) {
    e->accept();
    return;
  }
  const Word vk = VirtualKeyOf(e);
  if (vk == VK_UP || vk == VK_DOWN) {
    RunHandled(this, [&] {
      if (vk == VK_UP)
        UpClick(this);
      else
        DownClick(this);
    });
    e->accept();
    return;
  }
  const char typed = CharOf(e);
  bool valid = true;
  if (typed != 0) RunHandled(this, [&] { valid = IsValidChar(typed); });
  // CR is let through although IsValidChar refuses it, so Enter reaches TEdit and the commit
  // below.
  if (!valid && typed != '\r') {
    MessageBeep(0);
    e->accept();
    return;
  }
  TEdit::keyPressEvent(e);
  if (vk == VK_RETURN) {
    // Enter rewrites the text through setValue, clamped and formatted by FloatToStr.
    RunHandled(this, [this] { setValue(Value()); });
    MessageBeep(0);  // Enter is no character of a number
  }
}

void TFloatSpinEdit::PasteText(const QString& S) {
  if (!CanChangeByClipboard()) return;
  std::string kept;
  for (char c : OneLineText(fromQ(S))) {
    if (static_cast<unsigned char>(c) < 32) continue;  // the line break of a copied cell
    bool valid = false;
    RunHandled(this, [&] { valid = IsValidChar(c); });
    // A text with anything a key could not type here stays out whole: no part of it is a rate.
    if (!valid) return;
    kept += c;
  }
  // A paste is one undo step of its own, as in a plain edit.
  CloseUndoStep(this);
  insert(toQ(kept));
  CloseUndoStep(this);
}

void TFloatSpinEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (BackFromWindow(e)) return;
  // A mouse click keeps its caret instead of selecting everything.
  if (FAutoSelect && e->reason() != Qt::MouseFocusReason) selectAll();
  Fire(OnEnter, this);
}

void TFloatSpinEdit::focusOutEvent(QFocusEvent* e) {
  if (e->reason() == Qt::PopupFocusReason) {  // a menu of the edit itself
    QLineEdit::focusOutEvent(e);
    return;
  }
  TEdit::focusOutEvent(e);
  if (LeftForWindow()) return;
  // Leaving the edit commits its text the same way as Enter.
  RunHandled(this, [this] { setValue(Value()); });
}

void TFloatSpinEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const QFontMetrics own(font());
  const QFontMetrics system(QApplication::font());
  // The minimum is the edit's own font height, plus a quarter of the smaller of the two font
  // heights, plus 6: heights 16 and 14 give 16 + 3 + 6 = 25.
  const int minHeight = own.height() + std::min(own.height(), system.height()) / 4 + 4 + 2;
  // A hidden edit gets no second resize event for the raised height, so the button is placed here
  // as well.
  if (height() < minHeight) resize(width(), minHeight);
  const int bw = FButton->width();
  // The button sits 3 pixels from the right and 2 from the top; SetEditRect then keeps the text
  // clear of it.
  FButton->setGeometry(width() - bw - 3, 2, bw, height() - 5);
  SetEditRect();
}

void TFloatSpinEdit::SetEditRect() {
  setTextMargins(0, 0, FButton->width() + 2, 0);
}
