// The spin edit: its value in each spin type, stepping, typed keys and layout.
#include "gridbase/EsgSpin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "gridbase/ExtUtil.h"
#include "platform/beep.h"
#include "platform/clipboard.h"
#include "platform/datetimefmt.h"
#include "platform/editinsert.h"
#include "platform/inputcommit.h"
#include "platform/keyboard.h"
#include "platform/sysutils.h"

namespace {
// The time separator is a fixed character, unlike DateSeparator and DecimalSeparator;
// TryStrToTime, the time stepping and IsValidChar all split on it, and kTimeFormat writes it.
constexpr char kTimeSeparator = ':';
const char* const kTimeFormat = "hh:nn:ss";

// No limit when both limits are equal.
template <class T>
T CheckValue(T v, T lo, T hi) {
  // Example: with lo 0 and hi 100, 150 gives 100 and -3 gives 0. The date limits both default to
  // 0.0, so dates are not limited until one of them is set.
  if (lo == hi) return v;
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// Runs f through Application->Invoke when an application object exists, otherwise calls it
// directly; key handling, pasting and the focus-out check go through it.
template <class F>
void RunHandled(TObject* sender, F&& f) {
  if (Application)
    Application->Invoke(sender, f);
  else
    f();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Works on a zero-based month so that division and remainder carry into the year. Example: January
// with n = -1 gives month -1 and year + 0, because the division truncates toward zero; the fix-up
// makes it month 11, December of the year before. A day past the new month's end is cut to its
// last day, so 31 January plus one month gives the end of February. The time of day is kept.
TDateTime IncMonth(TDateTime d, int n) {
  std::uint16_t y = 0, m = 0, day = 0;
  DecodeDate(d, y, m, day);
  int month = m - 1 + n;
  int year = y + month / 12;
  month %= 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  const int last = DaysInMonth(year, month + 1);
  return EncodeDate(year, month + 1, std::min<int>(day, last)) + (d - std::floor(d));
}

}  // namespace

// Each part must be one or two digits, hours at most 23 and minutes and seconds at most 59. A lone
// "12" fails because it needs two parts, and "12:" fails on its empty part. Example: "12:30" gives
// (43200 + 1800) / 86400 = 0.5208333.
bool TryStrToTime(const std::string& s, TDateTime& out) {
  const std::string t = Trim(s);
  int parts[3] = {0, 0, 0};
  int count = 0;
  size_t start = 0;
  while (count < 3) {
    const size_t sep = t.find(kTimeSeparator, start);
    const std::string part = t.substr(start, sep == std::string::npos ? sep : sep - start);
    if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), IsDigit))
      return false;
    parts[count++] = std::stoi(part);
    if (sep == std::string::npos) break;
    start = sep + 1;
    // A fourth part, as in "1:2:3:4", is refused.
    if (count == 3) return false;
  }
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  out = (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
  return true;
}

// Because the result is 1-based, passing it back as n starts the next search just past the match.
// Example: PosFrom("/", "1/2/3", 0) gives 2, and PosFrom("/", "1/2/3", 2) gives 4.
int PosFrom(const std::string& sub, const std::string& s, int n) {
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) > s.size()) return 0;
  const size_t p = s.find(sub, static_cast<size_t>(n));
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

TDateTime IncYear(TDateTime d, int n) {
  std::uint16_t y = 0, m = 0, day = 0;
  DecodeDate(d, y, m, day);
  const int year = y + n;
  if (m == 2 && day == 29 && !IsLeapYear(year)) day = 28;
  return EncodeDate(year, m, day) + (d - std::floor(d));
}

TEsgSpinEdit::TEsgSpinEdit(QWidget* parent) : TMaskEdit(parent) {
  // The button is a child of the edit. UpClick and DownClick are virtual, so a derived edit can
  // change what a click does. The text starts as "0". PlaceButton and SetEditRect then keep the
  // typed text clear of the button.
  FButton = new TEsgSpinButton(this);
  FButton->resize(15, 17);
  FButton->setFocusControl(this);
  FButton->OnUpClick = [this](TObject* s) { UpClick(s); };
  FButton->OnDownClick = [this](TObject* s) { DownClick(s); };
  setText(QStringLiteral("0"));
  PlaceButton();
  SetEditRect();
  // Drops and the menu's Paste meet the paste key's rule; an edit built on this one may have its
  // own paste.
  new TEditInsert(
      this, [this](const QString& S) { PasteText(fromQ(S)); },
      [this] { return CanChangeByClipboard(); },
      [this] { RunHandled(this, [this] { WMPaste(); }); });
}

