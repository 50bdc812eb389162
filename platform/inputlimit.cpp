/*
 * Holds a field's character limit against every way text comes in, with the limit and two flags
 * kept as properties on the field itself. Each check climbs from the receiving widget to the
 * nearest limited field in its window. Measure counts the field's text, its replaced part and the
 * coming text the way that field holds them. Over turns these into the length after the insert.
 * Refuse adds the beep and the notice for anything but typing.
 */
#include "platform/inputlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>

#include "platform/beep.h"
#include "platform/datatext.h"
#include "platform/inputcommit.h"
#include "platform/inputnotice.h"

namespace {
// Property names on the field: the limit (used only when positive), the flag that the field's own
// key handlers stop typing, and the flag that its text is sent as one line.
constexpr const char* kLimit = "marbolinex.inputLimit";
constexpr const char* kOwnTyping = "marbolinex.inputLimitOwnTyping";
constexpr const char* kOneLine = "marbolinex.sentAsOneLine";

// The limited field the widget is or belongs to (a text field's page), or none.
QWidget* LimitedField(const QWidget* widget) {
  // The widget itself is checked first; the climb stops at its window, so a limit on an owner
  // never reaches a field in another window.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->property(kLimit).toInt() > 0) return const_cast<QWidget*>(w);
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

// Characters of a multi-line field's text as written: every line break two.
qsizetype Written(const QString& text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A CR before an LF adds nothing and the LF then counts two, so "a\r\nb" gives 4, the same as
    // "a\nb".
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    // QTextCursor::selectedText gives line breaks as U+2029, so a selection is counted like the
    // whole text.
    n += c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ? 2 : 1;
  }
  return n;
}

// What of a typed key's text goes in: printable characters and a line end.
QString TypedPart(const QString& text) {
  QString kept;
  for (const QChar c : text)
    if (c == u'\r' || c == u'\n' || (c.unicode() >= 32 && c.unicode() != 127)) kept += c;
  return kept;
}

struct Lengths {
  qsizetype now = 0, selected = 0, coming = 0;
};

// Fills l with the field's length, the part the insert replaces and the coming length, all counted
// the field's way; returns false when nothing comes or the field is of neither kind, and then no
// check applies.
bool Measure(const QWidget* field, const QString& incoming, TIncoming how, Lengths& l) {
  const QString coming = how == TIncoming::Typed ? TypedPart(incoming) : incoming;
  if (coming.isEmpty()) return false;
  if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
    if (!line->inputMask().isEmpty()) {
      // A mask of fixed kinds keeps its positions by itself; one of free text is filled as an
      // edit: what comes goes in at the caret, the filled text after it moves on.
      if (!FreeTextMask(line)) return false;
      const int filled = FilledLength(line);
      // With 5 filled and a selection 3..8, from is 3, to is 5 and selected is 2: the blanks past
      // the filled text are room, not text.
      const int from = std::min<int>(
          filled, line->hasSelectedText() ? line->selectionStart() : line->cursorPosition());
      const int to = std::min<int>(filled, line->hasSelectedText() ? line->selectionEnd() : from);
      l = {filled, to - from, OneLineText(coming).size()};
      return true;
    }
    QString one = coming;
    if (how == TIncoming::Typed) one.remove(u'\r').remove(u'\n');  // Enter types nothing there
    l = {line->text().size(), line->selectedText().size(), OneLineText(one).size()};
    return true;
  }
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(field)) {
    QString sent = coming;
    if (IsSentAsOneLine(text)) {
      if (how == TIncoming::Typed)
        sent.replace(u'\r', u' ').replace(u'\n', u' ');
      else
        sent = OneLineText(coming);
    }
    l = {Written(text->toPlainText()), Written(text->textCursor().selectedText()), Written(sent)};
    return true;
  }
  return false;
}

