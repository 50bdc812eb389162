#include "gridbase/IPAddrEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/beep.h"
#include "platform/editinsert.h"
#include "platform/inputcommit.h"
#include "platform/keyboard.h"
#include "platform/sysutils.h"

namespace {
constexpr int kOctetLength = 3;

// An octet's text: one to three digits of a number 0 to 255.
bool IsOctet(const QString& text) {
  if (text.isEmpty() || text.size() > kOctetLength) return false;
  int v = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    v = v * 10 + (c.unicode() - '0');
  }
  return v <= 255;
}

// The text without the zeros that lead its number ("0168" is 168).
QString WithoutLeadingZeros(const QString& text) {
  qsizetype zeros = 0;
  while (zeros + 1 < text.size() && text.at(zeros) == QLatin1Char('0')) ++zeros;
  return text.mid(zeros);
}

// The next field's value must be complete before the focus moves on.
bool AllowNext(const std::string& text) {
  return StrToIntDef(text, 0) < 256;
}

// One part of a dotted address: decimal, or hexadecimal after "0x".
bool ReadAddressPart(const std::string& part, std::uint64_t& v) {
  const bool hex = part.size() > 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X');
  const char* b = part.data() + (hex ? 2 : 0);
  const char* e = part.data() + part.size();
  if (b == e || *b == '+' || *b == '-') return false;
  const auto [end, ec] = std::from_chars(b, e, v, hex ? 16 : 10);
  return ec == std::errc() && end == e;
}

// The forms inet_aton reads (a.b.c.d, a.b.c, a.b, a; the last part fills the bytes left), but a
// leading 0 is no octal mark: an octet written "019" is 19, as the field showed it.
bool ReadAddress(const std::string& s, std::uint32_t& address) {
  std::vector<std::uint64_t> parts;
  for (std::size_t at = 0;;) {
    const std::size_t dot = s.find('.', at);
    std::uint64_t v = 0;
    if (parts.size() == 4 || !ReadAddressPart(s.substr(at, dot - at), v)) return false;
    parts.push_back(v);
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  const int lastBits = 8 * static_cast<int>(5 - parts.size());
  std::uint64_t v = 0;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] > 255) return false;
    v = v << 8 | parts[i];
  }
  if (parts.back() >> lastBits != 0) return false;
  address = static_cast<std::uint32_t>(v << lastBits | parts.back());
  return true;
}
}  // namespace

// ---- octet field ----

TIPMaskEdit::TIPMaskEdit(TIPAddrEdit* parent) : TMaskEdit(parent), ParentPanel(parent) {
  setFrame(false);
  QLineEdit::setMaxLength(kOctetLength);  // a paste is cut to it too
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setTextMargins(0, 0, 0, 0);
  QFont f(QStringLiteral("FixedSys"));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSize(9);
  setFont(f);
  setText(QStringLiteral("0"));
  QObject::connect(this, &QLineEdit::textEdited, [this] { FEdited = true; });
  new TEditInsert(
      this, [this](const QString& S) { PasteText(S); }, [] { return true; }, {},
      [this](const QString& S) { CommitText(S); });
}

void TIPMaskEdit::PasteText(const QString& S) {
  if (isReadOnly()) return;
  // A copied number may bring blanks and a line end along; the text's first up to three
  // characters must read as a number 0 to 255 ("192.168.1.1" is 192, "1.2" is refused).
  const QString number = WithoutLeadingZeros(S.trimmed().left(kOctetLength));
  if (!IsOctet(number)) {
    MessageBeep(0);
    return;
  }
  // It goes in as a plain edit would put it: in place of the selection or at the caret, a lone
  // 0 counting as no text. What that gives must be an octet, else the octet keeps its text.
  const bool zero = text() == QLatin1String("0");
  const bool selected = !zero && hasSelectedText();
  const int at = zero ? 0 : selected ? static_cast<int>(selectionStart()) : cursorPosition();
  const int length = zero ? 1 : selected ? static_cast<int>(selectedText().size()) : 0;
  QString plain = text();
  plain.replace(at, length, number);
  if (!IsOctet(plain)) {
    MessageBeep(0);
    return;
  }
  const QString result = WithoutLeadingZeros(plain);
  const int caret = at + static_cast<int>(number.size() - (plain.size() - result.size()));
  if (result == text()) {
    setCursorPosition(std::max(0, caret));
    return;
  }
  // One undo step.
  CloseUndoStep(this);
  selectAll();
  insert(result);
  setCursorPosition(std::max(0, caret));
  CloseUndoStep(this);
}