// ---- values ----

int TEsgSpinEdit::Value() const {
  // Text that does not read as an integer, such as an empty edit, gives FMinValue. The result is
  // not limited.
  int v = 0;
  return TryStrToInt(Text(), v) ? v : FMinValue;
}

void TEsgSpinEdit::setValue(int v) {
  // The text is limited to the range. When typing is off, the whole text is left selected.
  setTextProp(IntToStr(CheckValue(v, FMinValue, FMaxValue)));
  if (!FEditorEnabled) selectAll();
}

double TEsgSpinEdit::FloatValue() const {
  double v = 0;
  return TryStrToFloat(Text(), v) ? v : FMinFloatValue;
}

void TEsgSpinEdit::setFloatValue(double v) {
  v = CheckValue(v, FMinFloatValue, FMaxFloatValue);
  // With precision 2, 2.5 is written "2.50"; with precision 0 or below the shortest form is
  // written.
  setTextProp(FPrecision > 0 ? FloatToStrF(v, ffFixed, 15, FPrecision) : FloatToStr(v));
}

TDateTime TEsgSpinEdit::DateValue() const {
  const std::string t = Text();
  // An empty text or the constructor's "0" means the current date and time. Switching a new edit
  // to sptDate therefore shows today. Unreadable text gives FMinDateValue, not limited.
  if (t.empty() || t == "0") return Now();
  TDateTime d = 0;
  return IsDate(Trim(t), d) ? d : FMinDateValue;
}

void TEsgSpinEdit::setDateValue(TDateTime v) {
  // FDateValue keeps the value as given, but the text is limited. The caret is put back because
  // Step picks the day, month or year part by the caret's place, so repeated steps stay on one
  // part.
  FDateValue = v;
  const int caret = cursorPosition();
  setTextProp(FormatDateTime(ShortDateFormat, CheckValue(v, FMinDateValue, FMaxDateValue)));
  setCursorPosition(caret);
}

TDateTime TEsgSpinEdit::TimeValue() const {
  TDateTime t = 0;
  // Unreadable text reads as 0, midnight.
  return TryStrToTime(Text(), t) ? t : 0.0;
}

void TEsgSpinEdit::setTimeValue(TDateTime v) {
  FTimeValue = v;
  const int caret = cursorPosition();
  // The time is not limited here. Values of a day or more show only their time of day.
  setTextProp(FormatDateTime(kTimeFormat, v));
  setCursorPosition(caret);
}

void TEsgSpinEdit::setSpinType(TEsgSpinType t) {
  FSpinType = t;
  // The current text is read and rewritten in the new type's form. Example: the starting "0" fails
  // TryStrToTime, since it has one part, so sptTime shows "00:00:00".
  switch (t) {
    case sptNormal:
      setValue(Value());
      break;
    case sptFloat:
      setFloatValue(FloatValue());
      break;
    case sptDate:
      setDateValue(DateValue());
      break;
    case sptTime:
      setTimeValue(TimeValue());
      break;
  }
}

void TEsgSpinEdit::setPrecision(int p) {
  FPrecision = p;
  // Only the float type shows decimals, so other types keep their text.
  if (FSpinType == sptFloat) setFloatValue(FloatValue());
}

// ---- stepping ----

void TEsgSpinEdit::DoInc(bool Page) {
  Step(true, Page);
}
void TEsgSpinEdit::DoDec(bool Page) {
  Step(false, Page);
}
void TEsgSpinEdit::UpClick(TObject*) {
  DoInc(false);
}
void TEsgSpinEdit::DownClick(TObject*) {
  DoDec(false);
}

