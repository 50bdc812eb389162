// Goods: the register's PLU slots, the checks it makes on each record, and the reads, writes
// and erases of the goods and their scale numbers.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "zorpi/datafile.h"
#include "zorpi/devicetypes.h"
#include "zorpi/handlers.h"

namespace zorpi {
namespace {

enum : uint8_t {
  kBadName = 102,
  kBadTaxRate = 103,
  kBadPlu = 105,
  kBarcodeTooLong = 108,
  kPriceTooHigh = 109,
  kBadGroup = 110,
  kBadUnit = 111,
  kBadDecimals = 112,
  kBadBlock = 113,
  kBadPackage = 114,
  kControlCharacter = 206,
  kBlankName = 220,
  kNameExists = 222,
};

struct Record {
  long plu = 0;
  std::string_view name;  // trailing blanks left out
};

bool InRange(std::string_view text, long long lo, long long hi) {
  long long v = 0;
  return ParseNumber(text, v) && v >= lo && v <= hi;
}

// Whether a byte below 0x20 is in the text; eight bytes are tested at a time.
bool HasControlCharacter(std::string_view s) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    // Nonzero exactly when some byte is below 0x20.
    if ((w - kOnes * 0x20) & ~w & (kOnes * 0x80)) return true;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) < 0x20) return true;
  return false;
}

// A field of plain digits from lo to hi ended by a TAB (or, with atEnd, by the end of the line),
// read on past the TAB. False for anything else, a blank or more than ten digits included.
[[gnu::always_inline]] inline bool PlainNumber(const char*& p, const char* end, uint64_t lo,
                                               uint64_t hi, bool atEnd = false,
                                               uint64_t* value = nullptr) {
  const char* const start = p;
  uint64_t v = 0;
  while (p < end && static_cast<unsigned char>(*p - '0') < 10) v = v * 10 + (*p++ - '0');
  if (p == start || p - start > 10 || v < lo || v > hi) return false;
  if (value) *value = v;
  if (p == end) return atEnd;
  if (*p != '\t') return false;
  ++p;
  return true;
}

// The check of a well-formed record in one pass over its bytes: true only when the full check
// would accept it as well, with the same PLU and name. Anything unusual (blanks around numbers,
// a value out of range, a damaged field) is left to the full check and its error numbers.
bool AcceptedAtOnce(std::string_view line, long capacity, Record& r) {
  if (line.empty()) return false;
  const char* p = line.data() + 1;
  const char* const end = line.data() + line.size();
  uint64_t plu = 0;
  if (!PlainNumber(p, end, 1, static_cast<uint64_t>(capacity), false, &plu)) return false;
  // The name ends at the first byte below 0x20, which must be its TAB.
  const char* const nameStart = p;
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  for (;; p += 8) {
    if (end - p < 8) {
      while (p < end && static_cast<unsigned char>(*p) >= 0x20) ++p;
      break;
    }
    uint64_t w;
    std::memcpy(&w, p, 8);
    // The lowest flagged byte is the first one below 0x20.
    if (const uint64_t low = (w - kOnes * 0x20) & ~w & (kOnes * 0x80)) {
      p += std::countr_zero(low) / 8;
      break;
    }
  }
  if (p == end || *p != '\t') return false;
  // Names come padded with blanks: they are dropped eight at a time first.
  const char* nameEnd = p;
  constexpr uint64_t kBlanks = kOnes * ' ';
  for (uint64_t w; nameEnd - nameStart >= 8; nameEnd -= 8) {
    std::memcpy(&w, nameEnd - 8, 8);
    if (w != kBlanks) break;
  }
  std::string_view name(nameStart, static_cast<size_t>(nameEnd - nameStart));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty() || name.size() > 40) return false;
  ++p;
  if (!PlainNumber(p, end, 1, 7) || !PlainNumber(p, end, 1, 99) || !PlainNumber(p, end, 0, 3) ||
      !PlainNumber(p, end, 1, 16) || !PlainNumber(p, end, 0, 1))
    return false;
  const char* const barcode = p;
  while (p < end && static_cast<unsigned char>(*p - '0') < 10) ++p;
  if (p == end || *p != '\t' || p - barcode > 18) return false;
  ++p;
  if (!PlainNumber(p, end, 0, 2147483647) || !PlainNumber(p, end, 0, 1, true)) return false;
  if (p[-1] == '\t') {
    // The long form: three more small numbers and at least two fields after them.
    if (!PlainNumber(p, end, 0, 255) || !PlainNumber(p, end, 0, 255) ||
        !PlainNumber(p, end, 0, 255) || !std::memchr(p, '\t', static_cast<size_t>(end - p)))
      return false;
  }
  r.plu = static_cast<long>(plu);
  r.name = name;
  return true;
}