bool Over(QWidget* field, int limit, const QString& incoming, TIncoming how, int replaced,
          const QObject* dragSource, Lengths& l) {
  if (!field || limit <= 0) return false;
  // A drag from the field or any widget inside it only moves the field's own text.
  for (const QObject* o = dragSource; o; o = o->parent())
    if (o == field) return false;
  if (!Measure(field, incoming, how, l)) return false;
  // A drop or middle-button insert goes beside the selection and replaces none of it.
  if (how == TIncoming::AtPoint) l.selected = 0;
  if (replaced >= 0) l.selected = replaced;
  // With limit 10, a program-set text of 12, 3 selected and 2 coming, after is 11: over the limit
  // but shorter than now, so the text goes in.
  const qsizetype after = l.now - l.selected + l.coming;
  // A longer text the program put in stays whole; only what would grow it past the limit goes.
  return after > limit && after > l.now;
}

bool Refuse(QWidget* field, int limit, const QString& incoming, TIncoming how, int replaced,
            const QObject* dragSource) {
  Lengths l;
  if (!Over(field, limit, incoming, how, replaced, dragSource, l)) return false;
  // Typing just stops at the limit, with no beep or notice.
  if (how == TIncoming::Typed) return true;
  MessageBeep(0);
  // The notice gives the coming length, the limit and the room left (limit - now + selected, at
  // least 0): limit 10, 8 there and 2 selected leave room for 4.
  ShowInputNotice(field, QStringLiteral("Nie wstawiono tekstu (%1 zn.): pole mieści najwyżej "
                                        "%2 zn., zostało miejsca na %3.")
                             .arg(l.coming)
                             .arg(limit)
                             .arg(std::max<qsizetype>(limit - l.now + l.selected, 0)));
  return true;
}

int LimitOf(const QWidget* field) {
  return field ? field->property(kLimit).toInt() : 0;
}
}  // namespace

void LimitInput(QWidget* field, int limit) {
  field->setProperty(kLimit, limit);
  CheckDataInput();
}

void LimitInputBeyondTyping(QWidget* field, int limit) {
  field->setProperty(kOwnTyping, true);
  LimitInput(field, limit);
}

bool RefuseOverLimit(QWidget* widget, const QString& incoming, TIncoming how, int replaced,
                     const QObject* dragSource) {
  QWidget* field = LimitedField(widget);
  // A field marked by LimitInputBeyondTyping stops its own typing, so typed text is not checked
  // here.
  if (how == TIncoming::Typed && field && field->property(kOwnTyping).toBool()) return false;
  return Refuse(field, LimitOf(field), incoming, how, replaced, dragSource);
}

bool RefusePasteOverLimit(QWidget* field, int limit, const QString& incoming) {
  return Refuse(field, limit, incoming, TIncoming::Replacing, -1, nullptr);
}

bool PassesLimit(const QWidget* widget, const QString& incoming, const QObject* dragSource) {
  QWidget* field = LimitedField(widget);
  Lengths l;
  // True when the text would take the field past its limit; nothing is shown.
  return Over(field, LimitOf(field), incoming, TIncoming::AtPoint, -1, dragSource, l);
}

bool FreeTextMask(const QLineEdit* edit) {
  const QString mask = edit->inputMask();
  if (mask.isEmpty()) return false;
  const QString body = mask.section(u';', 0, 0);
  // The mask's part before ';' must hold an x and nothing but x, <, > and !: "xxxxx;_" qualifies,
  // "99-99" does not.
  return body.contains(u'x') && std::all_of(body.begin(), body.end(), [](QChar c) {
           return QStringLiteral("x<>!").contains(c);
         });
}

int FilledLength(const QLineEdit* edit) {
  const QString shown = edit->displayText();
  const QString mask = edit->inputMask();
  const QString blanks = mask.section(u';', 1, 1);
  const QChar blank = blanks.isEmpty() ? QChar(u' ') : blanks[0];
  qsizetype n = shown.size();
  while (n > 0 && (shown[n - 1] == blank || shown[n - 1] == u' ')) --n;
  return static_cast<int>(n);
}

void SendAsOneLine(QWidget* field, bool on) {
  field->setProperty(kOneLine, on);
}

bool IsSentAsOneLine(const QWidget* field) {
  return field->property(kOneLine).toBool();
}
