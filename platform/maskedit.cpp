#include "platform/maskedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "platform/beep.h"
#include "platform/datatext.h"
#include "platform/defaultbutton.h"
#include "platform/editinsert.h"
#include "platform/editmenu.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"
#include "platform/keyboard.h"
#include "platform/textrule.h"

namespace {
// Qt's mask letters for the library's ones; literals that Qt reads as mask letters get a "\".
QString qtMask(const std::string& body) {
  QString out;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    switch (c) {
      case '!':  // only trims blanks from the text; it takes no position
        break;
      case '>':  // what follows is upper case, lower case after "<", as typed after "<>"
        out += '>';
        break;
      case '<':
        if (i + 1 < body.size() && body[i + 1] == '>') {
          out += '!';
          ++i;
        } else {
          out += '<';
        }
        break;
      case '0':
        out += '9';
        break;
      case '9':
        out += '0';
        break;
      case 'L':
        out += 'A';
        break;
      case 'l':
        out += 'a';
        break;
      case 'A':
        out += 'N';
        break;
      case 'a':
        out += 'n';
        break;
      case 'C':
        out += 'X';
        break;
      case 'c':
        out += 'x';
        break;
      default:
        if (QStringLiteral("ANXxanHhBbD0d9#!\\[]{}").contains(QChar(c))) out += '\\';
        out += toQ(std::string(1, c));
    }
  }
  return out;
}
// The positions of a mask body for typing without Qt's mask: each typed character must fit its
// position's kind, a literal must be typed as it stands, letters take the case the mask asks.
class PositionsValidator : public QValidator {
 public:
  PositionsValidator(QObject* parent, const std::string& body) : QValidator(parent) {
    char letterCase = 0;  // '>' upper, '<' lower, 0 as typed
    for (size_t i = 0; i < body.size(); ++i) {
      const char c = body[i];
      if (c == '!') continue;
      if (c == '>') {
        letterCase = '>';
      } else if (c == '<' && i + 1 < body.size() && body[i + 1] == '>') {
        letterCase = 0;
        ++i;
      } else if (c == '<') {
        letterCase = '<';
      } else {
        positions_.push_back({c, letterCase});
      }
    }
  }
  State validate(QString& input, int&) const override {
    if (input.size() > static_cast<qsizetype>(positions_.size())) return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const Position& p = positions_[static_cast<size_t>(i)];
      QChar& ch = input[i];
      if (p.letterCase == '>') ch = ch.toUpper();
      if (p.letterCase == '<') ch = ch.toLower();
      if (!Fits(p.kind, ch)) return Invalid;
    }
    return Acceptable;
  }

 private:
  struct Position {
    char kind;
    char letterCase;
  };
  static bool Fits(char kind, QChar ch) {
    switch (kind) {
      case '0':
      case '9':
        return ch.isDigit();
      case 'L':
      case 'l':
        return ch.isLetter();
      case 'A':
      case 'a':
        return ch.isLetterOrNumber();
      case 'C':
      case 'c':
        return true;
      default:
        return ch == toQ(std::string(1, kind)).at(0);
    }
  }
  std::vector<Position> positions_;
};

// A field's rule over its whole text; typed characters are the key filter's alone.
class RuleValidator : public QValidator {
 public:
  RuleValidator(QObject* parent, std::function<bool(const std::string&)> rule)
      : QValidator(parent), rule_(std::move(rule)) {}
  State validate(QString& input, int&) const override {
    if (typing || rule_(fromQ(input))) return Acceptable;
    refused = true;
    return Invalid;
  }
  bool typing = false;
  mutable bool refused = false;

 private:
  std::function<bool(const std::string&)> rule_;
};
}  // namespace

void SetTextRule(TMaskEdit* edit, std::function<bool(const std::string& Text)> rule) {
  if (const auto* old = dynamic_cast<const RuleValidator*>(edit->validator())) {
    edit->setValidator(nullptr);
    delete old;
  }
  if (rule) edit->setValidator(new RuleValidator(edit, std::move(rule)));
}

QValidator* NewMaskPositionsValidator(QObject* parent, const std::string& editMask) {
  const std::string body = editMask.substr(0, editMask.find(';'));
  if (body.empty()) return nullptr;
  return new PositionsValidator(parent, body);
}

TMaskEdit::TMaskEdit(QWidget* parent) : TControlT<QLineEdit>(parent) {
  UseEditMenus();
  // A drop, the middle button and an input method put in what the paste key would.
  new TEditInsert(
      this, [this](const QString& S) { pasteText(S); }, [] { return true; },
      [this] { SendPasteKey(this); });
  QObject::connect(this, &QLineEdit::textChanged, [this](const QString&) { Fire(OnChange, this); });
}

void TMaskEdit::setEditMask(const std::string& mask) {
  editMask_ = mask;
  std::string body = mask;
  blank_ = '_';
  const auto first = mask.find(';');
  if (first != std::string::npos) {
    body = mask.substr(0, first);
    const auto second = mask.find(';', first + 1);
    if (second != std::string::npos && second + 1 < mask.size()) blank_ = mask[second + 1];
  }
  length_ = static_cast<int>(std::count_if(
      body.begin(), body.end(), [](char c) { return c != '!' && c != '>' && c != '<'; }));
  body_ = body;
  applyMask();
}