// Checks one goods line as the register would; returns 0 or the register's refusal.
uint8_t CheckRecord(std::string_view line, long capacity, Record& r) {
  std::string_view f[16];
  const int count = SplitFields(line, f + 1, 15);
  if (count != 10 && count < 15) return kBadInputFormat;
  long long plu = 0;
  if (!ParseNumber(f[1].substr(1), plu) || plu < 1 || plu > capacity) return kBadPlu;
  r.plu = static_cast<long>(plu);
  std::string_view name = f[2];
  if (HasControlCharacter(name)) return kControlCharacter;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) return kBlankName;
  if (name.size() > 40) return kBadName;
  r.name = name;
  if (!InRange(f[3], 1, 7)) return kBadTaxRate;
  if (!InRange(f[4], 1, 99)) return kBadGroup;
  if (!InRange(f[5], 0, 3)) return kBadDecimals;
  if (!InRange(f[6], 1, 16)) return kBadUnit;
  if (!InRange(f[7], 0, 1)) return kBadBlock;
  const std::string_view barcode = TrimBlanks(f[8]);
  if (barcode.size() > 18) return kBarcodeTooLong;
  for (char ch : barcode)
    if (ch < '0' || ch > '9') return kBarcodeTooLong;
  if (!InRange(f[9], 0, 2147483647)) return kPriceTooHigh;
  if (!InRange(f[10], 0, 1)) return kBadPackage;
  for (int i = 11; i <= 13 && count >= 15; ++i)
    if (!InRange(f[i], 0, 255)) return kBadInputData;
  return kOk;
}

long PluOf(std::string_view line) {
  // Plain digits up to the TAB, as nearly every line has them.
  size_t k = 1;
  long digits = 0;
  while (k < line.size() && k < 19 && static_cast<unsigned char>(line[k] - '0') < 10)
    digits = digits * 10 + (line[k++] - '0');
  if (k > 1 && (k == line.size() || line[k] == '\t')) return digits;
  const size_t tab = line.find('\t');
  long long plu = 0;
  if (line.empty() ||
      !ParseNumber(line.substr(1, tab == std::string_view::npos ? tab : tab - 1), plu))
    return 0;
  return static_cast<long>(plu);
}