// Page only matters for the float type, which then steps by 1.0. Integers always step by
// FIncrement, and dates and times step the part under the caret. The read-only state blocks
// stepping; a disabled editor does not.
void TEsgSpinEdit::Step(bool up, bool page) {
  if (isReadOnly()) {
    MessageBeep(0);
    return;
  }
  const int sign = up ? 1 : -1;
  switch (FSpinType) {
    case sptNormal: {
      // The sum is made in 64 bits and clamped to the int range before setValue applies the
      // limits, so INT_MAX plus 1 cannot wrap around.
      const long long v =
          static_cast<long long>(Value()) + sign * static_cast<long long>(FIncrement);
      setValue(static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)));
      break;
    }
    case sptFloat:
      setFloatValue(FloatValue() + sign * (page ? 1.0 : FIncrementFloat));
      break;
    case sptDate: {
      const std::string format = UpperCase(ShortDateFormat);
      // The format tells whether the month comes before the day, and that order decides which text
      // part is the month.
      FUsDates = format.find('M') < format.find('D');
      const std::string t = Text();
      const std::string sep(1, DateSeparator);
      const int caret = cursorPosition();
      const int first = PosFrom(sep, t, 0);
      const int second = first > 0 ? PosFrom(sep, t, first) : 0;
      // Example: in "1/2/3", first is 2 and second is 4, so caret 0–1 is part 1, caret 2–3 is part
      // 2 and later is part 3. Text without separators gives part 3, the year.
      const int part = caret < first ? 1 : caret < second ? 2 : 3;
      TDateTime d = DateValue();
      if (part == 3)
        d = IncYear(d, sign);
      else if ((part == 1) == FUsDates)
        d = IncMonth(d, sign);
      else
        d += sign;
      setDateValue(d);
      break;
    }
    case sptTime: {
      const std::string t = Text();
      const std::string sep(1, kTimeSeparator);
      const int caret = cursorPosition();
      const int first = PosFrom(sep, t, 0);
      const int second = first > 0 ? PosFrom(sep, t, first) : 0;
      // The caret picks the step: before the first colon one hour (1/24 day), before the second
      // one minute, otherwise one second.
      const double step = caret < first ? 1.0 / 24 : caret < second ? 1.0 / 1440 : 1.0 / 86400;
      double v = TimeValue();
      if (up) {
        v += step;  // the display shows only the time of day
      } else {
        // A day is added first so the result never goes below zero, then taken off again. Example:
        // 00:00 minus an hour gives 0.9583, which is 23:00. 0.5 minus an hour gives 1.4583, which
        // becomes 0.4583.
        v = v + 1 - step;
        if (v > 1) v -= 1;
      }
      setTimeValue(v);
      break;
    }
  }
}

// ---- typed characters and keys ----

bool TEsgSpinEdit::IsValidChar(char& Key) {
  // Backspace passes only while typing is enabled.
  if (Key == '\b') return FEditorEnabled;
  const unsigned char code = static_cast<unsigned char>(Key);
  const bool control = code < 32;
  const std::string t = Text();
  const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selLength = static_cast<int>(selectedText().size());
  auto inSelection = [&](size_t p) {
    return static_cast<int>(p) >= selStart && static_cast<int>(p) < selStart + selLength;
  };

  // Enter is left out of the control characters, so it never passes. keyPressEvent then beeps and
  // lets it go on.
  bool result = Key == DecimalSeparator || Key == ThousandSeparator || Key == kTimeSeparator ||
                Key == DateSeparator || Key == '-' || IsDigit(Key) || (control && Key != '\r');
  const bool numberSign =
      Key == DecimalSeparator || Key == ThousandSeparator || Key == '-' || Key == '+';
  const bool numberType = FSpinType == sptNormal || FSpinType == sptFloat;
  // A colon or the date separator is refused outside its own type, unless the same character is
  // also a number separator in a number type.
  if (Key == kTimeSeparator && FSpinType != sptTime && !(numberSign && numberType)) result = false;
  if (Key == DateSeparator && FSpinType != sptDate && !(numberSign && numberType)) result = false;
  if (Key == '-') {
    const size_t minus = t.find('-');
    // A minus goes only at the start and only once. Example: in "-5" with the caret at 0 it is
    // refused; with the whole text selected it passes.
    if (selStart != 0 || (minus != std::string::npos && !inSelection(minus))) result = false;
  }
  if (FSpinType == sptNormal && !control && Key != '-' && !IsDigit(Key)) result = false;
  if (FSpinType == sptFloat && !control) {
    const size_t point = t.find(DecimalSeparator);
    if (Key == ThousandSeparator) result = false;
    if (Key == DecimalSeparator && point != std::string::npos && !inSelection(point))
      result = false;
    // Once the decimals are full, nothing more may go after the point. Example: with precision 2,
    // "1.25" refuses a key at caret 2 to 4 but not at caret 1.
    if (FPrecision > 0 && selLength == 0 && point != std::string::npos &&
        selStart > static_cast<int>(point) && static_cast<int>(t.size() - point - 1) >= FPrecision)
      result = false;
  }
  // A third colon is refused.
  if (FSpinType == sptTime && Key == kTimeSeparator &&
      std::count(t.begin(), t.end(), kTimeSeparator) >= 2)
    result = false;
  // With typing off, only control characters pass.
  if (!FEditorEnabled && !control) result = false;
  return result;
}

