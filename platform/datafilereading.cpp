#include "platform/datafilereading.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/beep.h"
#include "platform/datacodepage.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/written852.h"

namespace {

std::atomic<TDataFileJudge> g_judge{nullptr};

TDataFileJudgement Judge(std::string_view bytes) {
  const TDataFileJudge judge = g_judge.load();
  return judge ? judge(bytes) : JudgeDataFile(bytes);
}

// The readings the user chose at close calls, by content; a run meets a handful.
constexpr std::size_t kChoicesKept = 256;
std::mutex g_chosenMutex;
std::map<std::string, TDataFileCoding> g_chosen;
std::deque<std::string> g_chosenOrder;

bool AnyChosen() {
  const std::lock_guard<std::mutex> lock(g_chosenMutex);
  return !g_chosen.empty();
}

std::optional<TDataFileCoding> Chosen(const std::string& key) {
  const std::lock_guard<std::mutex> lock(g_chosenMutex);
  const auto it = g_chosen.find(key);
  if (it == g_chosen.end()) return std::nullopt;
  return it->second;
}

void Choose(const std::string& key, std::string_view bytes, TDataFileCoding coding) {
  {
    const std::lock_guard<std::mutex> lock(g_chosenMutex);
    if (g_chosen.insert_or_assign(key, coding).second) g_chosenOrder.push_back(key);
    if (g_chosenOrder.size() > kChoicesKept) {
      g_chosen.erase(g_chosenOrder.front());
      g_chosenOrder.pop_front();
    }
  }
  // 852 is what the program and the register write: such bytes are 852 after a restart too.
  if (coding == TDataFileCoding::Cp852) RememberContentIn852(bytes);
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// The two readings of a close call: 852 first when it is one of them.
struct TPair {
  TDataFileCoding First, Second;
};
TPair PairOf(const TDataFileJudgement& j) {
  if (j.Other == TDataFileCoding::Cp852) return {j.Other, j.Coding};
  return {j.Coding, j.Other};
}

std::vector<std::string> LinesIn(std::string bytes, TDataFileCoding coding) {
  DataFileTo852(bytes, coding);
  return SplitTextLines(bytes);
}

constexpr std::size_t kQuoted = 60;  // characters of a line the question shows

// The line as the user reads it, around where the readings part: a long line from a little
// before that place, so the difference is in sight.
std::string Quoted(const std::string& line852, std::size_t from) {
  std::string shown = Cp852To1250(line852);
  for (char& c : shown)
    if (c == '\t') c = ' ';
  std::string q;
  if (from > kQuoted - 20 && shown.size() > kQuoted) {
    const std::size_t start = from - 20;
    q = "…" + shown.substr(start, kQuoted);
    if (start + kQuoted < shown.size()) q += "…";
  } else {
    q = shown.substr(0, kQuoted);
    if (shown.size() > kQuoted) q += "…";
  }
  return "„" + q + "”";
}

// Asks which reading the file is in: the first line the readings read differently, in both.
TDataFileCoding Ask(const std::string& name, std::string_view bytes, const TPair& pair) {
  const std::vector<std::string> a = LinesIn(std::string(bytes), pair.First);
  const std::vector<std::string> b = LinesIn(std::string(bytes), pair.Second);
  std::size_t line = 0;
  while (line < a.size() && line < b.size() && a[line] == b[line]) ++line;
  const std::string la = line < a.size() ? a[line] : std::string();
  const std::string lb = line < b.size() ? b[line] : std::string();
  std::size_t at = 0;
  while (at < la.size() && at < lb.size() && la[at] == lb[at]) ++at;
  const std::string shown = ExtractFileName(name) == name ? UpperCase(name) : ExtractFileName(name);
  const std::string first = DataFileCodingName(pair.First),
                    second = DataFileCodingName(pair.Second);
  const std::string number = std::to_string(line + 1);
  MessageBoxRequest r;
  r.title = "Pytanie";
  r.text = "Plik " + shown + " można odczytać w kodowaniu " + first + " albo " + second +
           ", a jego litery są w nich inne.\rWiersz " + number + " w kodowaniu " + first + ": " +
           Quoted(la, at) + "\rWiersz " + number + " w kodowaniu " + second + ": " +
           Quoted(lb, at) + "\rW którym kodowaniu odczytać plik " + shown + "?";
  r.flags = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL;
  r.captions = {first, second};
  Beep(1000, 20);
  // Closed without an answer, the box keeps the default.
  return MessageBoxPoint(r) == IDNO ? pair.Second : pair.First;
}

TDataFileText Read(const std::string& name, std::string& bytes, bool mayAsk) {
  if (WrittenIn852(name, bytes)) return {};
  const TDataFileJudgement j = Judge(bytes);
  if (j.Coding == TDataFileCoding::Cp852 && !j.Close) return {};
  // A choice is made only at a close call: a clear judgement of the same bytes needs no digest.
  const std::string key = j.Close || AnyChosen() ? ContentKey(bytes) : std::string();
  if (const std::optional<TDataFileCoding> c = Chosen(key)) return DataFileTo852(bytes, *c);
  if (!j.Close) return DataFileTo852(bytes, j.Coding);
  const TPair pair = PairOf(j);
  if (pair.First == pair.Second) return DataFileTo852(bytes, pair.First);
  if (!mayAsk || !OnWindowThread() || SaveRehearsing()) return DataFileTo852(bytes, pair.First);
  const TDataFileCoding coding = Ask(name, bytes, pair);
  Choose(key, bytes, coding);
  TDataFileText text = DataFileTo852(bytes, coding);
  text.Asked = true;
  return text;
}

}  // namespace

TDataFileText DataFileTo852(const std::string& name, std::string& bytes) {
  return Read(name, bytes, false);
}

TDataFileText DataFileTo852AtLoad(const std::string& name, std::string& bytes) {
  TDataFileText text = Read(name, bytes, true);
  KeepLoadedText(name, bytes, text.Coding);
  return text;
}

void SetDataFileJudgeForTests(TDataFileJudge judge) {
  g_judge = judge;
}

void ForgetDataFileReadingsForTests() {
  const std::lock_guard<std::mutex> lock(g_chosenMutex);
  g_chosen.clear();
  g_chosenOrder.clear();
}
