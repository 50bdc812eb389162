#include "platform/replaceconsent.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/beep.h"
#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"
#include "platform/utf8text.h"

namespace {

enum class TAction { Replace, Send };

// An answer holds only for the file the user was asked about, as it was when asked, and for what
// was asked.
using TAnswerKey = std::pair<TFileIdentity, TAction>;

std::mutex g_agreedMutex;
std::deque<TAnswerKey> g_agreed;  // the latest answers, oldest first
thread_local bool g_declined = false;

bool Agreed(const std::optional<TFileIdentity>& id, TAction action) {
  if (!id) return false;
  const std::lock_guard<std::mutex> lock(g_agreedMutex);
  return std::find(g_agreed.begin(), g_agreed.end(), TAnswerKey{*id, action}) != g_agreed.end();
}

void RememberAgreed(const TFileIdentity& id, TAction action) {
  const std::lock_guard<std::mutex> lock(g_agreedMutex);
  // A handful at a time is all a save asks about; old answers are of replaced files. Only the
  // oldest goes: the answers of the save in hand are kept.
  if (g_agreed.size() >= 64) g_agreed.pop_front();
  g_agreed.push_back({id, action});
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

// A line as the user reads it: in the program's letters.
std::string ShownLine(const std::string& fileLine) {
  return g_dataLineShown ? g_dataLineShown(fileLine) : fileLine;
}

constexpr std::size_t kQuotedChars = 60;  // a quote longer than this is cut

// A field without the blanks it ends with: a fixed-length field's padding, which holds nothing.
std::string_view WithoutEndBlanks(std::string_view f) {
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
}

// The quoted data within a question's text, marked until the box is made of it (a data line's
// control bytes never reach a quote: they are blanks in it).
constexpr char kDataFrom = '\x01', kDataTo = '\x02';

// A shown text as the question quotes it: each field without its padding, a TAB as a blank, a
// long one cut.
std::string Quoted(std::string_view shown) {
  std::string all;
  for (std::size_t from = 0;;) {
    const std::size_t tab = shown.find('\t', from);
    all += WithoutEndBlanks(shown.substr(from, tab == std::string_view::npos ? tab : tab - from));
    if (tab == std::string_view::npos) break;
    all += ' ';
    from = tab + 1;
  }
  std::string q = all.substr(0, kQuotedChars);
  for (char& c : q)
    if (c == kDataFrom || c == kDataTo) c = ' ';
  return "„" + (kDataFrom + q + kDataTo) + (all.size() > kQuotedChars ? "…" : "") + "”";
}

// The box of a question whose quotes of data show 852's frames and shades as themselves.
MessageBoxRequest QuestionBox(const std::string& marked, unsigned flags) {
  MessageBoxRequest r{"Pytanie", {}, flags};
  std::size_t from = 0;
  for (const char c : marked) {
    if (c == kDataFrom) {
      from = r.text.size();
    } else if (c == kDataTo) {
      r.dataText.emplace_back(from, r.text.size() - from);
    } else {
      r.text.push_back(c);
    }
  }
  return r;
}

std::string QuotedLine(const std::string& fileLine) {
  return Quoted(ShownLine(fileLine));
}

bool SameField(std::string_view a, std::string_view b) {
  return WithoutEndBlanks(a) == WithoutEndBlanks(b);
}

std::vector<std::string_view> FieldsOf(std::string_view line) {
  std::vector<std::string_view> f;
  for (;;) {
    const std::size_t tab = line.find('\t');
    f.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return f;
    line.remove_prefix(tab + 1);
  }
}

// What becomes of a line the user would read alike before and after: only its bytes change.
std::string SameLettersText(const std::string& was, const std::string& becomes) {
  if (IsUtf8WithLetters(was) && !IsUtf8WithLetters(becomes))
    return " zapisze tymi samymi literami, w stronie kodowej 852 zamiast UTF-8";
  std::size_t i = 0;
  while (i < was.size() && i < becomes.size() && was[i] == becomes[i]) ++i;
  const auto code = [](const std::string& s, std::size_t k) {
    if (k >= s.size()) return std::string("brak");
    static const char digits[] = "0123456789ABCDEF";
    const auto c = static_cast<unsigned char>(s[k]);
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
  };
  return " zapisze ze zmienionym bajtem " + std::to_string(i + 1) + " (" + code(was, i) +
         " zapisze jako " + code(becomes, i) + "), który w oknie wygląda tak samo";
}

// What becomes of a line whose fields change only by the blanks they end with, which its quote
// does not show.
std::string PaddingText(const std::vector<std::string_view>& was,
                        const std::vector<std::string_view>& becomes) {
  const auto blanks = [](std::string_view f) {
    return std::to_string(f.size() - WithoutEndBlanks(f).size());
  };
  std::string text;
  for (std::size_t k = 0; k < was.size() && k < becomes.size(); ++k) {
    if (was[k] == becomes[k]) continue;
    text += (text.empty() ? "" : ", pola ") + std::to_string(k + 1) + " (" + blanks(was[k]) +
            " zapisze jako " + blanks(becomes[k]) + ")";
  }
  return " zapisze z inną liczbą spacji na końcu pola " + text;
}

// What the question says of a line the save rewrites: both lines when they are short; of a long
// one the fields that change, or the line from its first changed field, so that no cut hides the
// change; in words when the user would read both alike and only the bytes change.
std::string RewrittenText(const std::string& was, const std::string& becomes,
                          const std::string& coding) {
  const std::string a = ShownLine(was), b = ShownLine(becomes);
  const std::vector<std::string_view> fa = FieldsOf(a), fb = FieldsOf(b);
  std::vector<std::size_t> changed;
  for (std::size_t k = 0; k < fa.size() && k < fb.size(); ++k)
    if (!SameField(fa[k], fb[k])) changed.push_back(k);
  if (fa.size() == fb.size() && changed.empty() && a != b)
    return " " + Quoted(a) + PaddingText(fa, fb);
  if (fa.size() == fb.size() && changed.empty())
    return " " + Quoted(a) +
           (coding.empty()
                ? SameLettersText(was, becomes)
                : " zapisze tymi samymi literami, w stronie kodowej 852 zamiast " + coding);
  if (a.size() <= kQuotedChars && b.size() <= kQuotedChars)
    return " " + Quoted(a) + " zapisze jako " + Quoted(b);
  std::string text = " (" + Quoted(fa[0]) + ")";
  if (fa.size() == fb.size()) {
    constexpr std::size_t kFieldsNamed = 4;
    for (std::size_t n = 0; n < changed.size() && n < kFieldsNamed; ++n) {
      const std::size_t k = changed[n];
      text += (n > 0 ? ", pole " : " pole ") + std::to_string(k + 1) + " " +
              Quoted(WithoutEndBlanks(fa[k])) + " zapisze jako " + Quoted(WithoutEndBlanks(fb[k]));
    }
    if (changed.size() > kFieldsNamed)
      text += " i " + std::to_string(changed.size() - kFieldsNamed) + " dalszych pól";
    return text;
  }
  const std::size_t first = changed.empty() ? std::min(fa.size(), fb.size()) : changed[0];
  const auto from = [first](std::string_view shown, const std::vector<std::string_view>& f) {
    if (first >= f.size()) return std::string_view();
    return shown.substr(static_cast<std::size_t>(f[first].data() - shown.data()));
  };
  return text + " od pola " + std::to_string(first + 1) + " " + Quoted(from(a, fa)) +
         " zapisze jako " + Quoted(from(b, fb));
}

// A line whose letters 852 lacks were read as "?": the save writes it so.
std::string LostText() {
  return " zapisze ze znakiem „?” w miejscu liter, których nie ma w stronie kodowej 852";
}

// Lines read with a value put in place of one that could not be read are saved with it.
std::string SubstitutedText(const std::string& shown, const TLoadAccount& a) {
  return "Z pliku " + shown + " odczytano " + std::to_string(a.Substituted) +
         " wiersz(y) z wartością zastępczą (" + a.SubstitutedHow +
         ").\rZapis zachowa je z wartością pokazaną w oknie.\r";
}

// What a save does to the lines of the file, as the comparison after its load found it.
std::string ComparedText(const std::string& shown, const TLoadAccount& a, bool cutByCtrlZ) {
  std::size_t dropped = 0, rewritten = 0;
  std::string droppedList, rewrittenList;
  for (const TLineChange& c : a.Changes) {
    std::size_t& n = c.Dropped ? dropped : rewritten;
    std::string& list = c.Dropped ? droppedList : rewrittenList;
    if (n++ >= kLinesNamed) continue;
    list += "\rwiersz " + std::to_string(c.Line) +
            (c.Dropped ? " " + QuotedLine(c.Was)
             : c.Lost  ? " " + QuotedLine(c.Becomes) + LostText()
                       : RewrittenText(c.Was, c.Becomes, a.Coding));
  }
  rewritten += a.MoreLetterLines;
  const auto more = [](std::size_t n) {
    return n > kLinesNamed ? "\ri " + std::to_string(n - kLinesNamed) + " dalszych" : std::string();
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
  if (a.Substituted > 0) text += SubstitutedText(shown, a);
  return text;
}

// What the question says, for the file as it is now; empty when nothing would be lost. Given the
// bytes the save writes, the lines it changes are those bytes compared with the file now.
std::string ReplaceQuestion(const std::string& name, const std::string_view* written) {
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
  // A file changed on disk since its load: what the load left tells nothing of it. The save's
  // bytes are compared with it as it is now, each line they remove or change named.
  if (const std::optional<TLoadSince> since = ChangedSinceLoad(name)) {
    TSavedComparison now;
    if (!written || !CompareSaveWithFile(name, *written, since->Same, now) ||
        (now.Changes.empty() && now.MoreLetterLines == 0))
      return text.empty() ? text : text + "Czy nadpisać plik " + shown + "?";
    TLoadAccount changed;
    changed.Compared = true;
    changed.Changes = std::move(now.Changes);
    changed.Coding = std::move(now.Coding);
    changed.MoreLetterLines = now.MoreLetterLines;
    return "Plik " + shown + " zmienił się od jego odczytu w programie.\r" + text +
           ComparedText(shown, changed, d.Kind == TFileDoubtKind::CutByCtrlZ) +
           "Czy nadpisać plik " + shown + "?";
  }
  std::optional<TLoadAccount> a = LoadAccountOf(name);
  if (a && a->Compared && written) {
    TSavedComparison now;
    if (CompareSaveWithFile(name, *written, a->SameData, now)) {
      a->Changes = std::move(now.Changes);
      a->Coding = std::move(now.Coding);
      a->MoreLetterLines = now.MoreLetterLines;
    }
  }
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
  if (a && a->Substituted > 0) text += SubstitutedText(shown, *a);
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
    const bool yes = MessageBoxPoint(QuestionBox(
                         text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL)) == IDYES;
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
      // Read as its load reads it: a UTF-16 letter's byte 0x1A is no Ctrl-Z.
      DataFileTo852(name, bytes);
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
  return Consent(name, TAction::Replace,
                 [](const std::string& n) { return ReplaceQuestion(n, nullptr); });
}

bool ConsentToReplace(const std::string& name, std::string_view written) {
  if (SaveRehearsing()) return true;
  return Consent(name, TAction::Replace,
                 [written](const std::string& n) { return ReplaceQuestion(n, &written); });
}

bool ConsentToSend(const std::string& name) {
  return Consent(name, TAction::Send, SendQuestion);
}

bool ReplaceWouldAsk(const std::string& name) {
  return !ReplaceQuestion(name, nullptr).empty();
}

bool ReplaceWouldAsk(const std::string& name, std::string_view written) {
  return !ReplaceQuestion(name, &written).empty();
}

bool AgreedToReplaceUnreadable(const std::string& name) {
  if (DoubtOf(name).Kind != TFileDoubtKind::Unreadable) return false;
  return Agreed(IdentityOfFile(name), TAction::Replace);
}

void SetDataLineShown(TDataLineShown shown) {
  g_dataLineShown = shown;
}