void TEsgSpinEdit::WMPaste() {
  PasteText(OneLineText(ClipboardAsText()));
}

void TEsgSpinEdit::PasteText(const std::string& S) {
  if (!CanChangeByClipboard()) return;
  // A paste is one undo step of its own, as in a plain edit.
  CloseUndoStep(this);
  for (char c : S) {
    char key = c;
    // Control characters would only end the edit or beep; a paste drops them.
    if (static_cast<unsigned char>(key) < 32) continue;
    // The count is what stays after the selection is replaced. Example: with MaxLength 5 and "123"
    // unselected, pasting "4567" inserts 4 and 5, then stops.
    const int kept = static_cast<int>(text().size() - selectedText().size());
    if (MaxLength() > 0 && kept >= MaxLength()) break;
    bool valid = false;
    // Each character is checked against the text as it is so far. Example: pasting "1.2.3" into an
    // empty float edit drops the second point and gives "1.23".
    RunHandled(this, [&] { valid = IsValidChar(key); });
    if (valid) insert(toQ(std::string(1, key)));
  }
  CloseUndoStep(this);
}

void TEsgSpinEdit::keyPressEvent(QKeyEvent* e) {
  if ((e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) &&
      !CanChangeByClipboard()) {
    e->accept();
    return;
  }
  // Pastes are sent through WMPaste so they meet the same per-character check as typed keys.
  if (e->matches(QKeySequence::Paste)) {
    RunHandled(this, [this] { WMPaste(); });
    e->accept();
    return;
  }
  switch (VirtualKeyOf(e)) {
    case VK_PRIOR:
      RunHandled(this, [this] { DoInc(true); });
      e->accept();
      return;
    case VK_NEXT:
      RunHandled(this, [this] { DoDec(true); });
      e->accept();
      return;
    case VK_UP:
      RunHandled(this, [this] { DoInc(false); });
      e->accept();
      return;
    case VK_DOWN:
      RunHandled(this, [this] { DoDec(false); });
      e->accept();
      return;
    case VK_RETURN:
      if (FReturnIsTab) {
        // A Tab key is posted to this edit, so the move happens after this event finishes.
        QCoreApplication::postEvent(this,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        e->accept();
        return;
      }
      break;
    case VK_DELETE:
      // With typing off, Delete is swallowed.
      if (!FEditorEnabled) {
        e->accept();
        return;
      }
      break;
    default:
      break;
  }
  const char typed = CharOf(e);
  // Keys that type nothing, such as arrows or Home, go straight to the base edit.
  if (typed == 0) {
    TMaskEdit::keyPressEvent(e);
    return;
  }
  char key = typed;
  // The keypad's decimal key types the locale's separator, as spreadsheets do.
  if (key == '.' && FExcelStyleDecimalSeparator && ((KeyDataOf(e) >> 22) & 1)) {
    key = DecimalSeparator;
  }
  bool valid = false;
  RunHandled(this, [&] { valid = IsValidChar(key); });
  if (!valid) {
    MessageBeep(0);
    if (typed == '\r')
      e->ignore();  // the form may still use Enter
    else
      e->accept();
    return;
  }
  if (key != typed) {
    // A new event carries the changed character without the keypad flag; its acceptance is copied
    // back to the original event.
    QKeyEvent changed(e->type(), 0, e->modifiers() & ~Qt::KeypadModifier, toQ(std::string(1, key)));
    TMaskEdit::keyPressEvent(&changed);
    e->setAccepted(changed.isAccepted());
    return;
  }
  TMaskEdit::keyPressEvent(e);
}

// ---- entering and leaving ----

void TEsgSpinEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  const bool clicked = e->reason() == Qt::MouseFocusReason;
  // With auto-select, a mouse click into an editable edit keeps the caret where the click put it;
  // any other entry selects all. Without auto-select, a keyboard entry clears the selection.
  if (FAutoSelect && !(clicked && FEditorEnabled))
    selectAll();
  else if (!FAutoSelect && !clicked)
    deselect();
  Fire(OnEnter, this);
}

void TEsgSpinEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // The focus-out action is skipped, so neither OnExit nor the value check runs.
  if (e->reason() == Qt::PopupFocusReason) return;  // a menu of the edit itself
  Fire(OnExit, this);
  RunHandled(this, [this] { WriteValueAgain(); });
}

void TEsgSpinEdit::WriteValueAgain() {
  // The text is rewritten only when the value it reads as lies outside the limits.
  switch (FSpinType) {
    case sptNormal: {
      const int v = Value();
      if (CheckValue(v, FMinValue, FMaxValue) != v) setValue(v);
      break;
    }
    case sptFloat: {
      const double v = FloatValue();
      if (CheckValue(v, FMinFloatValue, FMaxFloatValue) != v) setFloatValue(v);
      break;
    }
    case sptDate: {
      const TDateTime v = DateValue();
      if (CheckValue(v, FMinDateValue, FMaxDateValue) != v) setDateValue(v);
      break;
    }
    case sptTime: {
      const TDateTime v = TimeValue();
      if (CheckValue(v, FMinDateValue, FMaxDateValue) != v) setTimeValue(v);
      break;
    }
  }
}

// ---- look and layout ----

void TEsgSpinEdit::setDirection(TSpinDirection d) {
  FDirection = d;
  FButton->setDirection(d);
  PlaceButton();
  SetEditRect();
}

void TEsgSpinEdit::setEditAlign(TEditAlign a) {
  FEditAlign = a;
  // Any alignment other than right or center gives left. The text is always centered vertically.
  const Qt::Alignment h = a == eaRight    ? Qt::AlignRight
                          : a == eaCenter ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
  setAlignment(h | Qt::AlignVCenter);
}

void TEsgSpinEdit::setSpinFlat(bool v) {
  FSpinFlat = v;
  FButton->UpButton()->setFlat(v);
  FButton->DownButton()->setFlat(v);
}

void TEsgSpinEdit::setSpinTransparent(bool v) {
  FSpinTransparent = v;
  FButton->UpButton()->setTransparent(v);
  FButton->DownButton()->setTransparent(v);
  PlaceButton();
  SetEditRect();
}

void TEsgSpinEdit::setIsWinXP(bool v) {
  FIsWinXP = v;
  FButton->setIsWinXP(v);
}

void TEsgSpinEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const QFontMetrics own(font());
  const QFontMetrics system(QApplication::font());
  const int smaller = std::min(own.height(), system.height());
  // Example: with an own font height of 16 and a system font height of 13, the minimum is 16 + 3 +
  // 2 + 4 = 25 with a frame.
  const int minHeight = own.height() + smaller / 4 + 2 + (hasFrame() ? 4 : 0);
  // The raised height is placed at once: the resize it causes does not come back while the edit
  // is being shown.
  if (height() < minHeight) resize(width(), minHeight);
  PlaceButton();
  SetEditRect();
}

void TEsgSpinEdit::PlaceButton() {
  const int bw = FButton->width();
  // With a frame, the button sits 3 pixels in from the right and 2 from the top. Without one, it
  // sits nearly flush.
  if (hasFrame())
    FButton->setGeometry(width() - bw - 3, 2, bw, height() - 5);
  else
    FButton->setGeometry(width() - bw - 1, 0, bw, height() - 1);
}

void TEsgSpinEdit::SetEditRect() {
  const int d = hasFrame() ? 0 : 1;
  // The right margin keeps the text clear of the button. Example: a 15-pixel button with a frame
  // gives a margin of 17.
  setTextMargins(d, d, FButton->width() + d + 2, 0);
}