void TMaskEdit::setPasswordChar(char c) {
  setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
  applyMask();
}

void TMaskEdit::applyMask() {
  if (const auto* own = dynamic_cast<const PositionsValidator*>(validator())) {
    setValidator(nullptr);
    delete own;
  }
  if (body_.empty()) {
    setInputMask(QString());
  } else if (echoMode() == QLineEdit::Normal) {
    const QString typed = inputMask().isEmpty() ? text() : QString();
    setInputMask(qtMask(body_) + ';' + toQ(std::string(1, blank_)));
    if (!typed.isEmpty()) setText(typed);
  } else {
    // Qt would echo each unfilled position of its mask as a password character.
    const QString typed = text();
    setInputMask(QString());
    setText(typed);
    setValidator(new PositionsValidator(this, body_));
  }
  holdLimit();
}

std::string TMaskEdit::Text() const {
  if (inputMask().isEmpty() && body_.empty()) return TextShown(this, text());
  QString shown = echoMode() == QLineEdit::Normal ? displayText() : text();
  if (echoMode() == QLineEdit::Normal)
    shown.replace(toQ(std::string(1, blank_)), QStringLiteral(" "));
  std::string out = TextShown(this, shown);
  if (static_cast<int>(out.size()) < length_) out.append(length_ - out.size(), ' ');
  return out;
}

void TMaskEdit::setTextProp(const std::string& t) {
  setText(ShownText(this, t));
}

std::string TMaskEdit::EditText() const {
  return TextShown(this, inputMask().isEmpty() ? text() : displayText());
}

void TMaskEdit::setEditText(const std::string& t) {
  setText(ShownText(this, t));
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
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
  // As on the platform, the window's default button takes Enter before the field's filter.
  if (IsEnterKey(e) && DefaultButtonOf(window())) {
    e->ignore();
    return;
  }
  // A filter of typed characters keeps the editing keys; the field's rule judges what they leave.
  auto* rule = dynamic_cast<RuleValidator*>(const_cast<QValidator*>(validator()));
  if (IsEditingKey(e)) {
    if (rule) rule->refused = false;
    if (e->matches(QKeySequence::Paste))
      pasteText(QGuiApplication::clipboard()->text());
    else
      QLineEdit::keyPressEvent(e);
    if (rule && rule->refused) MessageBeep(0);
    return;
  }
  struct Typing {
    RuleValidator* rule;
    explicit Typing(RuleValidator* r) : rule(r) {
      if (rule) rule->typing = true;
    }
    ~Typing() {
      if (rule) rule->typing = false;
    }
  } typing(rule);
  const char typed = CharOf(e);
  if (OnKeyPress && typed != 0) {
    char key = typed;
    Application->Invoke(this, [&] { OnKeyPress(this, key); });
    if (key == 0) {
      e->accept();
      return;
    }
    if (overMaxLength(key)) {
      e->accept();
      return;
    }
    if (key != typed) {
      const QString text = toQ(std::string(1, key));
      QKeyEvent changed(e->type(), 0, e->modifiers(), text);
      QLineEdit::keyPressEvent(&changed);
      return;
    }
  }
  if (overMaxLength(typed)) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TMaskEdit::setMaxLength(int n) {
  maxLength_ = n;
  holdLimit();
}

void TMaskEdit::holdLimit() {
  // A mask of free text is filled as an edit: its positions are the limit every way in holds.
  LimitInputBeyondTyping(this, FreeTextMask(this) ? length_ : maxLength_);
}

void TMaskEdit::pasteText(const QString& text) {
  if (!FreeTextMask(this)) {
    PasteLine(this, text);
    return;
  }
  // In at the caret (in place of the selection), the filled text after it moved on, never typed
  // over as the mask types: a text that would not fit is refused whole with the notice. A caret
  // in the blanks after the name pastes right after the name.
  const QString line = OneLineText(text);
  const int filled = FilledLength(this);
  const int from = std::min(filled, hasSelectedText() ? selectionStart() : cursorPosition());
  const int to = std::max(from, std::min(filled, hasSelectedText() ? selectionEnd() : from));
  if (line.isEmpty() && from == to) return;
  if (RefusePasteOverLimit(this, length_, text)) return;
  const QString rest = displayText().mid(to, filled - to);
  CloseUndoStep(this);
  setSelection(from, length_ - from);
  insert(line + rest);
  setCursorPosition(from + static_cast<int>(line.size()));
  CloseUndoStep(this);
}

bool TMaskEdit::overMaxLength(char typed) const {
  if (maxLength_ <= 0 || static_cast<unsigned char>(typed) < 32 || !inputMask().isEmpty())
    return false;
  return text().size() - selectedText().size() >= maxLength_;
}

void TMaskEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // The field's menu or another window coming up does not leave the field.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  Fire(OnExit, this);
}