std::string_view NameOf(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return {};
  std::string_view name = line.substr(tab + 1);
  name = name.substr(0, name.find('\t'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// The register's goods memory while a write runs: one line per PLU slot, and an index of the
// names, built only when a record brings a name its slot does not carry already. Index entries
// are PLU numbers with a few bits of their name's hash above them, so that a probe looks at
// another slot's name only when those bits agree; an entry whose slot carries another name by now
// is passed over, so a renamed item needs no removal.
class GoodsMemory {
 public:
  GoodsMemory(std::string_view stored, long capacity, size_t incoming)
      : slots_(static_cast<size_t>(capacity) + 1), names_(slots_.size()), incoming_(incoming) {
    for (auto l : SplitLines(stored)) {
      const long plu = PluOf(l);
      if (plu < 1 || plu > capacity) continue;
      slots_[static_cast<size_t>(plu)] = l;
      names_[static_cast<size_t>(plu)] = NameOf(l);
      ++count_;
    }
  }

  // Asks for the index entry of a name a few records ahead, so that it is at hand by then; the
  // hash of the name, which NameOwner then takes.
  size_t Prefetch(std::string_view name) const {
    const size_t h = Hash(name);
    if (!index_.empty()) __builtin_prefetch(&index_[h & (index_.size() - 1)]);
    return h;
  }

  // True when the slot holds exactly this line: the register took it before, nothing to check.
  bool Holds(long plu, std::string_view line) const {
    return plu > 0 && static_cast<size_t>(plu) < slots_.size() &&
           slots_[static_cast<size_t>(plu)] == line;
  }

  // The PLU that already carries the name of the record, 0 when none does.
  long NameOwner(const Record& r) { return NameOwner(r, Hash(r.name)); }
  long NameOwner(const Record& r, size_t h) {
    if (names_[static_cast<size_t>(r.plu)] == r.name) return 0;
    if (index_.empty()) BuildIndex();
    const size_t mask = index_.size() - 1;
    lastName_ = r.name;
    lastHash_ = h;
    const uint32_t tag = Tag(h);
    for (size_t i = h & mask; index_[i] != 0; i = (i + 1) & mask) {
      const uint32_t e = index_[i];
      const uint32_t plu = e & kPluMask;
      if ((e & ~kPluMask) == tag && plu != static_cast<uint32_t>(r.plu) && names_[plu] == r.name)
        return plu;
    }
    return 0;
  }

  void Put(long plu, std::string_view name, std::string_view line) {
    const size_t slot = static_cast<size_t>(plu);
    const bool renamed = names_[slot] != name;
    slots_[slot] = line;
    names_[slot] = name;
    if (renamed && !index_.empty()) Index(slot);
  }

  std::string Bytes() const {
    std::vector<std::string_view> lines;
    lines.reserve(slots_.size());
    for (auto l : slots_)
      if (!l.empty()) lines.push_back(l);
    return JoinLines(lines);
  }

 private:
  // PLU numbers take the low 17 bits of an entry (no register holds more than 65,535 items), the
  // name's hash bits the rest.
  static constexpr uint32_t kPluMask = (1u << 17) - 1;
  // Eight bytes at a time: names are a few words long.
  static size_t Hash(std::string_view s) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t h = 14695981039346656037ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 32;
    }
    if (i < s.size()) {
      uint64_t w = 0;
      for (size_t k = i; k < s.size(); ++k)
        w |= uint64_t{static_cast<unsigned char>(s[k])} << (8 * (k - i));
      h = (h ^ w) * kMul;
    }
    return static_cast<size_t>(h ^ (h >> 29));
  }
  // The hash of the name looked up last, which the record that brought it then stores.
  size_t HashOf(std::string_view name) const {
    return name.data() == lastName_.data() && name.size() == lastName_.size() ? lastHash_
                                                                              : Hash(name);
  }
  static uint32_t Tag(size_t hash) { return static_cast<uint32_t>(hash >> 32) & ~kPluMask; }
  void BuildIndex() {
    size_t size = 64;
    while (size < 2 * (count_ + incoming_)) size *= 2;
    index_.assign(size, 0);
    for (size_t plu = 1; plu < slots_.size(); ++plu)
      if (!slots_[plu].empty()) Index(plu);
  }
  void Index(size_t plu) {
    const size_t mask = index_.size() - 1;
    const size_t h = HashOf(names_[plu]);
    size_t i = h & mask;
    while (index_[i] != 0) i = (i + 1) & mask;
    index_[i] = Tag(h) | static_cast<uint32_t>(plu);
  }
  std::vector<std::string_view> slots_;
  std::vector<std::string_view> names_;
  std::vector<uint32_t> index_;
  std::string_view lastName_;
  size_t lastHash_ = 0;
  size_t count_ = 0;
  size_t incoming_;
};

// A line of the per-item answer: PLU, result code and, for a duplicate name, the PLU that has it.
std::string AnswerLine(long plu, uint8_t code, long owner) {
  char a[48];
  std::snprintf(a, sizeof a, "$%05ld\t%u", plu, static_cast<unsigned>(code));
  std::string out = a;
  if (owner) {
    std::snprintf(a, sizeof a, "\t%05ld", owner);
    out += a;
  }
  return out;
}

struct GoodsWrite {
  long written = 0;
  long stoppedAt = 0;  // data line index of the first refusal
  uint8_t firstRefusal = kOk;
  std::vector<std::string> answer;
};

// Runs the records of the call through the register; with perItem every record is answered and
// the write goes on, otherwise it stops at the first refusal.
uint8_t StoreGoods(Call& c, bool perItem, GoodsWrite& w) {
  if (c.data.empty()) return kIncompleteInput;
  const long capacity = PluCapacity(c.reg.type());
  const SetBytes stored = c.reg.LoadSet("towary");
  GoodsMemory memory(*stored, capacity, c.data.size());
  // Well-formed records are checked a few lines ahead, so that the index entry of their name is
  // fetched by the time they are stored. A line the register holds already is not checked; one
  // that a record in between replaces gets the full check when its turn comes.
  struct Checked {
    long plu;
    bool accepted;
    Record r;
    size_t hash;
  };
  constexpr size_t kAhead = 8;
  Checked ahead[kAhead];
  const auto checkAhead = [&](size_t i) {
    Checked& k = ahead[i % kAhead];
    k.plu = PluOf(c.data[i]);
    k.accepted = !memory.Holds(k.plu, c.data[i]) && AcceptedAtOnce(c.data[i], capacity, k.r);
    if (k.accepted) k.hash = memory.Prefetch(k.r.name);
  };
  for (size_t i = 0; i < kAhead && i < c.data.size(); ++i) checkAhead(i);
  for (size_t i = 0; i < c.data.size(); ++i) {
    const std::string_view line = c.data[i];
    const Checked k = ahead[i % kAhead];
    if (i + kAhead < c.data.size()) checkAhead(i + kAhead);
    if (memory.Holds(k.plu, line)) {
      ++w.written;
      if (perItem) w.answer.push_back(AnswerLine(k.plu, kOk, 0));
      c.Progress(static_cast<long>(i) + 1);
      continue;
    }
    Record r;
    uint8_t code = kOk;
    if (k.accepted)
      r = k.r;
    else
      code = CheckRecord(line, capacity, r);
    long owner = 0;
    if (code == kOk &&
        (owner = k.accepted ? memory.NameOwner(r, k.hash) : memory.NameOwner(r)) != 0)
      code = kNameExists;
    if (code == kOk) {
      memory.Put(r.plu, r.name, line);
      ++w.written;
    }
    if (perItem) w.answer.push_back(AnswerLine(r.plu ? r.plu : PluOf(line), code, owner));
    if (code != kOk && w.firstRefusal == kOk) {
      w.firstRefusal = code;
      w.stoppedAt = static_cast<long>(i);
      c.raport.processed = c.dataLineNumbers[i];
      if (code == kNameExists) {
        c.raport.plu1 = r.plu;
        c.raport.plu2 = owner;
        c.raport.name = std::string(r.name);
      }
    }
    c.Progress(static_cast<long>(i) + 1);
    if (code != kOk && !perItem) break;
  }
  if (w.firstRefusal == kOk) c.raport.processed = c.dataLineNumbers.back();
  c.raport.written = w.written;
  return c.reg.SaveSet("towary", memory.Bytes()) ? kOk : kCannotOpenPort;
}

}  // namespace

