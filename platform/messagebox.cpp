#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "platform/application.h"
#include "platform/codepage.h"

namespace {
MessageBoxHandler g_handler;

QString displayText(const std::string& text) {
  QString t = toQ(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

int showReal(const MessageBoxRequest& r) {
  QMessageBox box;
  box.setWindowTitle(r.title.empty() ? QStringLiteral(" ") : toQ(r.title));
  box.setText(displayText(r.text));
  box.setTextFormat(Qt::PlainText);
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
  std::vector<QPushButton*> made;
  for (const auto& b : buttons) made.push_back(box.addButton(toQ(b.text), b.role));
  const size_t def = (r.flags & MB_DEFBUTTON3) ? 2 : (r.flags & MB_DEFBUTTON2) ? 1 : 0;
  if (def < made.size()) box.setDefaultButton(made[def]);
  if (buttons.size() == 1) box.setEscapeButton(made[0]);
  box.exec();
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return buttons[i].id;
  return buttons.size() == 1 ? buttons[0].id : IDCANCEL;
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
  g_handler = std::move(handler);
}

int MessageBoxPoint(const MessageBoxRequest& request) {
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
