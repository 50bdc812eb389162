// Goods: the register's PLU slots, the checks it makes on each record, and the reads, writes
// and erases of the goods and their scale numbers.
#include <cstdio>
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

// Checks one goods line as the register would; returns 0 or the register's refusal.
uint8_t CheckRecord(std::string_view line, long capacity, Record& r) {
  std::string_view f[16];
  const int count = FieldCount(line);
  if (count != 10 && count < 15) return kBadInputFormat;
  for (int i = 1; i <= 15 && i <= count; ++i) FieldOf(line, i, f[i]);
  long long plu = 0;
  if (!ParseNumber(f[1].substr(1), plu) || plu < 1 || plu > capacity) return kBadPlu;
  r.plu = static_cast<long>(plu);
  std::string_view name = f[2];
  for (unsigned char ch : name)
    if (ch < 0x20) return kControlCharacter;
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
  std::string_view f1;
  long long plu = 0;
  if (!FieldOf(line, 1, f1) || f1.empty() || !ParseNumber(f1.substr(1), plu)) return 0;
  return static_cast<long>(plu);
}

std::string_view NameOf(std::string_view line) {
  std::string_view name;
  FieldOf(line, 2, name);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// The register's goods memory while a write runs: one line per PLU slot and who owns each name.
class GoodsMemory {
 public:
  GoodsMemory(std::string_view stored, long capacity)
      : stored_(stored), slots_(static_cast<size_t>(capacity) + 1) {
    const auto lines = SplitLines(stored_);
    owners_.reserve(lines.size() * 2 + 16);
    for (auto l : lines) {
      const long plu = PluOf(l);
      if (plu < 1 || plu > capacity) continue;
      slots_[static_cast<size_t>(plu)] = l;
      owners_[NameOf(l)] = plu;
    }
  }

  // The PLU that already carries the name of the record, 0 when none does.
  long NameOwner(const Record& r) const {
    auto it = owners_.find(r.name);
    if (it == owners_.end() || it->second == r.plu) return 0;
    const std::string_view owner = slots_[static_cast<size_t>(it->second)];
    return !owner.empty() && NameOf(owner) == r.name ? it->second : 0;
  }

  void Put(const Record& r, std::string_view line) {
    slots_[static_cast<size_t>(r.plu)] = line;
    owners_[r.name] = r.plu;
  }

  std::string Bytes() const {
    std::vector<std::string_view> lines;
    lines.reserve(slots_.size());
    for (auto l : slots_)
      if (!l.empty()) lines.push_back(l);
    return JoinLines(lines);
  }

 private:
  std::string_view stored_;
  std::vector<std::string_view> slots_;
  std::unordered_map<std::string_view, long> owners_;
};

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
  const std::string stored = c.reg.LoadSet("towary");
  GoodsMemory memory(stored, capacity);
  for (size_t i = 0; i < c.data.size(); ++i) {
    const std::string_view line = c.data[i];
    Record r;
    uint8_t code = CheckRecord(line, capacity, r);
    long owner = 0;
    if (code == kOk && (owner = memory.NameOwner(r)) != 0) code = kNameExists;
    if (code == kOk) {
      memory.Put(r, line);
      ++w.written;
    }
    if (perItem) {
      char a[48];
      std::snprintf(a, sizeof a, "$%05ld\t%u", r.plu ? r.plu : PluOf(line),
                    static_cast<unsigned>(code));
      w.answer.emplace_back(a);
      if (owner) {
        std::snprintf(a, sizeof a, "\t%05ld", owner);
        w.answer.back() += a;
      }
    }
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
    if (c.WriteAnswer(c.File(1), JoinLines(lines))) return kCannotOpenOutput;
  }
  return w.firstRefusal;
}

uint8_t ReadAllGoods(Call& c) {
  const std::string bytes = c.reg.LoadSet("towary");
  ProgressOverLines(c, bytes);
  return c.WriteAnswer(c.File(1), bytes);
}

uint8_t ReadGoodsRange(Call& c) {
  const std::string stored = c.reg.LoadSet("towary");
  const auto lines = SplitLines(stored);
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
  for (auto l : SplitLines(c.reg.LoadSet("towary"))) highest = std::max(highest, PluOf(l));
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%lX\r\n", highest);
  return c.WriteAnswer(c.File(1), buf);
}

uint8_t EraseGoods(Call& c) {
  ProgressOverLines(c, c.reg.LoadSet("towary"));
  return c.reg.SaveSet("towary", "") ? kOk : kCannotOpenPort;
}

uint8_t EraseListedGoods(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  const std::string merged = MergeLines(c.reg.LoadSet("towary"), {}, c.data);
  for (long i = 1; i <= static_cast<long>(c.data.size()); ++i) c.Progress(i);
  c.raport.processed = c.dataLineNumbers.back();
  return c.reg.SaveSet("towary", merged) ? kOk : kCannotOpenPort;
}

// Scale numbers of the goods listed in the goods file that the call names first.
uint8_t ReadScaleOfGoods(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  const std::string stored = c.reg.LoadSet("twaga");
  std::unordered_map<long, std::string_view> byPlu;
  for (auto l : SplitLines(stored)) byPlu[PluOf(l)] = l;
  std::vector<std::string_view> out;
  for (auto g : c.data) {
    auto it = byPlu.find(PluOf(g));
    if (it != byPlu.end()) out.push_back(it->second);
  }
  return c.WriteAnswer(c.File(1), JoinLines(out));
}

}  // namespace zorpi
