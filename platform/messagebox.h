#pragma once
// Every message box of the program goes through MessageBoxPoint, so a test can script the answer
// and read back what was shown.
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Buttons
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
// Icons
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = 0x40;
// Default button and modality
constexpr unsigned MB_DEFBUTTON1 = 0x0;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFBUTTON4 = 0x300;
constexpr unsigned MB_APPLMODAL = 0x0;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;
// Results (the modal results mrOk... have the same values)
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// The first button of a choice (captions beyond the flags' buttons); the n-th gives IDCHOICE + n.
constexpr int IDCHOICE = 0x100;

struct MessageBoxRequest {
  std::string title;  // Windows-1250
  std::string text;   // Windows-1250; CR or CR LF break lines
  unsigned flags = 0;
  // The buttons' own words in place of those of the flags' buttons, in their order; the results
  // stay the flags' (IDYES for the first of MB_YESNO). More words than the flags have buttons make
  // a choice of that many buttons (up to four) answered by IDCHOICE + index, where Escape and the
  // window's close give the default button's answer.
  std::vector<std::string> captions = {};
  // Stretches of the text (start, length) quoting a data file's text, whose bytes standing for
  // 852's frames and shades are shown as those characters (platform/datatext.h).
  std::vector<std::pair<std::size_t, std::size_t>> dataText = {};
};
// The text as the box shows it, before it is wrapped.
QString MessageBoxText(const MessageBoxRequest& request);
// The index of the default button (MB_DEFBUTTON1..4) of the flags.
std::size_t DefaultButtonOf(unsigned flags);
// Whether the request is a choice of named buttons (IDCHOICE answers).
bool IsChoice(const MessageBoxRequest& request);

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
// Replaces the real box (tests); an empty handler restores it.
void SetMessageBoxHandler(MessageBoxHandler handler);
int MessageBoxPoint(const MessageBoxRequest& request);

// The kinds of boxes of the window-class library, mapped onto the one point.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes = 1,
  mbNo = 2,
  mbOK = 4,
  mbCancel = 8,
  mbAbort = 16,
  mbRetry = 32,
  mbIgnore = 64
};
int MessageDlg(const std::string& text, TMsgDlgType type, int buttons);
void ShowMessage(const std::string& text);
