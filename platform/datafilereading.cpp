#include "platform/datafilereading.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/beep.h"
#include "platform/datacodepage.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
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

// The readings the user chose at close calls, by the file as it stood and by content; a run
// meets a handful. A content is digested only where a chosen one has its sample.
constexpr std::size_t kChoicesKept = 256;
std::mutex g_chosenMutex;
std::map<std::string, TDataFileCoding> g_chosen;
std::deque<std::pair<std::string, std::uint64_t>> g_chosenOrder;  // digest and sample
std::multiset<std::uint64_t> g_chosenSamples;
std::map<TFileIdentity, TDataFileCoding> g_chosenFiles;

// The file's identity, when it is the file these bytes were read from as it stands.
std::optional<TFileIdentity> IdentityOfBytes(const std::string& name, std::string_view bytes) {
  std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (id && static_cast<std::uint64_t>(id->Size) != bytes.size()) id.reset();
  return id;
}

std::optional<TDataFileCoding> Chosen(const std::string& name, std::string_view bytes) {
  const std::optional<TFileIdentity> id = IdentityOfBytes(name, bytes);
  {
    const std::lock_guard<std::mutex> lock(g_chosenMutex);
    if (g_chosen.empty()) return std::nullopt;
    if (id)
      if (const auto it = g_chosenFiles.find(*id); it != g_chosenFiles.end()) return it->second;
    if (!g_chosenSamples.contains(ContentSample(bytes))) return std::nullopt;
  }
  const std::string key = ContentKey(bytes);
  const std::lock_guard<std::mutex> lock(g_chosenMutex);
  const auto it = g_chosen.find(key);
  if (it == g_chosen.end()) return std::nullopt;
  return it->second;
}

void Choose(const std::string& name, std::string_view bytes, TDataFileCoding coding) {
  const std::string key = ContentKey(bytes);
  const std::uint64_t sample = ContentSample(bytes);
  const std::optional<TFileIdentity> id = IdentityOfBytes(name, bytes);
  {
    const std::lock_guard<std::mutex> lock(g_chosenMutex);
    if (g_chosen.insert_or_assign(key, coding).second) {
      g_chosenOrder.emplace_back(key, sample);
      g_chosenSamples.insert(sample);
    }
    if (g_chosenOrder.size() > kChoicesKept) {
      g_chosen.erase(g_chosenOrder.front().first);
      g_chosenSamples.erase(g_chosenSamples.find(g_chosenOrder.front().second));
      g_chosenOrder.pop_front();
    }
    // Files replaced since are of no use: the oldest go with them.
    if (g_chosenFiles.size() >= kChoicesKept) g_chosenFiles.clear();
    if (id) g_chosenFiles.insert_or_assign(*id, coding);
  }
  // 852 is what the program and the register write: such bytes are 852 after a restart too.
  if (coding == TDataFileCoding::Cp852) RememberContentIn852(bytes);
}

bool OnWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

std::vector<std::string> LinesIn(std::string bytes, TDataFileCoding coding) {
  DataFileTo852(bytes, coding);
  return SplitTextLines(bytes);
}

constexpr std::size_t kQuoted = 60;  // characters of a line the question shows