uint8_t WriteGoods(Call& c) {
  GoodsWrite w;
  const uint8_t r = StoreGoods(c, false, w);
  return r ? r : w.firstRefusal;
}

uint8_t WriteGoodsWithAnswer(Call& c) {
  GoodsWrite w;
  const uint8_t r = StoreGoods(c, true, w);
  if (r) return r;
  if (!c.File(1).empty()) {
    std::vector<std::string_view> lines(w.answer.begin(), w.answer.end());
    if (const uint8_t e = c.WriteAnswer(c.File(1), JoinLines(lines))) return e;
  }
  return w.firstRefusal;
}

uint8_t ReadAllGoods(Call& c) {
  const SetBytes bytes = c.reg.LoadSet("towary");
  ProgressOverLines(c, *bytes);
  return c.WriteAnswer(c.File(1), *bytes);
}

uint8_t ReadGoodsRange(Call& c) {
  const SetBytes stored = c.reg.LoadSet("towary");
  const auto lines = SplitLines(*stored);
  std::unordered_map<long, std::string_view> byPlu;
  byPlu.reserve(lines.size() * 2 + 16);
  for (auto l : lines) byPlu[PluOf(l)] = l;
  std::vector<std::string_view> out;
  long done = 0;
  for (auto req : c.data) {
    auto it = byPlu.find(PluOf(req));
    if (it != byPlu.end()) out.push_back(it->second);
    c.Progress(++done);
  }
  return c.WriteAnswer(c.File(1), JoinLines(out));
}

uint8_t ReadGoodsCount(Call& c) {
  long highest = 0;
  const SetBytes stored = c.reg.LoadSet("towary");
  for (auto l : SplitLines(*stored)) highest = std::max(highest, PluOf(l));
  char buf[16];
  // Decimal: the "$" only marks the data line.
  std::snprintf(buf, sizeof buf, "$%ld\r\n", highest);
  return c.WriteAnswer(c.File(1), buf);
}

uint8_t EraseGoods(Call& c) {
  ProgressOverLines(c, *c.reg.LoadSet("towary"));
  return c.reg.SaveSet("towary", "") ? kOk : kCannotOpenPort;
}

uint8_t EraseListedGoods(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  std::string merged = MergeLines(*c.reg.LoadSet("towary"), {}, c.data);
  for (long i = 1; i <= static_cast<long>(c.data.size()); ++i) c.Progress(i);
  c.raport.processed = c.dataLineNumbers.back();
  return c.reg.SaveSet("towary", std::move(merged)) ? kOk : kCannotOpenPort;
}

// Scale numbers of the goods listed in the goods file that the call names first.
uint8_t ReadScaleOfGoods(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  const SetBytes stored = c.reg.LoadSet("twaga");
  std::unordered_map<long, std::string_view> byPlu;
  for (auto l : SplitLines(*stored)) byPlu[PluOf(l)] = l;
  std::vector<std::string_view> out;
  for (auto g : c.data) {
    auto it = byPlu.find(PluOf(g));
    if (it != byPlu.end()) out.push_back(it->second);
  }
  return c.WriteAnswer(c.File(1), JoinLines(out));
}

}  // namespace zorpi