void TIPMaskEdit::CommitText(const QString& S) {
  if (isReadOnly()) return;
  // The committed text's first up to three characters must read as a number 0 to 255, blanks
  // around it aside.
  const QString brought = S.trimmed();
  if (!IsOctet(WithoutLeadingZeros(brought.left(kOctetLength)))) {
    MessageBeep(0);
    return;
  }
  // Then as a plain edit of three characters: in place of the selection, or at the caret as far
  // as there is room; the field must then hold a number 0 to 255, or the paste is not made.
  const bool selected = hasSelectedText();
  const int at = selected ? static_cast<int>(selectionStart()) : cursorPosition();
  const int length = selected ? static_cast<int>(selectedText().size()) : 0;
  const QString piece = brought.left(kOctetLength - (text().size() - length));
  QString plain = text();
  plain.replace(at, length, piece);
  const QString number = WithoutLeadingZeros(plain);
  if (piece.isEmpty() || !IsOctet(number)) {
    // A full octet is not turned into another number by a paste at its caret.
    if (!piece.isEmpty() || WithoutLeadingZeros(brought) != text()) MessageBeep(0);
    return;
  }
  // One undo step, the zeros that led the number included.
  CloseUndoStep(this);
  if (number == plain) {
    insert(piece);
  } else {
    const int caret = at + static_cast<int>(piece.size() - (plain.size() - number.size()));
    selectAll();
    insert(number);
    setCursorPosition(std::max(0, caret));
  }
  CloseUndoStep(this);
}

void TIPMaskEdit::DropLeadingZeros() {
  const QString t = text();
  qsizetype zeros = 0;
  while (zeros + 1 < t.size() && t.at(zeros) == QLatin1Char('0')) ++zeros;
  if (zeros == 0) return;
  const qsizetype caret = cursorPosition();
  setText(t.mid(zeros));
  setCursorPosition(static_cast<int>(std::max<qsizetype>(0, caret - zeros)));
}

void TIPMaskEdit::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    PasteText(OneLineText(QGuiApplication::clipboard()->text()));
    e->accept();
    return;
  }
  char c = CharOf(e);
  // The keypad's decimal key ends the octet too, whatever the layout puts on it.
  if (c == ',' && e->modifiers().testFlag(Qt::KeypadModifier)) c = '.';
  if (c == '.') {
    // A dot ends the octet typed here and goes to the next field instead of into the text; right
    // after the field was entered (as when three digits moved on) it has no octet to end.
    const int n = TIPAddrEdit::FieldNumber(this);
    if (n < 4 && FEdited && !text().isEmpty())
      ParentPanel->IpEdit(n + 1)->setFocus(Qt::TabFocusReason);
    e->accept();
    return;
  }
  if (static_cast<unsigned char>(c) >= 32 && !(c >= '0' && c <= '9')) {
    MessageBeep(0);
    e->accept();
    return;
  }
  // An octet 0 is no start of a longer one: the first digit typed takes its place.
  if (c >= '0' && c <= '9' && text() == QLatin1String("0") && !hasSelectedText()) selectAll();
  TMaskEdit::keyPressEvent(e);
}

void TIPMaskEdit::focusInEvent(QFocusEvent* e) {
  TMaskEdit::focusInEvent(e);
  // Back from the field's own menu or from another window the field was not left.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  FEdited = false;
  // A click places the caret after this; the press selects the text again.
  FClickEntered = e->reason() == Qt::MouseFocusReason;
  selectAll();
}

void TIPMaskEdit::focusOutEvent(QFocusEvent* e) {
  // The field's own context menu does not leave it: an emptied octet stays empty for its Paste.
  if (e->reason() == Qt::PopupFocusReason) {
    QLineEdit::focusOutEvent(e);
    return;
  }
  TMaskEdit::focusOutEvent(e);
}

void TIPMaskEdit::mousePressEvent(QMouseEvent* e) {
  TMaskEdit::mousePressEvent(e);
  if (!FClickEntered) return;
  FPressAt = e->position().toPoint();
  selectAll();
}

void TIPMaskEdit::mouseMoveEvent(QMouseEvent* e) {
  // The hand's tremble while clicking in must not turn the selection into a part of the text.
  if (FClickEntered &&
      (e->position().toPoint() - FPressAt).manhattanLength() < QApplication::startDragDistance())
    return;
  FClickEntered = false;
  TMaskEdit::mouseMoveEvent(e);
}