// The line as the user reads it: each field without the blanks that pad it, a TAB a blank.
std::string ShownLine(const std::string& line852) {
  std::string shown;
  for (const char c : Cp852To1250(line852)) {
    if (c == '\t')
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    shown.push_back(c == '\t' ? ' ' : c);
  }
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

// Quotes the line as the user reads it, around where the readings part (a long line from a
// little before that place, so the difference is in sight), its frames and shades as themselves.
void Quote(MessageBoxRequest& r, const std::string& line852, std::size_t from) {
  const std::string shown = ShownLine(line852);
  std::size_t start = 0;
  if (from > kQuoted - 20 && shown.size() > kQuoted) start = from - 20;
  const std::string quoted = shown.substr(start, kQuoted);
  r.text += start > 0 ? "„…" : "„";
  r.dataText.emplace_back(r.text.size(), quoted.size());
  r.text += quoted;
  r.text += start + kQuoted < shown.size() ? "…”" : "”";
}

// A button of the question: the reading it takes, named with every reading that gives the same
// text (in the encodings' order, so Windows-1250 before ISO-8859-2 whichever was judged).
struct TOffered {
  TDataFileCoding Coding;
  std::vector<TDataFileCoding> Alike;
  std::vector<std::string> Lines;
  std::string Name() const {
    std::vector<TDataFileCoding> all = Alike;
    std::sort(all.begin(), all.end());
    std::string name;
    for (const TDataFileCoding c : all)
      name += (name.empty() ? "" : " lub ") + DataFileCodingName(c);
    return name;
  }
};

// The readings offered in their order, each text once.
std::vector<TOffered> Offered(std::string_view bytes, const TDataFileJudgement& j) {
  std::vector<TOffered> offered;
  for (const TDataFileCoding c : DataFileChoices(j)) {
    std::vector<std::string> lines = LinesIn(std::string(bytes), c);
    const auto same = std::find_if(offered.begin(), offered.end(),
                                   [&](const TOffered& o) { return o.Lines == lines; });
    if (same == offered.end())
      offered.push_back({c, {c}, std::move(lines)});
    else
      same->Alike.push_back(c);
  }
  return offered;
}

// Asks which reading the file is in, showing in each the first line that parts the most of them;
// the judged reading first and the default.
TDataFileCoding Ask(const std::string& name, const std::vector<TOffered>& offered) {
  const auto lineOf = [](const TOffered& o, std::size_t k) {
    return k < o.Lines.size() ? o.Lines[k] : std::string();
  };
  const auto allAlike = [&](auto differs) {
    return std::all_of(offered.begin() + 1, offered.end(),
                       [&](const TOffered& o) { return !differs(o); });
  };
  // The first line that parts the most readings, so each button shows its own text where it can.
  std::size_t lines = 0;
  for (const TOffered& o : offered) lines = std::max(lines, o.Lines.size());
  std::size_t line = 0, parted = 0;
  for (std::size_t k = 0; k < lines && parted < offered.size(); ++k) {
    std::set<std::string> texts;
    for (const TOffered& o : offered) texts.insert(lineOf(o, k));
    if (texts.size() > parted) {
      parted = texts.size();
      line = k;
    }
  }
  std::size_t at = 0;
  while (allAlike([&](const TOffered& o) {
    const std::string a = ShownLine(lineOf(offered[0], line)), b = ShownLine(lineOf(o, line));
    return at >= a.size() || at >= b.size() || a[at] != b[at];
  }))
    ++at;
  const std::string shown = ExtractFileName(name) == name ? UpperCase(name) : ExtractFileName(name);
  const std::string number = std::to_string(line + 1);
  std::string names;
  MessageBoxRequest r;
  for (std::size_t k = 0; k < offered.size(); ++k) {
    names += (k == 0 ? "" : k + 1 == offered.size() ? " albo " : ", ") + offered[k].Name();
    r.captions.push_back(offered[k].Name());
  }
  r.title = "Pytanie";
  r.text =
      "Plik " + shown + " można odczytać w kodowaniu " + names + ", a jego litery są w nich inne.";
  for (const TOffered& o : offered) {
    r.text += "\rWiersz " + number + " w kodowaniu " + o.Name() + ": ";
    Quote(r, lineOf(o, line), at);
  }
  r.text += "\rW którym kodowaniu odczytać plik " + shown + "?";
  r.flags = MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL;
  Beep(1000, 20);
  // Closed without an answer, the box keeps the default.
  const int answer = MessageBoxPoint(r) - IDCHOICE;
  return answer >= 0 && static_cast<std::size_t>(answer) < offered.size() ? offered[answer].Coding
                                                                          : offered[0].Coding;
}

enum class TAsk { Never, Uncertain, Always };

TDataFileText Read(const std::string& name, std::string& bytes, TAsk ask) {
  // The program's own 852 by the file's identity, then bytes judged 852 for certain: neither
  // needs the content's digest, which only bytes judged otherwise are worth.
  if (WrittenIn852ThisRun(name)) return {};
  const TDataFileJudgement j = Judge(bytes);
  const bool certain = !j.Close && !j.Doubtful;
  if (DataFileReadSilently(j) && j.Coding == TDataFileCoding::Cp852) return {};
  if (ContentWrittenIn852(bytes)) return {};
  if (DataFileReadSilently(j)) return DataFileTo852(bytes, j.Coding);
  if (const std::optional<TDataFileCoding> c = Chosen(name, bytes)) return DataFileTo852(bytes, *c);
  // A load asks of every file it does not read silently; a send only where the reading is not
  // certain (a certain one is told as it is).
  const bool asks = ask == TAsk::Always || (ask == TAsk::Uncertain && !certain);
  const std::vector<TOffered> offered =
      asks && OnWindowThread() && !SaveRehearsing() ? Offered(bytes, j) : std::vector<TOffered>();
  if (offered.size() < 2) {
    TDataFileText text = DataFileTo852(bytes, j.Coding);
    text.Guessed = offered.empty() && !certain;
    return text;
  }
  const TDataFileCoding coding = Ask(name, offered);
  Choose(name, bytes, coding);
  TDataFileText text = DataFileTo852(bytes, coding);
  text.Asked = true;
  return text;
}

}  // namespace

TDataFileText DataFileTo852(const std::string& name, std::string& bytes) {
  return Read(name, bytes, TAsk::Never);
}

TDataFileText DataFileTo852AtLoad(const std::string& name, std::string& bytes) {
  TDataFileText text = Read(name, bytes, TAsk::Always);
  KeepLoadedText(name, bytes, text);
  return text;
}

TDataFileText DataFileTo852AtSend(const std::string& name, std::string& bytes) {
  return Read(name, bytes, TAsk::Uncertain);
}

void SetDataFileJudgeForTests(TDataFileJudge judge) {
  g_judge = judge;
}

void ForgetDataFileReadingsForTests() {
  const std::lock_guard<std::mutex> lock(g_chosenMutex);
  g_chosen.clear();
  g_chosenOrder.clear();
  g_chosenSamples.clear();
  g_chosenFiles.clear();
}
