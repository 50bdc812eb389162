#include "platform/maskedit.h"

namespace {
// Qt's mask letters for the library's ones; literals that Qt reads as mask letters get a "\".
QString qtMask(const std::string& body) {
  QString out;
  for (char c : body) {
    switch (c) {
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
        if (QStringLiteral("ANXxanHhBbD0d9#><!\\[]{}").contains(QChar(c))) out += '\\';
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
  length_ = static_cast<int>(body.size());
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
