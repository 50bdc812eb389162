#include "platform/textfile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/datafilereading.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/replaceconsent.h"

std::string_view NextTextLine(std::string_view text, std::size_t& pos) {
  // Two searches of one byte each: a search for either byte would test every byte alone.
  const char* from = text.data() + pos;
  const std::size_t left = text.size() - pos;
  const void* lf = std::memchr(from, '\n', left);
  const std::size_t toLf =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : left;
  const void* cr = std::memchr(from, '\r', toLf);
  const std::size_t len = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : toLf;
  const std::size_t end = pos + len;
  pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
  return text.substr(end - len, len);
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  const std::string_view text = std::string_view(bytes).substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t i = 0;
  while (i < text.size()) lines.emplace_back(NextTextLine(text, i));
  return lines;
}

namespace {

TRegularFileRead ReadLines(const std::string& name, std::vector<std::string>& lines,
                           TCtrlZTail& unread, TDataFileText* coding = nullptr) {
  unread = {};
  std::string bytes;
  const TRegularFileRead r = ReadRegularFile(name, kMaxDataFileBytes, bytes);
  if (r != TRegularFileRead::Read) return r;
  // What the program wrote itself is 852 whatever it holds; a close call is the load's to ask.
  const TDataFileText text = DataFileTo852AtLoad(name, bytes);
  if (coding) *coding = text;
  lines = SplitTextLines(bytes);
  unread = FindCtrlZTail(bytes);
  if (unread.Lines == 0) unread = {};
  return r;
}

// Calls f(line) for the lines of the bytes as SplitTextLines cuts them, Ctrl-Z included.
template <class F>
void EachLine(std::string_view bytes, F&& f) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t j = bytes.find_first_of("\r\n", i);
    if (j == std::string_view::npos) j = bytes.size();
    f(bytes.substr(i, j - i));
    if (j + 1 < bytes.size() && bytes[j] == '\r' && bytes[j + 1] == '\n') ++j;
    i = j + 1;
  }
}

}  // namespace

TCtrlZTail FindCtrlZTail(std::string_view bytes) {
  TCtrlZTail t;
  const std::size_t z = bytes.find('\x1A');
  if (z == std::string_view::npos) return t;
  const std::size_t lineEnd = bytes.find_last_of("\r\n", z);
  const std::size_t lineStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  EachLine(bytes.substr(0, lineStart), [&](std::string_view) { ++t.Line; });
  ++t.Line;
  EachLine(bytes.substr(z), [&](std::string_view line) {
    while (!line.empty() && line.front() == '\x1A') line.remove_prefix(1);
    if (!line.empty() && line.front() != ';') ++t.Lines;
  });
  return t;
}

TCtrlZTail UnreadTail(const std::string& name) {
  // Taken from the file as it is now: that is what a save over it would drop.
  std::string bytes;
  if (ReadRegularFile(name, kMaxDataFileBytes, bytes) != TRegularFileRead::Read) return {};
  // Read as its load reads it: a UTF-16 letter's byte 0x1A is no Ctrl-Z.
  DataFileTo852(name, bytes);
  return FindCtrlZTail(bytes);
}

bool ReadTextLines(const std::string& name, std::vector<std::string>& lines) {
  TCtrlZTail unread;
  return ReadLines(name, lines, unread) == TRegularFileRead::Read;
}

TRegularFileRead ReadTextLines(const std::string& name, std::vector<std::string>& lines,
                               TCtrlZTail& unread, TDataFileText* coding) {
  return ReadLines(name, lines, unread, coding);
}

std::string TextLinesBytes(const std::vector<std::string>& lines) {
  std::string out;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines) {
  const std::string out = TextLinesBytes(lines);
  if (!ConsentToReplace(name, out)) return false;
  return ReplaceDataFileBytes(name, out);
}

bool LineHoldsData(std::string_view line) {
  const std::size_t p = line.find_first_not_of(" \t\r");
  return p != std::string_view::npos && line[p] != ';' && line[p] != '#';
}

TextFileReader::~TextFileReader() {
  RecordAccount();
}

