#include "platform/replaceconsent.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/beep.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"

namespace {

enum class TAction { Replace, Send };

// An answer holds only for the file the user was asked about, as it was when asked, and for what
// was asked.
using TAnswerKey = std::pair<TFileIdentity, TAction>;

std::mutex g_agreedMutex;
std::set<TAnswerKey> g_agreed;
thread_local bool g_declined = false;

bool Agreed(const std::optional<TFileIdentity>& id, TAction action) {
  if (!id) return false;
  const std::lock_guard<std::mutex> lock(g_agreedMutex);
  return g_agreed.count({*id, action}) > 0;
}

void RememberAgreed(const TFileIdentity& id, TAction action) {
  const std::lock_guard<std::mutex> lock(g_agreedMutex);
  // A handful at a time is all a save asks about; old answers are of replaced files.
  if (g_agreed.size() >= 64) g_agreed.clear();
  g_agreed.insert({id, action});
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// The data-file names of the boxes are in capitals, as the program always shows them; a file
// named with its folder (the settings file) keeps the name it has on disk.
std::string ShownName(const std::string& name) {
  return ExtractFileName(name) == name ? UpperCase(name) : name;
}

TDataLineShown g_dataLineShown = nullptr;

// A line as the question quotes it: in the program's letters, its TABs as blanks, a long one cut.
std::string QuotedLine(const std::string& fileLine) {
  const std::string line = g_dataLineShown ? g_dataLineShown(fileLine) : fileLine;
  std::string q = line.size() > 60 ? line.substr(0, 60) + "…" : line;
  for (char& c : q)
    if (c == '\t') c = ' ';
  return "„" + q + "”";
}

// What a save does to the lines of the file, as the comparison after its load found it.
std::string ComparedText(const std::string& shown, const TLoadAccount& a, bool cutByCtrlZ) {
  constexpr std::size_t kNamed = 8;  // a box of lines no user reads is no question
  std::size_t dropped = 0, rewritten = 0;
  std::string droppedList, rewrittenList;
  for (const TLineChange& c : a.Changes) {
    std::size_t& n = c.Dropped ? dropped : rewritten;
    std::string& list = c.Dropped ? droppedList : rewrittenList;
    if (n++ >= kNamed) continue;
    list += "\rwiersz " + std::to_string(c.Line) + " " + QuotedLine(c.Was);
    if (!c.Dropped) list += " zapisze jako " + QuotedLine(c.Becomes);
  }
  const auto more = [](std::size_t n) {
    return n > kNamed ? "\ri " + std::to_string(n - kNamed) + " dalszych" : std::string();
  };
  std::string text;
  if (dropped > 0) {
    const std::string why =
        a.Skipped > 0 && !a.SkippedWhy.empty() ? a.SkippedWhy : "okno ich nie zapisuje";
    text += "Z pliku " + shown + " nie odczytano " + std::to_string(dropped) + " wiersz(y) (" +
            why + "):" + droppedList + more(dropped) + "\rZapis usunie je z pliku " + shown +
            (cutByCtrlZ ? ", a także wiersze od znaku Ctrl+Z" : "") + ".\r";
  } else if (cutByCtrlZ) {
    text += "Zapis usunie je z pliku " + shown + ".\r";
  }
  if (rewritten > 0)
    text += "Zapis zmieni w pliku " + shown + " " + std::to_string(rewritten) +
            " wiersz(y) na wartości pokazane w oknie:" + rewrittenList + more(rewritten) + "\r";
  return text;
}

// What the question says, for the file as it is now; empty when nothing would be lost.
std::string ReplaceQuestion(const std::string& name) {
  const TFileDoubt d = DoubtOf(name);
  const std::string shown = ShownName(name);
  std::string text;
  switch (d.Kind) {
    case TFileDoubtKind::None:
      break;
    case TFileDoubtKind::Unreadable:
      return "Nie można odczytać pliku " + shown +
             ".\rZapis zastąpi całą jego zawartość, a kopii zapasowej nie da się utworzyć." +
             "\rCzy nadpisać plik " + shown + "?";
    case TFileDoubtKind::CutByCtrlZ:
      text = UnreadLinesText(shown, d.Tail.Line, d.Tail.Lines) + ".\r";
      break;
  }
  const std::optional<TLoadAccount> a = LoadAccountOf(name);
  if (a && a->Compared) {
    text += ComparedText(shown, *a, d.Kind == TFileDoubtKind::CutByCtrlZ);
    return text.empty() ? text : text + "Czy nadpisać plik " + shown + "?";
  }
  std::string removed = "Zapis usunie je z pliku " + shown + ".\r";
  if (a && a->Skipped > 0) {
    text += "Z pliku " + shown + " nie odczytano " + std::to_string(a->Skipped) + " wiersz(y) (" +
            a->SkippedWhy + ").\r";
    // Both counts are said to go, not the last one only.
    if (d.Kind == TFileDoubtKind::CutByCtrlZ)
      removed = "Zapis usunie je z pliku " + shown + ", a także wiersze od znaku Ctrl+Z.\r";
    if (!a->SaveDoes.empty()) {
      // The lines after a Ctrl-Z, if any, are still dropped.
      text += a->SaveDoes + "\r";
      removed = d.Kind == TFileDoubtKind::CutByCtrlZ
                    ? "Wiersze od znaku Ctrl+Z zapis usunie z pliku " + shown + ".\r"
                    : "";
    }
  }
  if (!text.empty()) text += removed;
  // Lines read with a value put in place of one that could not be read are saved with it.
  if (a && a->Substituted > 0)
    text += "Z pliku " + shown + " odczytano " + std::to_string(a->Substituted) +
            " wiersz(y) z wartością zastępczą (" + a->SubstitutedHow +
            ").\rZapis zachowa je z wartością pokazaną w oknie.\r";
  if (text.empty()) return text;
  return text + "Czy nadpisać plik " + shown + "?";
}

std::string SendQuestion(const std::string& name) {
  const TFileDoubt d = DoubtOf(name);
  if (d.Kind != TFileDoubtKind::CutByCtrlZ) return {};
  const std::string shown = ShownName(name);
  return UnreadLinesText(shown, d.Tail.Line, d.Tail.Lines) +
         ".\rNie zostaną one wysłane.\rCzy mimo to wysłać plik " + shown + "?";
}

// Asks as long as the file changes under the question: a Yes is for the file the user saw
// described, never for what was appended or swapped in while the box was open.
template <class Question>
bool Consent(const std::string& name, TAction action, Question question) {
  g_declined = false;
  for (;;) {
    const std::optional<TFileIdentity> before = IdentityOfFile(name);
    const std::string text = question(name);
    if (text.empty()) return true;
    if (Agreed(before, action) && IdentityOfFile(name) == before) return true;
    if (!OnWindowThread()) return false;
    Beep(1000, 20);
    const bool yes =
        MessageBoxPoint(
            {"Pytanie", text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL}) == IDYES;
    if (!yes) {
      g_declined = true;
      return false;
    }
    if (before && IdentityOfFile(name) == before) {
      RememberAgreed(*before, action);
      return true;
    }
    if (!before && !IdentityOfFile(name)) return true;
  }
}

}  // namespace

TFileDoubt DoubtOf(const std::string& name) {
  TFileDoubt d;
  std::string bytes;
  switch (ReadRegularFile(name, kMaxDataFileBytes, bytes)) {
    case TRegularFileRead::Missing:
      break;
    case TRegularFileRead::Refused:
      d.Kind = TFileDoubtKind::Unreadable;
      break;
    case TRegularFileRead::Read:
      d.Tail = FindCtrlZTail(bytes);
      if (d.Tail.Lines > 0) d.Kind = TFileDoubtKind::CutByCtrlZ;
      break;
  }
  return d;
}

std::string UnreadLinesText(const std::string& shownName, std::size_t line, std::size_t lines) {
  return "Odczyt pliku " + shownName + " przerwał znak Ctrl+Z w wierszu " + std::to_string(line) +
         "; nie odczytano " + std::to_string(lines) + " wiersz(y) od tego miejsca do końca pliku";
}

bool ConsentDeclined() {
  return g_declined;
}

bool ConsentToReplace(const std::string& name) {
  if (SaveRehearsing()) return true;
  return Consent(name, TAction::Replace, ReplaceQuestion);
}

bool ConsentToSend(const std::string& name) {
  return Consent(name, TAction::Send, SendQuestion);
}

bool ReplaceWouldAsk(const std::string& name) {
  return !ReplaceQuestion(name).empty();
}

bool AgreedToReplaceUnreadable(const std::string& name) {
  if (DoubtOf(name).Kind != TFileDoubtKind::Unreadable) return false;
  return Agreed(IdentityOfFile(name), TAction::Replace);
}

void SetDataLineShown(TDataLineShown shown) {
  g_dataLineShown = shown;
}