void TIPMaskEdit::mouseReleaseEvent(QMouseEvent* e) {
  FClickEntered = false;
  TMaskEdit::mouseReleaseEvent(e);
}

// ---- the panel ----

TIPAddrEdit::TIPAddrEdit(QWidget* parent) : TControlT<QFrame>(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  QPalette p = palette();
  // The sunken frame's lower and right edges would be white on white: a gray shows them.
  p.setColor(QPalette::Light, p.color(QPalette::Mid));
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::Base, Qt::white);
  setPalette(p);
  setAutoFillBackground(true);
  setCursor(Qt::IBeamCursor);
  resize(120, 20);
  for (int i = 1; i <= 4; ++i) {
    auto* field = new TIPMaskEdit(this);
    field->setName("inIPAddr" + std::to_string(i));
    // The fields stay inside the frame, which would be cut where they cover it.
    const int inside = contentsRect().bottom() + 1 - 3;
    field->setGeometry(i * 30 - 27, 3, width() / 4 - 5, std::min(height() - 4, inside));
    field->OnChange = [this, field](TObject*) { IpEditChange(field); };
    field->OnExit = [this, field](TObject*) { IpEditExit(field); };
    // Only typing moves on to the next field; text set by the program stays where it is.
    QObject::connect(field, &QLineEdit::textEdited, [this, field](const QString& t) {
      if (t.size() != kOctetLength) return;
      if (AllowNext(fromQ(t)))
        IpEdit(FieldNumber(field) % 4 + 1)->setFocus(Qt::TabFocusReason);
      else
        field->selectAll();
    });
    FIpEdit[i - 1] = field;
  }
  for (int i = 1; i <= 3; ++i) {
    auto* dot = new TLabel(this);
    dot->setCaption(".");
    dot->setFont(FIpEdit[0]->font());
    dot->move(i * 30 - 5, height() - 17);
    dot->adjustSize();
    FPointLabels[i - 1] = dot;
  }
}

int TIPAddrEdit::FieldNumber(const TIPMaskEdit* field) {
  return field->Name().back() - '0';
}

int TIPAddrEdit::IPSec(int i) const {
  return StrToInt(IpEdit(i)->Text());
}

void TIPAddrEdit::setIPSec(int i, int v) {
  FIP.at(i - 1) = v;
  IpEdit(i)->setTextProp(IntToStr(v > 255 ? 255 : v));
}

std::string TIPAddrEdit::IPString() const {
  return IpEdit(1)->Text() + "." + IpEdit(2)->Text() + "." + IpEdit(3)->Text() + "." +
         IpEdit(4)->Text();
}

void TIPAddrEdit::setIPString(const std::string& s) {
  FIPString = s;
  std::uint32_t a = 0;
  if (!ReadAddress(s, a)) throw EConvertError("'" + s + "' is not a valid IP address");
  // Always shown, even when it equals the stored number: the fields may have been edited since.
  ShowAddress(a);
}

void TIPAddrEdit::setIPAddress(std::uint32_t v) {
  if (v == FIPAddress) return;
  ShowAddress(v);
}

void TIPAddrEdit::ShowAddress(std::uint32_t v) {
  FIPAddress = v;
  for (int i = 1; i <= 4; ++i) IpEdit(i)->setTextProp(IntToStr((v >> (8 * (4 - i))) & 0xFF));
}

void TIPAddrEdit::RecalcIP() {
  FIPString = IPString();
  std::uint32_t v = 0;
  for (int i = 1; i <= 4; ++i) {
    int octet = 0;
    if (!TryStrToInt(IpEdit(i)->Text(), octet)) return;  // an unfinished field keeps the number
    v += static_cast<std::uint32_t>(octet) << (8 * (4 - i));
  }
  FIPAddress = v;
}

void TIPAddrEdit::IpEditChange(TIPMaskEdit*) {
  RecalcIP();
}

void TIPAddrEdit::IpEditExit(TIPMaskEdit* field) {
  int v = 0;
  if (TryStrToInt(field->Text(), v) && v >= 256) setIPSec(FieldNumber(field), 255);
  // An emptied octet would make the address unreadable ("192..1.1").
  if (Trim(field->Text()).empty()) setIPSec(FieldNumber(field), 0);
  field->DropLeadingZeros();
}