bool TextFileReader::Open(const std::string& name) {
  RecordAccount();
  pos_ = 0;
  lines_.clear();
  coding_ = {};
  result_ = ReadLines(name, lines_, unread_, &coding_);
  name_ = name;
  taken_.assign(lines_.size(), 0);
  slotLine_.clear();
  reasons_.clear();
  why_.clear();
  accounted_ = false;
  return result_ == TRegularFileRead::Read;
}

bool TextFileReader::ReadLn(std::string& line) {
  if (pos_ >= lines_.size()) return false;
  line = lines_[pos_++];
  return true;
}

void TextFileReader::GiveBack() {
  if (pos_ > 0) --pos_;
}

void TextFileReader::Take() {
  if (pos_ > 0) taken_[pos_ - 1] = 1;
}

void TextFileReader::TakeLine(std::size_t number) {
  if (number >= 1 && number <= taken_.size()) taken_[number - 1] = 1;
}

void TextFileReader::Take(std::size_t slot) {
  if (pos_ == 0) return;
  if (slot >= slotLine_.size()) slotLine_.resize(slot + 1, 0);
  // The save writes one line for the slot: the earlier line's data is gone from it.
  if (const std::size_t earlier = slotLine_[slot]; earlier != 0 && earlier != pos_)
    taken_[earlier - 1] = 0;
  slotLine_[slot] = pos_;
  Take();
}

void TextFileReader::Reject(const std::string& why) {
  if (pos_ == 0) return;
  taken_[pos_ - 1] = 0;
  reasons_[pos_] = why;
}

bool TextFileReader::Counted(std::size_t i) const {
  // The lines from a Ctrl-Z on are told of by the file itself: counted once, there.
  if (unread_.Lines > 0 && i + 1 >= unread_.Line) return false;
  return !taken_[i] && LineHoldsData(lines_[i]);
}

std::size_t TextFileReader::NotTaken() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) n += Counted(i) ? 1 : 0;
  return n;
}

std::size_t TextFileReader::FirstNotTaken() const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (Counted(i)) return i + 1;
  return 0;
}

void TextFileReader::KeepAccount(std::string why) {
  why_ = std::move(why);
  accounted_ = true;
}

void TextFileReader::RecordAccount() {
  if (!accounted_ || result_ != TRegularFileRead::Read) return;
  accounted_ = false;
  // Each reason once, in the order of the file's lines.
  std::vector<std::string> reasons;
  const auto add = [&reasons](const std::string& why) {
    if (std::find(reasons.begin(), reasons.end(), why) == reasons.end()) reasons.push_back(why);
  };
  std::size_t n = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!Counted(i)) continue;
    ++n;
    const auto r = reasons_.find(i + 1);
    add(r == reasons_.end() ? why_ : r->second);
  }
  std::string text;
  for (const std::string& why : reasons) text += (text.empty() ? "" : "; ") + why;
  RecordSkipped(name_, n, text);
}

int FindTabs(std::string_view line, std::size_t* at, int max) {
  // Sixteen (or eight) bytes are tested at a time: on data-file lines, whose fields are short, a
  // search call per field costs more than the field.
  int n = 0;
  std::size_t i = 0;
  if (max <= 0) return 0;
#if defined(__SSE2__)
  const __m128i tabs = _mm_set1_epi8('\t');
  for (; i + 16 <= line.size(); i += 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
    for (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, tabs))); m != 0;
         m &= m - 1) {
      at[n++] = i + static_cast<std::size_t>(std::countr_zero(m));
      if (n == max) return n;
    }
  }
#else
  constexpr uint64_t k7F = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kTabs = 0x0909090909090909ull;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= line.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, line.data() + i, 8);
      w ^= kTabs;  // a TAB is now a zero byte
      // 0x80 in exactly the zero bytes.
      for (uint64_t zeros = ~(((w & k7F) + k7F) | w | k7F); zeros != 0; zeros &= zeros - 1) {
        at[n++] = i + static_cast<std::size_t>(std::countr_zero(zeros) / 8);
        if (n == max) return n;
      }
    }
  }
#endif
  for (; i < line.size(); ++i)
    if (line[i] == '\t') {
      at[n++] = i;
      if (n == max) break;
    }
  return n;
}
