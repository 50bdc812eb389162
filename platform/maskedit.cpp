#include "platform/maskedit.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/keyboard.h"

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
}  // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : TControlT<QLineEdit>(parent) {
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
  if (body.empty()) {
    setInputMask(QString());
    return;
  }
  setInputMask(qtMask(body) + ';' + toQ(std::string(1, blank_)));
}

std::string TMaskEdit::Text() const {
  if (inputMask().isEmpty()) return fromQ(text());
  QString shown = echoMode() == QLineEdit::Normal ? displayText() : text();
  if (echoMode() == QLineEdit::Normal)
    shown.replace(toQ(std::string(1, blank_)), QStringLiteral(" "));
  std::string out = fromQ(shown);
  if (static_cast<int>(out.size()) < length_) out.append(length_ - out.size(), ' ');
  return out;
}

void TMaskEdit::setTextProp(const std::string& t) {
  setText(toQ(t));
}

std::string TMaskEdit::EditText() const {
  return fromQ(inputMask().isEmpty() ? text() : displayText());
}

void TMaskEdit::setEditText(const std::string& t) {
  setText(toQ(t));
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

bool TMaskEdit::overMaxLength(char typed) const {
  if (maxLength_ <= 0 || static_cast<unsigned char>(typed) < 32 || !inputMask().isEmpty())
    return false;
  return text().size() - selectedText().size() >= maxLength_;
}

void TMaskEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  Fire(OnExit, this);
}
