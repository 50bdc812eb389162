#include "platform/saverehearsal.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/textfile.h"

namespace {

thread_local TSaveRehearsal* g_rehearsal = nullptr;

// The last loads' texts, by file name; a window loads a few files at a time.
struct TLoadedText {
  TFileIdentity Identity;
  std::string Text;
  TDataFileText Coding;
};
constexpr std::size_t kLoadedKept = 4;
thread_local std::vector<std::pair<std::string, TLoadedText>> g_loaded;

// The text the last load read of the file, when the file is still what it read.
std::optional<TLoadedText> TakeLoadedText(const std::string& name) {
  const auto it = std::find_if(g_loaded.begin(), g_loaded.end(),
                               [&](const auto& l) { return l.first == name; });
  if (it == g_loaded.end()) return std::nullopt;
  std::optional<TLoadedText> loaded = std::move(it->second);
  g_loaded.erase(it);
  if (IdentityOfFile(name) != loaded->Identity) return std::nullopt;
  return loaded;
}

// What a save keys a line by: its first field.
std::string_view KeyOfLine(std::string_view line) {
  return line.substr(0, line.find('\t'));
}

}  // namespace

namespace {

// The data lines of a file's bytes one after another, as SplitTextLines cuts them (a Ctrl-Z ends
// them), each with its line number from 1.
class TDataLines {
 public:
  explicit TDataLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1A'))) {
    // A UTF-8 byte-order mark is no data of the first line.
    if (bytes_.starts_with("\xEF\xBB\xBF")) bytes_.remove_prefix(3);
  }
  bool Next(std::string_view& line, std::size_t& number) {
    while (pos_ < bytes_.size()) {
      line = NextTextLine(bytes_, pos_);
      number = ++lines_;
      if (LineHoldsData(line)) return true;
    }
    return false;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0, lines_ = 0;
};

// The same fields but for the blanks a field ends with: the padding of a fixed-length field,
// which holds nothing.
bool SameButEndBlanks(std::string_view a, std::string_view b) {
  for (;;) {
    const std::size_t ta = a.find('\t'), tb = b.find('\t');
    std::string_view fa = a.substr(0, ta), fb = b.substr(0, tb);
    while (!fa.empty() && fa.back() == ' ') fa.remove_suffix(1);
    while (!fb.empty() && fb.back() == ' ') fb.remove_suffix(1);
    if (fa != fb || (ta == std::string_view::npos) != (tb == std::string_view::npos)) return false;
    if (ta == std::string_view::npos) return true;
    a.remove_prefix(ta + 1);
    b.remove_prefix(tb + 1);
  }
}

// A file read in another encoding is written in 852: its lines holding letters beyond ASCII keep
// their letters, not their bytes, and are told so with the lines that change; a line whose letters
// 852 lacks were read as "?" is written so. Past the first the question names, such lines are
// counted in more.
void WithLinesInAnotherEncoding(std::string_view file852, const TDataFileText& coding,
                                std::vector<TLineChange>& changes, std::size_t& more) {
  more = 0;
  const auto byLine = [](const TLineChange& x, const TLineChange& y) { return x.Line < y.Line; };
  std::stable_sort(changes.begin(), changes.end(), byLine);
  const std::set<std::size_t> lost(coding.LackingLines.begin(), coding.LackingLines.end());
  // A large export has such a line on nearly every line: taken in order and merged, not sorted.
  std::vector<TLineChange> letters;
  std::size_t next = 0;  // the first change not before the line read
  TDataLines file(file852);
  std::string_view line;
  std::size_t number = 0;
  while (file.Next(line, number)) {
    while (next < changes.size() && changes[next].Line < number) ++next;
    if ((next < changes.size() && changes[next].Line == number) ||
        (!lost.contains(number) &&
         std::none_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; })))
      continue;
    if (letters.size() >= kLinesNamed) {
      ++more;
      continue;
    }
    TLineChange c;
    c.Line = number;
    c.Was = std::string(line);
    c.Becomes = c.Was;
    c.Dropped = false;
    c.Lost = lost.contains(number);
    letters.push_back(std::move(c));
  }
  std::vector<TLineChange> all;
  all.reserve(changes.size() + letters.size());
  std::merge(std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()),
             std::make_move_iterator(letters.begin()), std::make_move_iterator(letters.end()),
             std::back_inserter(all), byLine);
  changes = std::move(all);
}

}  // namespace

