#include "platform/messagebox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <mutex>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/datatext.h"
#include "platform/saverehearsal.h"

namespace {
MessageBoxHandler g_handler;

// Qt breaks a box's lines only between words, so a word wider than the box runs past its edge
// and is cut off: such a word gets a zero-width space after each character and wraps like the
// rest. A TAB would jump to a tab stop past the line's end; in a box it reads as a blank.
QString displayText(const MessageBoxRequest& r, const QFontMetrics& fm, int widestWord) {
  QString t = MessageBoxText(r);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QLatin1Char('\t'), QLatin1Char(' '));
  QString shown;
  shown.reserve(t.size());
  qsizetype start = 0;
  while (start < t.size()) {
    qsizetype end = start;
    while (end < t.size() && !t[end].isSpace()) ++end;
    const QStringView word = QStringView(t).mid(start, end - start);
    if (fm.horizontalAdvance(word.toString()) <= widestWord) {
      shown += word;
    } else {
      for (qsizetype i = 0; i < word.size(); ++i) {
        shown += word[i];
        if (i + 1 < word.size() && !word[i].isHighSurrogate()) shown += QChar(0x200B);
      }
    }
    if (end < t.size()) shown += t[end];
    start = end + 1;
  }
  return shown;
}

// A box grows to half the screen (at most 500 pixels, Qt's own limit) before its text wraps;
// what is left beside the icon and the margins is the widest a word may be.
int widestWord(const QWidget& box) {
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const int half = screen ? screen->availableGeometry().width() / 2 : 500;
  return std::max(100, std::min(half, 500) - 120);
}

int showReal(const MessageBoxRequest& r) {
  QMessageBox box;
  box.setWindowTitle(r.title.empty() ? QStringLiteral(" ") : toQ(r.title));
  box.setTextFormat(Qt::PlainText);
  box.setText(displayText(r, QFontMetrics(box.font()), widestWord(box)));
  switch (r.flags & 0xF0) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  struct B {
    const char* text;
    QMessageBox::ButtonRole role;
    int id;
  };
  std::vector<B> buttons;
  switch (r.flags & 0x0F) {
    case MB_OKCANCEL:
      buttons = {{"OK", QMessageBox::AcceptRole, IDOK},
                 {"Anuluj", QMessageBox::RejectRole, IDCANCEL}};
      break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{"Przerwij", QMessageBox::RejectRole, IDABORT},
                 {"Ponów", QMessageBox::AcceptRole, IDRETRY},
                 {"Ignoruj", QMessageBox::AcceptRole, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{"Tak", QMessageBox::YesRole, IDYES},
                 {"Nie", QMessageBox::NoRole, IDNO},
                 {"Anuluj", QMessageBox::RejectRole, IDCANCEL}};
      break;
    case MB_YESNO:
      buttons = {{"Tak", QMessageBox::YesRole, IDYES}, {"Nie", QMessageBox::NoRole, IDNO}};
      break;
    case MB_RETRYCANCEL:
      buttons = {{"Ponów", QMessageBox::AcceptRole, IDRETRY},
                 {"Anuluj", QMessageBox::RejectRole, IDCANCEL}};
      break;
    default:
      buttons = {{"OK", QMessageBox::AcceptRole, IDOK}};
      break;
  }
  // A choice: each word its own button, every one an answer (none rejects).
  if (IsChoice(r)) {
    buttons.clear();
    for (std::size_t i = 0; i < r.captions.size(); ++i)
      buttons.push_back({"", QMessageBox::AcceptRole, IDCHOICE + static_cast<int>(i)});
  }
  std::vector<QPushButton*> made;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    made.push_back(
        box.addButton(toQ(i < r.captions.size() ? r.captions[i] : std::string(buttons[i].text)),
                      buttons[i].role));
  const std::size_t def = DefaultButtonOf(r.flags);
  if (def < made.size()) box.setDefaultButton(made[def]);
  if (buttons.size() == 1) box.setEscapeButton(made[0]);
  // Escape or the close of a choice keeps its default.
  if (IsChoice(r) && def < made.size()) box.setEscapeButton(made[def]);
  box.exec();
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return buttons[i].id;
  if (IsChoice(r)) return IDCHOICE + static_cast<int>(def);
  return buttons.size() == 1 ? buttons[0].id : IDCANCEL;
}

std::size_t ButtonsOfFlags(unsigned flags) {
  switch (flags & 0x0F) {
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_RETRYCANCEL:
      return 2;
    case MB_ABORTRETRYIGNORE:
    case MB_YESNOCANCEL:
      return 3;
    default:
      return 1;
  }
}
}  // namespace

QString MessageBoxText(const MessageBoxRequest& request) {
  const std::string& text = request.text;
  QString shown = toQ(text);
  // One character of Windows-1250 is one of Qt's, so a stretch keeps its place.
  for (const auto& [at, length] : request.dataText)
    if (at < text.size())
      shown.replace(static_cast<qsizetype>(at),
                    static_cast<qsizetype>(text.substr(at, length).size()),
                    DataTextToQ(text.substr(at, length)));
  return shown;
}

std::size_t DefaultButtonOf(unsigned flags) {
  return (flags & MB_DEFBUTTON4) >> 8;
}

bool IsChoice(const MessageBoxRequest& request) {
  return request.captions.size() > ButtonsOfFlags(request.flags);
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
  g_handler = std::move(handler);
}

int MessageBoxPoint(const MessageBoxRequest& request) {
  // A save rehearsed in memory shows nothing and goes on as far as a Yes takes it.
  if (SaveRehearsing()) {
    if (IsChoice(request)) return IDCHOICE + static_cast<int>(DefaultButtonOf(request.flags));
    const unsigned buttons = request.flags & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
  }
  if (g_handler) return g_handler(request);
  return showReal(request);
}

int MessageDlg(const std::string& text, TMsgDlgType type, int buttons) {
  MessageBoxRequest r;
  r.text = text;
  switch (type) {
    case mtWarning:
      r.title = "Ostrzeżenie";
      r.flags = MB_ICONWARNING;
      break;
    case mtError:
      r.title = "Błąd";
      r.flags = MB_ICONERROR;
      break;
    case mtInformation:
      r.title = "Informacja";
      r.flags = MB_ICONINFORMATION;
      break;
    case mtConfirmation:
      r.title = "Potwierdzenie";
      r.flags = MB_ICONQUESTION;
      break;
    default:
      r.title = Application ? Application->Title() : std::string();
      break;
  }
  if ((buttons & mbYes) && (buttons & mbNo))
    r.flags |= (buttons & mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  else if ((buttons & mbOK) && (buttons & mbCancel))
    r.flags |= MB_OKCANCEL;
  else if (buttons & mbAbort)
    r.flags |= MB_ABORTRETRYIGNORE;
  else if ((buttons & mbRetry) && (buttons & mbCancel))
    r.flags |= MB_RETRYCANCEL;
  return MessageBoxPoint(r);
}

void ShowMessage(const std::string& text) {
  MessageBoxRequest r;
  r.title = Application ? Application->Title() : std::string();
  r.text = text;
  MessageBoxPoint(r);
}