std::vector<TLineChange> CompareSavedLines(std::string_view fileBytes, std::string_view savedBytes,
                                           TSameData same) {
  TDataLines file(fileBytes), saved(savedBytes);
  std::vector<TLineChange> changes;
  // Most saves write the lines back in their order: those are passed pairwise, and only the
  // rest is matched whatever its order.
  std::string_view f, s;
  std::size_t fn = 0, sn = 0;
  bool hasF = file.Next(f, fn), hasS = saved.Next(s, sn);
  while (hasF && hasS && f == s) {
    hasF = file.Next(f, fn);
    hasS = saved.Next(s, sn);
  }
  if (!hasF) return changes;
  std::vector<std::pair<std::string_view, std::size_t>> restF, restS;
  for (; hasF; hasF = file.Next(f, fn)) restF.emplace_back(f, fn);
  for (; hasS; hasS = saved.Next(s, sn)) restS.emplace_back(s, sn);
  std::unordered_map<std::string_view, std::size_t> left;
  for (const auto& x : restS) ++left[x.first];
  std::vector<std::pair<std::string_view, std::size_t>> missing;
  for (const auto& x : restF) {
    const auto it = left.find(x.first);
    if (it != left.end() && it->second > 0)
      --it->second;
    else
      missing.push_back(x);
  }
  if (missing.empty()) return changes;
  // The saved lines no file line is: each may stand for a file line of the same first field,
  // the first the save writes of that field first.
  std::unordered_map<std::string_view, std::vector<std::string_view>> byKey;  // last: first
  for (auto k = restS.size(); k-- > 0;) {
    const auto it = left.find(restS[k].first);
    if (it == left.end() || it->second == 0) continue;
    --it->second;
    byKey[KeyOfLine(restS[k].first)].push_back(restS[k].first);
  }
  // A saved line holding the same data in another form stands for its file line first; then each
  // file line left takes the first saved line left of its field, or is dropped.
  const auto sameData = [same](std::string_view was, std::string_view becomes) {
    return SameButEndBlanks(was, becomes) || (same && same(was, becomes));
  };
  std::vector<char> kept(missing.size(), 0);
  for (std::size_t m = 0; m < missing.size(); ++m) {
    const auto it = byKey.find(KeyOfLine(missing[m].first));
    if (it == byKey.end()) continue;
    auto& candidates = it->second;
    for (auto k = candidates.size(); k-- > 0;)
      if (sameData(missing[m].first, candidates[k])) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
        kept[m] = 1;
        break;
      }
  }
  for (std::size_t m = 0; m < missing.size(); ++m) {
    if (kept[m]) continue;
    const auto& [was, number] = missing[m];
    TLineChange c;
    c.Line = number;
    c.Was = std::string(was);
    const auto it = byKey.find(KeyOfLine(was));
    if (it != byKey.end() && !it->second.empty()) {
      c.Dropped = false;
      c.Becomes = std::string(it->second.back());
      it->second.pop_back();
    }
    changes.push_back(std::move(c));
  }
  return changes;
}

bool CompareSaveWithFile(const std::string& name, std::string_view saved, TSameData same,
                         TSavedComparison& result) {
  // The file's lines as its load read them, in its one encoding, so that each side of the
  // question reads as the window shows it: the text the load just read of the file as it still
  // is, else the file read again.
  std::string now;
  TDataFileText coding;
  if (std::optional<TLoadedText> loaded = TakeLoadedText(ResolveFileName(name))) {
    now = std::move(loaded->Text);
    coding = std::move(loaded->Coding);
  } else {
    if (ReadRegularFile(name, kMaxDataFileBytes, now) != TRegularFileRead::Read) return false;
    coding = DataFileTo852(name, now);
  }
  result.Changes = CompareSavedLines(now, saved, same);
  result.Coding.clear();
  result.MoreLetterLines = 0;
  if (coding.Coding == TDataFileCoding::Cp852) return true;
  WithLinesInAnotherEncoding(now, coding, result.Changes, result.MoreLetterLines);
  result.Coding = DataFileCodingName(coding);
  return true;
}

TSaveRehearsal::TSaveRehearsal() : outer_(g_rehearsal) {
  g_rehearsal = this;
}

TSaveRehearsal::~TSaveRehearsal() {
  Record();
}

void TSaveRehearsal::Record(const std::string& loaded, TSameData same) {
  if (!active_) return;
  active_ = false;
  g_rehearsal = outer_;
  const std::string only = loaded.empty() ? std::string() : ResolveFileName(loaded);
  for (const auto& [name, bytes] : written_) {
    if (!only.empty() && name != only) continue;
    TSavedComparison c;
    if (CompareSaveWithFile(name, bytes, same, c))
      RecordSaveComparison(name, std::move(c.Changes), c.Coding, same, c.MoreLetterLines);
  }
  for (const std::string& name : writtenBack_) {
    if ((!only.empty() && name != only) || written_.contains(name)) continue;
    // A file read in another encoding keeps its letters, in 852's bytes.
    std::optional<TLoadedText> loaded = TakeLoadedText(name);
    if (!loaded || loaded->Coding.Coding == TDataFileCoding::Cp852) {
      RecordSaveComparison(name, {});
      continue;
    }
    std::vector<TLineChange> changes;
    std::size_t more = 0;
    WithLinesInAnotherEncoding(loaded->Text, loaded->Coding, changes, more);
    RecordSaveComparison(name, std::move(changes), DataFileCodingName(loaded->Coding), same, more);
  }
}

void KeepLoadedText(const std::string& name, const std::string& text852,
                    const TDataFileText& coding) {
  // A file in 852 is read again only when its loader saw lines it would not write back, at the
  // cost of a read: the load of a large base keeps no copy.
  if (g_rehearsal || coding.Coding == TDataFileCoding::Cp852) return;
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return;
  const std::string resolved = ResolveFileName(name);
  std::erase_if(g_loaded, [&](const auto& l) { return l.first == resolved; });
  if (g_loaded.size() >= kLoadedKept) g_loaded.erase(g_loaded.begin());
  g_loaded.emplace_back(resolved, TLoadedText{*id, text852, coding});
}

bool SaveRehearsing() {
  return g_rehearsal != nullptr;
}

bool RehearseWrite(const std::string& name, std::string_view bytes) {
  if (g_rehearsal) g_rehearsal->written_[ResolveFileName(name)] = std::string(bytes);
  return true;
}

void RehearseWrittenBack(const std::string& name) {
  if (g_rehearsal) g_rehearsal->writtenBack_.insert(ResolveFileName(name));
}
